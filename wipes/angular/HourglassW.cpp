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

namespace HourglassW {
namespace {

using numeric::Extended;
using wipes::Frame;

constexpr Extended kPi = 3.141592653589793238462643383279502884L;

// Above this many needles every pixel is tested on its own (a row would
// cross too many wedge edges); only settings lines give so many.
constexpr int32_t kMostNeedlesByCrossings = 64;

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
    if (needles_ <= kMostNeedlesByCrossings)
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

// The wedges as a map of angles: their bounds in order, and for each open
// stretch between neighbouring bounds whether it lies in a wedge (no bound
// lies inside it, so one angle within it answers for the whole stretch).
class WedgeMap {
 public:
  explicit WedgeMap(const Wedges& wedges) : wedges_(wedges) {
    bounds_ = {0.0, 360.0};
    for (int64_t k = 1; k <= wedges.count(); ++k)
      for (const Wedges::Range range : {wedges.openingOf(k), wedges.closingOf(k)})
        bounds_.insert(bounds_.end(), {range.low, range.high});
    std::sort(bounds_.begin(), bounds_.end());
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    for (size_t i = 0; i + 1 < bounds_.size(); ++i)
      inside_.push_back(wedges.holds(bounds_[i] + (bounds_[i + 1] - bounds_[i]) / 2));
  }

  size_t bounds() const { return bounds_.size(); }
  double bound(size_t i) const { return bounds_[i]; }
  // Stretch i lies between bound i and bound i + 1.
  bool inside(size_t i) const { return inside_[i] != 0; }
  // The stretch holding the angles just above (or just below) `angle`.
  size_t stretchAbove(double angle) const {
    return size_t(std::upper_bound(bounds_.begin(), bounds_.end(), angle) - bounds_.begin()) - 1;
  }
  size_t stretchBelow(double angle) const {
    return size_t(std::lower_bound(bounds_.begin(), bounds_.end(), angle) - bounds_.begin()) - 1;
  }
  // Whether the membership changes at bound i (between stretches i - 1 and
  // i, or at the bound itself).
  bool changesAt(size_t i) const {
    return inside_[i - 1] != inside_[i] || wedges_.holds(bounds_[i]) != inside(i);
  }

 private:
  const Wedges& wedges_;
  std::vector<double> bounds_;
  std::vector<uint8_t> inside_;
};

// Where a row crosses from one stretch of angles to another.  Along a row
// the angle changes monotonically: above the centre it rises from 270 to
// 360 left of the centre column and from 0 to 90 right of it; below the
// centre it falls from 270 to 90.  A bound b is crossed where the line
// through the centre at b meets the row, at x = cx + |dy| * slope.
struct Crossing {
  Extended slope;
  bool insideAfter;
};

struct RowPlan {
  bool insideFirst;                 // at the left end of the row
  std::vector<Crossing> crossings;  // in the order of x
};

Extended tangent(double degrees) { return std::tan(Extended(degrees) * kPi / 180); }

RowPlan planAbove(const WedgeMap& map) {
  RowPlan plan{map.inside(map.stretchAbove(270)), {}};
  for (size_t i = 1; i + 1 < map.bounds(); ++i)
    if (map.bound(i) > 270 && map.bound(i) < 360 && map.changesAt(i))
      plan.crossings.push_back({-tangent(360 - map.bound(i)), map.inside(i)});
  // The centre column: from just below 360 to 0 (its own column, if any,
  // is always tested exactly).
  plan.crossings.push_back({0, map.inside(map.stretchAbove(0))});
  for (size_t i = 1; i + 1 < map.bounds(); ++i)
    if (map.bound(i) > 0 && map.bound(i) < 90 && map.changesAt(i))
      plan.crossings.push_back({tangent(map.bound(i)), map.inside(i)});
  return plan;
}

RowPlan planBelow(const WedgeMap& map) {
  RowPlan plan{map.inside(map.stretchBelow(270)), {}};
  for (size_t i = map.bounds() - 1; i-- > 1;)
    if (map.bound(i) > 90 && map.bound(i) < 270 && map.changesAt(i))
      plan.crossings.push_back({tangent(180 - map.bound(i)), map.inside(i - 1)});
  return plan;
}

enum class Walk { ByCrossings, PixelByPixel };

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
  auto exactTest = [&](int32_t x, double dy) {
    const double angle = pixelAngle(static_cast<double>(x - cx), dy, height);
    return walk == Walk::PixelByPixel ? wedges.holdsTestingEvery(angle) : wedges.holds(angle);
  };
  // The pixels on the centre row and the centre column lie exactly at 270
  // or 90, and at 0 or 180 (the angle formula gives those values there).
  const bool left = wedges.holds(270), right = wedges.holds(90), up = wedges.holds(0),
             down = wedges.holds(180);
  auto test = [&](int32_t x, double dy) {
    const double dx = static_cast<double>(x - cx);
    if (dy == 0) return dx < 0 ? left : right;
    if (dx == 0) return dy < 0 ? up : down;
    return exactTest(x, dy);
  };
  auto showB = [&](int32_t y, int32_t first, int32_t last) {
    if (first <= last)
      std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y), 3 * size_t(last - first + 1));
  };

  if (walk == Walk::PixelByPixel || wedges.count() > kMostNeedlesByCrossings) {
    for (int32_t y = 0; y < height; ++y) {
      const double dy = static_cast<double>(y - Extended(height) / 2);
      for (int32_t x = 0; x < width; ++x)
        if (exactTest(x, dy)) showB(y, x, x);
    }
    return canvas.finish();
  }

  // A column farther than kTieMargin from every crossing lies well inside
  // one stretch of angles (1/64 pixel is still hundreds of times the
  // rounding of a pixel's angle at the largest picture) and answers as the
  // stretch does; the columns nearer a crossing are tested themselves.
  constexpr Extended kTieMargin = 1.0L / 64;
  const WedgeMap map(wedges);
  const RowPlan above = planAbove(map), below = planBelow(map);
  for (int32_t y = 0; y < height; ++y) {
    const double dy = static_cast<double>(y - Extended(height) / 2);
    if (dy == 0) {  // the centre row: 270 left of the centre, 90 from it on
      for (int32_t x = 0; x < width; ++x)
        if (test(x, dy)) showB(y, x, x);
      continue;
    }
    const RowPlan& plan = dy < 0 ? above : below;
    const Extended reach = std::fabs(Extended(dy));
    bool inside = plan.insideFirst;
    int32_t x = 0;  // the first column not drawn yet
    for (const Crossing& crossing : plan.crossings) {
      const Extended at = cx + reach * crossing.slope;
      // Columns left of at - margin take the stretch; up to at + margin
      // they are tested.  (The bounds are whole numbers within -1 .. W.)
      const Extended clearUpTo = std::clamp<Extended>(std::ceil(at - kTieMargin) - 1, -1, width);
      const Extended testedUpTo = std::clamp<Extended>(std::floor(at + kTieMargin), -1, width);
      const int32_t lastClear = int32_t(numeric::Trunc(clearUpTo));
      if (lastClear >= x) {
        if (inside) showB(y, x, std::min(lastClear, width - 1));
        x = lastClear + 1;
      }
      for (const int32_t lastTested = int32_t(numeric::Trunc(testedUpTo));
           x <= lastTested && x < width; ++x)
        if (test(x, dy)) showB(y, x, x);
      inside = crossing.insideAfter;
    }
    if (inside) showB(y, x, width - 1);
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
  return renderWedges(frame, settings, Walk::ByCrossings);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderWedges(frame, settings, Walk::PixelByPixel);
}

}  // namespace HourglassW
