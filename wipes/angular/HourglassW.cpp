// Hourglass Wipe: n needles stand 360 / n degrees apart around the middle
// of the frame, the first straight up (or, inverted, turned by half the
// angle between them).  From every needle a wedge of picture B opens to both
// sides, p * 180 / n degrees each way, until the wedges meet at p = 1.  Two
// needles, up and down, open an hourglass.
#include "HourglassW.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "Numeric.h"
#include "core/Geometry.h"
#include "core/RowWalk.h"

namespace HourglassW {
namespace {

using numeric::Extended;
using wipes::Frame;

// Above this many needles every pixel is tested on its own (the row walk
// would meet too many wedge bounds per row); only settings lines give so
// many.
constexpr int32_t kMostNeedlesByRuns = 64;

// The wedges opened so far.  Needle k - 1 (k = 1 .. n) stands at
// g = (k - 1) * 360 / n + o and opens clockwise over g .. g + w; needle k
// stands at h = k * 360 / n - o and opens counter-clockwise over h - w .. h
// (w = p * 180 / n, o = 180 / n inverted, else 0).  All bounds are doubles
// and inclusive.
class Wedges {
 public:
  struct Range {
    double low, high;
  };

  Wedges(int32_t needles, bool reverse, double p)
      : needles_(needles),
        halfWidth_(static_cast<double>(Extended(p) * 180 / needles)),
        offset_(reverse ? static_cast<double>(Extended(180) / needles) : 0.0) {
    if (needles_ <= kMostNeedlesByRuns)
      for (int64_t k = 1; k <= needles_; ++k) kept_.push_back({opening(k), closing(k)});
  }

  int32_t count() const { return needles_; }

  Range openingOf(int64_t k) const { return kept_.empty() ? opening(k) : kept_[k - 1].opening; }
  Range closingOf(int64_t k) const { return kept_.empty() ? closing(k) : kept_[k - 1].closing; }

  bool holdsAt(int64_t k, double angle) const {
    const Range up = openingOf(k), down = closingOf(k);
    return (up.low <= angle && angle <= up.high) || (down.low <= angle && angle <= down.high);
  }

  // Whether some wedge holds the angle.  Half-widths and the offset are at
  // most half the angle between needles (p is at most 1), so only needles
  // within one share of the circle from the angle can: those alone are
  // looked at (two more each side against rounding), so any number of
  // needles costs the same.
  bool holds(double angle) const {
    const int64_t own = numeric::Trunc(Extended(angle) * needles_ / 360) + 1;
    const int64_t last = std::min<int64_t>(needles_, own + 2);
    for (int64_t k = std::max<int64_t>(1, own - 2); k <= last; ++k)
      if (holdsAt(k, angle)) return true;
    return false;
  }

  // Every needle in turn.
  bool holdsTestingEvery(double angle) const {
    for (int64_t k = 1; k <= needles_; ++k)
      if (holdsAt(k, angle)) return true;
    return false;
  }

 private:
  Range opening(int64_t k) const {
    const double g = static_cast<double>(Extended((k - 1) * 360) / needles_ + offset_);
    return {g, static_cast<double>(Extended(g) + halfWidth_)};
  }
  Range closing(int64_t k) const {
    const double h = static_cast<double>(Extended(k * 360) / needles_ - offset_);
    return {static_cast<double>(Extended(h) - halfWidth_), h};
  }

  struct Kept {
    Range opening, closing;
  };
  int32_t needles_;
  double halfWidth_;
  double offset_;
  std::vector<Kept> kept_;  // formed once per frame for up to 64 needles
};

// The bounds of every wedge, in order, where the walk must look.  The two
// wedges of a needle meet at it, and neighbours meet at p = 1, mostly at
// the very same double: as limits such a pair cancels (an angle lies above
// both or below both), and the pixels around it show B either way, so the
// pair is left out.  A wedge of no width keeps every bound: its own two
// would cancel although the angle on them shows B.
std::vector<double> boundsThatMatter(const Wedges& wedges) {
  std::vector<double> angles;
  bool narrow = false;
  for (int64_t k = 1; k <= wedges.count(); ++k)
    for (const Wedges::Range range : {wedges.openingOf(k), wedges.closingOf(k)}) {
      angles.insert(angles.end(), {range.low, range.high});
      narrow = narrow || !(range.low < range.high);
    }
  std::sort(angles.begin(), angles.end());
  if (narrow) return angles;
  std::vector<double> kept;
  for (size_t i = 0; i < angles.size(); ++i) {
    if (i + 1 < angles.size() && angles[i] == angles[i + 1])
      ++i;  // the pair cancels
    else
      kept.push_back(angles[i]);
  }
  return kept;
}

void showB(const wipes::WipeCanvas& canvas, int32_t y, int32_t first, int32_t last) {
  std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y), 3 * size_t(last - first + 1));
}

enum class Walk { ByRuns, PixelByPixel };

HGLOBAL renderWedges(const Frame& frame, const Settings& settings, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfAByRows);
  if (!canvas) return nullptr;
  // The export's progress never exceeds 1; the wedge search relies on it.
  const double p = std::min(frame.p, 1.0);
  // No wedge has opened at p <= 0, and none exists below one needle.
  if (!(p > 0) || settings.needles <= 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const int32_t width = canvas.width(), height = canvas.height();
  const Wedges wedges(settings.needles, settings.reverse != 0, p);
  const Extended cx = Extended(width) / 2;
  // The reference tests every wedge; the walk only those near the angle.
  const bool testEvery = walk == Walk::PixelByPixel;
  auto showsB = [&](int32_t x, double dy) {
    const double angle = Geometry::scaledBearing(static_cast<double>(x - cx), dy, height);
    return testEvery ? wedges.holdsTestingEvery(angle) : wedges.holds(angle);
  };

  if (wedges.count() > kMostNeedlesByRuns) walk = Walk::PixelByPixel;
  // The wedges are closed ranges of angles within 0 .. 360 that touch at
  // most (a needle's two wedges at the needle, neighbours at p = 1), so the
  // side of the bounds' lines decides the runs away from them.
  std::vector<wipes::BearingLine> bounds;
  std::optional<wipes::LimitOrder> order;
  if (walk == Walk::ByRuns) {
    const std::vector<double> angles = boundsThatMatter(wedges);
    order.emplace(angles);
    for (const double angle : angles) bounds.emplace_back(angle);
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
      // The centre row has two angles: 270 left of the centre (2x < W) and
      // 90 from it on.
      const int32_t split = int32_t((int64_t(width) + 1) / 2);
      if (split > 0 && showsB(0, dy)) showB(canvas, y, 0, split - 1);
      if (split < width && showsB(width - 1, dy)) showB(canvas, y, split, width - 1);
      continue;
    }
    row.clearEdges();
    row.addEdge(cx);  // the angle jumps from 360 to 0 above the centre
    for (const wipes::BearingLine& bound : bounds)
      if (bound.meetsRows()) row.addEdge(bound.columnAt(cx, dy));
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
    settings.needles = 2;
    settings.reverse = 0;
  }
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  char text[32];
  std::snprintf(text, sizeof text, "%s (%d)", settings.reverse ? " inverted" : "",
                settings.needles);
  plugin::appendToName(state, text);
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderWedges(frame, settings, Walk::ByRuns);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderWedges(frame, settings, Walk::PixelByPixel);
}

}  // namespace HourglassW
