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
#include <vector>

#include "Numeric.h"
#include "core/BearingRows.h"

namespace HourglassW {
namespace {

using numeric::Extended;
using wipes::Frame;

constexpr Extended kPi = 3.141592653589793238462643383279502884L;

// Above this many needles every pixel is tested on its own (the row walk
// would meet too many limits per row); only settings lines give so many.
constexpr int32_t kMostNeedlesByRuns = 64;

// The angle of a pixel seen from the frame's real centre, in degrees
// clockwise from up, in [0, 360).  dy and the distance are both scaled by
// H / 2 and held as doubles before their quotient is taken; the centre row
// (and the centre) lie at 90 right of the centre and 270 left of it.
double pixelAngle(double dx, double dy, int32_t height) {
  const double u = static_cast<double>(Extended(dy) * height / 2);
  const double v =
      static_cast<double>(std::sqrt(Extended(dx) * dx + Extended(dy) * dy) * height / 2);
  if (u == 0 || v == 0) return dx < 0 ? 270.0 : 90.0;
  const Extended t = Extended(u) / v;
  double a = static_cast<double>(std::atan(std::sqrt(1 - t * t) / t));
  a = static_cast<double>(a / (2 * kPi) * 360);
  if (dx >= 0 && dy < 0) return -a;
  if (dx >= 0 && dy > 0) return static_cast<double>(180 - Extended(a));
  if (dx < 0 && dy > 0) return static_cast<double>(Extended(a) + 180);
  return static_cast<double>(Extended(a) + 360);
}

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

// The lines through the centre along which a wedge bound lies, each once:
// a bound and the bound 180 degrees from it lie on one line, and the edges
// of neighbouring wedges often coincide.  (a - 180 is exact for a bound a
// in [180, 360].)
std::vector<double> edgeAngles(const Wedges& wedges) {
  std::vector<double> angles;
  for (int64_t k = 1; k <= wedges.count(); ++k)
    for (const Wedges::Range range : {wedges.openingOf(k), wedges.closingOf(k)})
      for (const double bound : {range.low, range.high})
        angles.push_back(bound >= 180 ? bound - 180 : bound);
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  return angles;
}

enum class Walk { ByRuns, PixelByPixel };

HGLOBAL renderWedges(const Frame& frame, const Settings& settings, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  // The export's progress never exceeds 1; the wedge search relies on it.
  const double p = std::min(frame.p, 1.0);
  // No wedge has opened at p <= 0, and none exists below one needle.
  if (!(p > 0) || settings.needles <= 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const int32_t width = canvas.width(), height = canvas.height();
  const Wedges wedges(settings.needles, settings.reverse != 0, p);
  const Extended cx = Extended(width) / 2;
  auto angleAt = [&](int32_t x, double dy) {
    return pixelAngle(static_cast<double>(x - cx), dy, height);
  };

  if (walk == Walk::PixelByPixel) {
    for (int32_t y = 0; y < height; ++y) {
      const double dy = static_cast<double>(y - Extended(height) / 2);
      for (int32_t x = 0; x < width; ++x)
        if (wedges.holdsTestingEvery(angleAt(x, dy)))
          canvas.out().copyPixel(x, y, canvas.b(), x, y);
    }
    return canvas.finish();
  }

  // Along a row the test changes only where the row meets a wedge's edge,
  // or at the centre column above the centre (the angle jumps from 360 to
  // 0): wipes::BearingRow cuts the row there and tests each run once.
  const bool byRuns = wedges.count() <= kMostNeedlesByRuns;
  std::vector<wipes::BearingLine> edges;
  if (byRuns)
    for (const double angle : edgeAngles(wedges)) edges.emplace_back(angle);
  wipes::BearingRow row(width);
  for (int32_t y = 0; y < height; ++y) {
    const double dy = static_cast<double>(y - Extended(height) / 2);
    if (!byRuns || dy == 0) {
      for (int32_t x = 0; x < width; ++x)
        if (wedges.holds(angleAt(x, dy))) canvas.out().copyPixel(x, y, canvas.b(), x, y);
      continue;
    }
    row.clearEdges();
    row.addEdge(cx);
    for (const wipes::BearingLine& edge : edges)
      if (edge.meetsRows()) row.addEdge(edge.columnAt(cx, dy));
    row.walk([&](int32_t x) { return wedges.holds(angleAt(x, dy)); },
             [&](int32_t first, int32_t last) {
               std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y),
                           3 * size_t(last - first + 1));
             });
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
