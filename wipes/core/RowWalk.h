// The row walk of the wipes that decide every pixel by an angle seen from a
// centre (Clock Wipe, Hourglass Wipe, Windshield Wipe, Free Wipe).
//
// Along one row the angle changes monotonically on either side of the
// centre column, so the wipe's test ("the angle lies within these limits")
// can only change where the row meets a line through the centre at one of
// the limits, or at the centre column: the edges.  The walk cuts the row at
// the edges and tests each run once, at its first column, with the exact
// per-pixel rule.  Columns within `margin` of an edge are runs of their own,
// so every pixel on or close to a limit (a tie, decided by the last bits of
// the angle's arithmetic) is tested itself.  A wipe chooses the margin from
// the precision of its own test: beyond it, a column answers what its whole
// run answers, and the result is exactly the pixel-by-pixel result.  Each
// wipe keeps its pixel-by-pixel form beside its walk, and a test holds one
// against the other.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Numeric.h"

namespace wipes {

// The line through a centre along a bearing (degrees clockwise from up),
// ready to meet rows: the row dy below the centre meets it at
// dx = -dy * tan(bearing).
class BearingLine {
 public:
  explicit BearingLine(numeric::Extended degrees) {
    const numeric::Extended angle = degrees * numeric::kPi / 180;
    const numeric::Extended c = std::cos(angle);
    valid_ = c != 0;
    slope_ = valid_ ? std::sin(angle) / c : 0;
  }
  // A horizontal line meets no row but the centre's, which callers test
  // pixel by pixel.
  bool meetsRows() const { return valid_; }
  numeric::Extended columnAt(numeric::Extended cx, numeric::Extended dy) const {
    return cx - dy * slope_;
  }

 private:
  numeric::Extended slope_ = 0;
  bool valid_ = false;
};

// Decides pixels that lie away from every limit line, as the runs of more
// than one column are, without their angle: an angle lies in a wipe's
// region when an odd number of limits lie below it, for regions that are
// closed ranges of angles within 0 .. 360 that do not overlap (they may
// touch: a pixel near the point where they touch lies near a limit, and
// the walk tests it itself).  Within one half of the circle - right of the
// centre, angles below 180, or left of it - a limit lies below the angle
// exactly when the pixel is on the clockwise side of the limit's line;
// every limit of the right half lies below every angle of the left half.
// The limits of each half are in order, so the side changes once along
// them and a bisection finds it.
class LimitOrder {
 public:
  explicit LimitOrder(std::vector<double> limits) {
    std::sort(limits.begin(), limits.end());
    for (double limit : limits) {
      const numeric::Extended angle = numeric::Extended(limit) * numeric::kPi / 180;
      // The line's direction is (sin, -cos), y pointing down.
      (limit < 180 ? right_ : left_).push_back(
          {static_cast<double>(std::sin(angle)), static_cast<double>(std::cos(angle))});
    }
  }

  // Whether the pixel at (dx, dy) from the centre, dx not 0, lies in the
  // regions.
  bool holds(double dx, double dy) const {
    const size_t below =
        dx > 0 ? countBelow(right_, dx, dy) : right_.size() + countBelow(left_, dx, dy);
    return below % 2 == 1;
  }

 private:
  struct Direction {
    double sin, cos;
  };
  // The clockwise side of a limit's line: the cross product of its
  // direction with the pixel's is positive.
  static bool below(const Direction& limit, double dx, double dy) {
    return limit.sin * dy + limit.cos * dx > 0;
  }
  static size_t countBelow(const std::vector<Direction>& limits, double dx, double dy) {
    size_t lo = 0, hi = limits.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (below(limits[mid], dx, dy))
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }

  std::vector<Direction> right_, left_;
};

class RowWalk {
 public:
  // The column alone when an edge lies within 1/64 of it: for tests whose
  // rounding is hundreds of times finer than that at any picture size.
  static constexpr numeric::Extended kTieMargin = 1.0L / 64;

  RowWalk(int32_t width, numeric::Extended margin) : width_(width), margin_(margin) {}

  void clearEdges() { runStarts_.clear(); }

  // A real column where the test may change.
  void addEdge(numeric::Extended x) {
    if (!(x > -1 - margin_ && x < numeric::Extended(width_) + margin_)) return;  // also NaN
    // Every column within the margin is a run of its own ...
    const int64_t first = std::max<int64_t>(-1, ceiling(x - margin_));
    const int64_t last = std::min<int64_t>(width_, floor(x + margin_));
    for (int64_t column = first; column <= last; ++column) {
      runStarts_.push_back(column);
      runStarts_.push_back(column + 1);
    }
    // ... and the first column beyond the edge starts a run.
    runStarts_.push_back(ceiling(x));
  }

  // Calls show(first, last) for the runs of columns where test(x) holds.
  template <class Test, class Show>
  void walk(Test test, Show show) {
    walkRuns([&](int32_t first, int32_t) { return test(first); }, show);
  }

  // The same with the whole run given to the test, test(first, last).  A
  // run of more than one column lies beyond the margin of every edge (the
  // columns near an edge are runs of one), so a test that is exact away
  // from the limits may decide it instead of the per-pixel rule.
  template <class Test, class Show>
  void walkRuns(Test test, Show show) {
    runStarts_.push_back(width_);  // the end of the last run
    std::sort(runStarts_.begin(), runStarts_.end());
    int64_t first = 0;
    for (int64_t next : runStarts_) {
      if (next <= first) continue;
      if (next > width_) break;
      if (test(int32_t(first), int32_t(next - 1))) show(int32_t(first), int32_t(next - 1));
      first = next;
    }
  }

 private:
  // The integers next to x, from Trunc (the library's ceil and floor of
  // extended values switch the FPU's rounding mode).
  static int64_t ceiling(numeric::Extended x) {
    const int64_t t = numeric::Trunc(x);
    return numeric::Extended(t) < x ? t + 1 : t;
  }
  static int64_t floor(numeric::Extended x) {
    const int64_t t = numeric::Trunc(x);
    return numeric::Extended(t) > x ? t - 1 : t;
  }

  int32_t width_;
  numeric::Extended margin_;
  std::vector<int64_t> runStarts_;
};

}  // namespace wipes
