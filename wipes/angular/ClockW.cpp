// Clock Wipe: n needles turn about the middle of the frame, all at once.
// They start 360 / n degrees apart, one of them at twelve o'clock, and each
// sweeps its own sector of 360 / n degrees over the transition; picture B
// shows in the swept sectors.
#include "ClockW.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "Numeric.h"
#include "core/Geometry.h"
#include "core/RowWalk.h"
#include "core/WipeEffect.h"

namespace ClockW {
namespace {

using numeric::Extended;
using wipes::Frame;

using numeric::kPi;

// Above this many needles every pixel is tested on its own (the row walk
// would meet too many limits per row); only settings lines give so many.
constexpr int32_t kMostNeedlesByRuns = 64;

// The sectors swept so far: needle k (1 .. n) from its start bearing through
// p * 360 / n degrees, clockwise from (k - 1) * 360 / n or counter-clockwise
// from k * 360 / n.  Both limits are inclusive, so at p = 1 they close up.
class Sectors {
 public:
  struct Limits {
    double start, end;
  };

  Sectors(int32_t needles, bool clockwise, double p)
      : needles_(needles), clockwise_(clockwise), sweep_(Extended(p) * 360 / needles) {
    if (needles_ <= kMostNeedlesByRuns)
      for (int64_t k = 1; k <= needles_; ++k) kept_.push_back(form(k));
  }

  int32_t count() const { return needles_; }
  Limits of(int64_t k) const { return kept_.empty() ? form(k) : kept_[k - 1]; }

  // Whether some needle's sector holds the bearing.  With p at most 1 only
  // the sectors next to the bearing's own share of the circle can: those
  // alone are looked at, so any number of needles costs the same.
  bool holds(double bearing) const {
    const int64_t own = numeric::Trunc(Extended(bearing) * needles_ / 360) + 1;
    const int64_t last = std::min<int64_t>(needles_, own + 2);
    for (int64_t k = std::max<int64_t>(1, own - 2); k <= last; ++k) {
      const Limits sector = of(k);
      if (sector.start <= bearing && bearing <= sector.end) return true;
    }
    return false;
  }

 private:
  // (k - 1) * 360 and k * 360 are integer products divided in floating
  // point; the sum or difference with the sweep is held as a double.
  Limits form(int64_t k) const {
    if (clockwise_) {
      const double start = static_cast<double>(Extended((k - 1) * 360) / needles_);
      return {start, static_cast<double>(sweep_ + Extended(start))};
    }
    const double end = static_cast<double>(Extended(k * 360) / needles_);
    return {static_cast<double>(Extended(end) - sweep_), end};
  }

  int32_t needles_;
  bool clockwise_;
  Extended sweep_;
  std::vector<Limits> kept_;  // formed once per frame for up to 64 needles
};

void showB(const wipes::WipeCanvas& canvas, int32_t y, int32_t first, int32_t last) {
  std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y), 3 * size_t(last - first + 1));
}

enum class Walk { ByRuns, PixelByPixel };

HGLOBAL renderSectors(const Frame& frame, const Settings& settings, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfAByRows);
  if (!canvas) return nullptr;
  // The export's progress never exceeds 1; the sector search relies on it.
  const double p = std::min(frame.p, 1.0);
  // No needle has moved at p <= 0, and none exists below one needle.
  if (!(p > 0) || settings.needles <= 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const int32_t width = canvas.width(), height = canvas.height();
  const Sectors sectors(settings.needles, settings.clockwise != 0, p);
  const Extended cx = Extended(width) / 2;
  auto showsB = [&](int32_t x, double dy) {
    return sectors.holds(Geometry::scaledBearing(static_cast<double>(x - cx), dy, height));
  };

  if (sectors.count() > kMostNeedlesByRuns) walk = Walk::PixelByPixel;
  std::vector<wipes::BearingLine> limits;
  std::optional<wipes::LimitOrder> order;
  if (walk == Walk::ByRuns) {
    std::vector<double> bearings;
    for (int64_t k = 1; k <= sectors.count(); ++k) {
      bearings.push_back(sectors.of(k).start);
      bearings.push_back(sectors.of(k).end);
    }
    order.emplace(bearings);
    for (const double bearing : bearings) limits.emplace_back(bearing);
  }
  wipes::RowWalk row(width, wipes::RowWalk::kTieMargin);
  for (int32_t y = 0; y < height; ++y) {
    canvas.rowOfA(y);
    const double dy = static_cast<double>(y - Extended(height) / 2);
    if (walk == Walk::PixelByPixel) {
      for (int32_t x = 0; x < width; ++x)
        if (showsB(x, dy)) canvas.out().copyPixel(x, y, canvas.b(), x, y);
      continue;
    }
    if (dy == 0) {
      // The centre row has two bearings: 270 left of the centre (2x < W)
      // and 90 from it on.
      const int32_t split = int32_t((int64_t(width) + 1) / 2);
      if (split > 0 && showsB(0, dy)) showB(canvas, y, 0, split - 1);
      if (split < width && showsB(width - 1, dy)) showB(canvas, y, split, width - 1);
      continue;
    }
    row.clearEdges();
    row.addEdge(cx);  // the bearing jumps from 360 to 0 above the centre
    for (const wipes::BearingLine& limit : limits)
      if (limit.meetsRows()) row.addEdge(limit.columnAt(cx, dy));
    row.walkRuns(
        [&](int32_t first, int32_t last) {
          const double dx = static_cast<double>(first - cx);
          return last > first && dx != 0 ? order->holds(dx, dy) : showsB(first, dy);
        },
        [&](int32_t first, int32_t last) { showB(canvas, y, first, last); });
  }
  return canvas.finish();
}

}  // namespace

void resetOutOfRange(Settings& settings) {
  if (settings.needles < 1 || settings.needles > 10) {
    settings.needles = 4;
    settings.clockwise = 0;
  }
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderSectors(frame, settings, Walk::ByRuns);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderSectors(frame, settings, Walk::PixelByPixel);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
    char text[48];
    std::snprintf(text, sizeof text, " %s (%d)",
                  settings.clockwise ? "clockwise" : "counterclockwise", settings.needles);
    plugin::appendToName(state, text);
  }

}  // namespace ClockW
