// Kitchen Zink: picture A swirls into a drain point like water into a
// sink, uncovering picture B.  Every pixel of A within the swirl's reach
// turns about the drain point, the more the farther out it lies, and is
// drawn in towards it; the reach grows to the whole picture by half way,
// and from then on the whole swirl contracts into the drain point.  Pixels
// are moved in reading order, so a later pixel covers an earlier one that
// lands on the same place.
#include "KitchenZink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DibLib.h"
#include "Numeric.h"
#include "core/Geometry.h"

namespace KitchenZink {
namespace {

using numeric::Extended;
using numeric::kPi;
using numeric::Round;
using numeric::Trunc;
using wipes::Frame;

// The drain point (cx, cy) and the two lengths whose diagonal, doubled and
// scaled by p, is the swirl's reach.  The three top points are inset from
// the top edge by a tenth of the width, not of the height.
struct Drain {
  int64_t cx, cy;
  int64_t gx, gy;
};

Drain drainFor(int32_t origin, int64_t w, int64_t h) {
  const int64_t hx = Trunc(Extended(w - 1) * 0.5L), hy = Trunc(Extended(h - 1) * 0.5L);
  const int64_t w10 = w / 10, h10 = h / 10;
  switch (origin) {
    case 1: return {w10, w10, w - w10, h - w10};          // top left
    case 2: return {hx, w10, w - hx, h - w10};            // top centre
    case 3: return {w - w10, w10, w - w10, h - w10};      // top right
    case 4: return {w - w10, hy, w - w10, h - hy};        // right centre
    case 5: return {w - w10, h - h10, w - w10, h - h10};  // bottom right
    case 6: return {hx, h - h10, w - hx, h - h10};        // bottom centre
    case 7: return {w10, h - h10, w - w10, h - h10};      // bottom left
    case 8: return {w10, hy, w - w10, h - hy};            // left centre
    default: return {hx, hy, w - hx, h - hy};             // centre
  }
}

struct Target {
  int64_t x, y;
};

// Brings a turn in degrees into [0, 360) as repeated steps of 360 would:
// every step but the last is exact, so the remainder is, and only a last
// step up from below 0 rounds.
Extended intoOneTurn(Extended theta) {
  if (theta >= 360) return std::fmod(theta, Extended(360));
  if (theta < 0) {
    theta = std::fmod(theta, Extended(360));
    if (theta < 0) theta += 360;
    if (theta >= 360) theta -= 360;
  }
  return theta;
}

class Swirl {
 public:
  Swirl(const Drain& drain, double p)
      : drain_(drain),
        p_(p),
        reach_(std::sqrt(Extended(drain.gx * drain.gx + drain.gy * drain.gy)) * 2 * p_) {}

  const Drain& drain() const { return drain_; }
  Extended reach() const { return reach_; }
  Extended progress() const { return p_; }

  // Whether a pixel at squared distance n from the drain point is caught.
  bool caught(int64_t n) const {
    const Extended r = std::sqrt(Extended(n));
    return r != 0 && r <= reach_;
  }

  // Where source pixel (x, y) lands, by the full formula.  theta turns
  // clockwise from straight down: sin theta * r is the offset to the right,
  // cos theta * r the offset downward.
  Target of(int32_t x, int32_t y) const {
    const int64_t dx = x - drain_.cx, dy = y - drain_.cy;
    Extended r = std::sqrt(Extended(dx * dx + dy * dy));
    Extended theta = Geometry::AngleBetween(x, y, int32_t(drain_.cx), int32_t(drain_.cy + 10),
                                            int32_t(drain_.cx), int32_t(drain_.cy));
    if (r != 0 && r <= reach_) {
      theta = r * r * p_ / 10 + theta - 720 * p_;
      r = r * (r / reach_);
      if (p_ > 0.5) r = r * (1 - (p_ - 0.5) * 2);
    }
    if (r < 0) r = 0;
    const Extended radians = intoOneTurn(theta) * 2 * kPi / 360;
    return {drain_.cx + Round(std::sin(radians) * r), drain_.cy + Round(std::cos(radians) * r)};
  }

 private:
  Drain drain_;
  Extended p_;
  Extended reach_;
};

// One frame's output: B's copy, with A's pixels put where they land.
struct Scene {
  DibLib::Dib24View out, a;
  int32_t w, h;  // A's size; the output is at least as large

  void prefetch(int64_t x, int64_t y) const {
    if (x >= 0 && x < w && y >= 0 && y < h) __builtin_prefetch(out.at(int32_t(x), int32_t(y)), 1);
  }
  void put(Target t, int32_t x, int32_t y) const {
    if (t.x >= 0 && t.x < w && t.y >= 0 && t.y < h)
      out.copyPixel(int32_t(t.x), int32_t(t.y), a, x, y);
  }
};

// The largest n with sqrt(n) <= reach (-1 when there is none): the square
// root never decreases as n grows, so the caught pixels are those with
// 0 < n <= that value.  Every squared distance in a picture lies below 2^40.
int64_t largestCaught(Extended reach) {
  constexpr int64_t kBeyond = int64_t(1) << 40;
  const Extended square = reach * reach;
  if (!(reach >= 0)) return -1;
  if (square >= Extended(kBeyond)) return kBeyond;
  int64_t n = Trunc(square);
  while (std::sqrt(Extended(n + 1)) <= reach) ++n;
  while (n >= 0 && !(std::sqrt(Extended(n)) <= reach)) --n;
  return n;
}

// The largest k with k * k <= n, for 0 <= n <= 2^40.
int64_t integerRoot(int64_t n) {
  int64_t k = Trunc(std::sqrt(Extended(n)));
  while (k * k > n) --k;
  while ((k + 1) * (k + 1) <= n) ++k;
  return k;
}

// Where the caught pixels of a stretch of one row land, fast.  With theta
// the pixel's own angle (sin theta = dx / r, cos theta = dy / r) and
// alpha = n p / 10 - 720 p the swirl's turn at squared distance n, the
// offsets are
//   sin(theta + alpha) r' = (dx cos alpha + dy sin alpha) r / R k
//   cos(theta + alpha) r' = (dy cos alpha - dx sin alpha) r / R k
// where r' = r (r / R) k and k is the contraction after half way.  Along a
// row n grows by 2 dx + 1 from one pixel to the next, so alpha grows by a
// step that itself grows by a constant.  The pixels of a stretch are dealt
// to kLanes lanes, lane j taking pixels j, j + kLanes, ...: each lane
// carries its own e^(i alpha) and step by two complex products, so the
// lanes run side by side (and in vector registers where the processor has
// them), and every stretch of kBlock pixels starts afresh.  The result
// differs from the full formula by far less than the slack (the full
// formula's own rounding, chiefly its bearing's, is below 2e-16 n; a lane
// carries kBlock / kLanes = 64 steps, and as its step is carried too the
// drift grows with their square: below 1e-12 of the radius); an offset that
// lies within the slack of a half pixel is settled by the full formula.
// Longer stretches cost fewer fresh starts (each a sine and cosine of an
// extended angle taken modulo a turn) and let the writes be asked for
// further ahead.
struct Turn {
  double c, s;
  Turn operator*(const Turn& o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
};

constexpr int kLanes = 8;
constexpr int kBlock = 512;  // a multiple of kLanes

// One stretch's lanes at its start and what it computes.
struct Stretch {
  alignas(64) double turnC[kLanes], turnS[kLanes];  // e^(i alpha) of each lane's pixel
  alignas(64) double stepC[kLanes], stepS[kLanes];  // to the lane's next pixel
  Turn stepOfStep;                                   // the same for every lane
  double dx0, dy, scale, slack;
  alignas(64) int32_t across[kBlock], down[kBlock];  // the nearest offsets
  alignas(64) int32_t settled[kBlock];               // 0 where the full formula decides
};

// The nearest integers of every pixel's offsets, unless an offset lies
// within the slack of a half.  |offset| is at most the pixel's distance from
// the drain point, below 2^17: shifted by 2^21 it is positive and below
// 2^31, so truncation is the floor without a branch on the sign, and the
// shift costs less than 1e-9 of precision.
__attribute__((target_clones("avx512f", "avx2", "default"))) void
planStretch(Stretch& st, int32_t count) {
  constexpr double kShift = 2097152;  // 2^21
  const double bound = 0.5 - st.slack;
  for (int32_t base = 0; base < count; base += kLanes) {
    for (int j = 0; j < kLanes; ++j) {
      const double dx = st.dx0 + double(base + j);
      const double factor = std::sqrt(dx * dx + st.dy * st.dy) * st.scale;
      const double across = (dx * st.turnC[j] + st.dy * st.turnS[j]) * factor;
      const double down = (st.dy * st.turnC[j] - dx * st.turnS[j]) * factor;
      const double ta = across + (0.5 + kShift), td = down + (0.5 + kShift);
      const int32_t fa = int32_t(ta), fd = int32_t(td);
      st.across[base + j] = fa - int32_t(kShift);
      st.down[base + j] = fd - int32_t(kShift);
      st.settled[base + j] = int32_t(std::fabs(ta - double(fa) - 0.5) < bound) &
                             int32_t(std::fabs(td - double(fd) - 0.5) < bound);
      const double c = st.turnC[j], s = st.turnS[j];
      st.turnC[j] = c * st.stepC[j] - s * st.stepS[j];
      st.turnS[j] = s * st.stepC[j] + c * st.stepS[j];
      const double sc = st.stepC[j], ss = st.stepS[j];
      st.stepC[j] = sc * st.stepOfStep.c - ss * st.stepOfStep.s;
      st.stepS[j] = ss * st.stepOfStep.c + sc * st.stepOfStep.s;
    }
  }
}

class FastRow {
 public:
  FastRow(const Swirl& swirl, int64_t largestSquare)
      : swirl_(swirl),
        p_(swirl.progress()),
        scale_(contraction(p_) / double(swirl.reach())),
        slack_(1e-6 + 1e-15 * double(largestSquare)),
        nextPixel_(unit(intoRadians(2 * p_ / 10))),
        nextLaneStep_(unit(intoRadians(2 * kLanes * p_ / 10))),
        stepOfLaneStep_(unit(intoRadians(2 * kLanes * kLanes * p_ / 10))) {}

  void draw(const Scene& scene, int32_t y, int32_t first, int32_t last) const {
    const Drain& d = swirl_.drain();
    const int64_t dy = y - d.cy;
    Stretch st;
    st.dy = double(dy);
    st.scale = scale_;
    st.slack = slack_;
    st.stepOfStep = stepOfLaneStep_;
    for (int32_t x0 = first; x0 <= last; x0 += kBlock) {
      const int64_t dx0 = x0 - d.cx;
      // Lane 0 from the formula, the other lanes one pixel on each.
      Turn turn = unit(intoRadians(Extended(dx0 * dx0 + dy * dy) * p_ / 10 - 720 * p_));
      Turn step = unit(intoRadians(Extended(2 * dx0 + 1) * p_ / 10));
      // A lane's step from dx to dx + kLanes: n grows by 2 kLanes dx + kLanes^2.
      Turn laneStep = unit(intoRadians(Extended(2 * kLanes * dx0 + kLanes * kLanes) * p_ / 10));
      for (int j = 0; j < kLanes; ++j) {
        st.turnC[j] = turn.c, st.turnS[j] = turn.s;
        st.stepC[j] = laneStep.c, st.stepS[j] = laneStep.s;
        turn = turn * step;
        step = step * nextPixel_;
        laneStep = laneStep * nextLaneStep_;
      }
      st.dx0 = double(dx0);
      const int32_t count = int32_t(std::min<int64_t>(int64_t(last) - x0 + 1, kBlock));
      planStretch(st, count);
      // The places land all over the picture: ask for them before writing.
      for (int32_t i = 0; i < count; ++i) scene.prefetch(d.cx + st.across[i], d.cy + st.down[i]);
      for (int32_t i = 0; i < count; ++i) {
        const int32_t x = x0 + i;
        if (dx0 + i == 0 && dy == 0)
          scene.put({x, y}, x, y);  // the drain point itself stays
        else if (st.settled[i])
          scene.put({d.cx + st.across[i], d.cy + st.down[i]}, x, y);
        else
          scene.put(swirl_.of(x, y), x, y);
      }
    }
  }

 private:
  static double contraction(Extended p) {
    if (!(p > 0.5)) return 1;
    const Extended k = 1 - (p - 0.5) * 2;
    return k > 0 ? double(k) : 0;  // a negative radius counts as 0
  }
  // Degrees to radians after taking whole turns off exactly.
  static Extended intoRadians(Extended degrees) {
    return std::fmod(degrees, Extended(360)) * kPi / 180;
  }
  static Turn unit(Extended radians) {
    const double a = double(radians);
    return {std::cos(a), std::sin(a)};
  }

  const Swirl& swirl_;
  Extended p_;
  double scale_;
  double slack_;
  Turn nextPixel_;       // how a pixel's step grows to the next pixel's
  Turn nextLaneStep_;    // how a lane's step grows from one lane to the next
  Turn stepOfLaneStep_;  // how a lane's step grows from one of its pixels to the next
};

enum class Walk { ByRows, PixelByPixel };

HGLOBAL renderSwirl(const Frame& frame, const Settings& settings, Walk walk) {
  if (!DibLib::isSupportedDib(frame.a)) return nullptr;
  if (!(frame.p > 0)) return DibLib::copy24(frame.a);
  const DibLib::DibHeader header = DibLib::readHeader(frame.a);
  const int32_t w = header.biWidth, h = header.biHeight;
  // A is read pixel by pixel; B is copied whole and must hold every place
  // within A's size that a pixel can land on.
  if (!DibLib::isReadable24(frame.a, w, h) || !DibLib::isSupportedDib(frame.b)) return nullptr;
  const DibLib::DibHeader headerB = DibLib::readHeader(frame.b);
  if (headerB.biWidth < w || headerB.biHeight < h) return nullptr;
  DibLib::DibHandle output(DibLib::copy24(frame.b));
  if (!output) return nullptr;
  {
    DibLib::GlobalLockGuard lock(output.get());
    if (!lock) return nullptr;
    const Scene scene{DibLib::Dib24View(lock.get()), DibLib::Dib24View(frame.a), w, h};
    const Swirl swirl(drainFor(settings.origin, w, h), frame.p);
    if (walk == Walk::PixelByPixel) {
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) scene.put(swirl.of(x, y), x, y);
      return output.release();
    }
    // Pixels beyond the reach stay where they are; within it they swirl.
    const Drain& d = swirl.drain();
    const int64_t farX = std::max<int64_t>(d.cx, w - 1 - d.cx);
    const int64_t farY = std::max<int64_t>(d.cy, h - 1 - d.cy);
    const FastRow fast(swirl, farX * farX + farY * farY);
    const int64_t caught = largestCaught(swirl.reach());
    auto keep = [&](int32_t y, int64_t first, int64_t last) {
      first = std::max<int64_t>(first, 0);
      last = std::min<int64_t>(last, w - 1);
      if (first <= last)
        std::memcpy(scene.out.at(int32_t(first), y), scene.a.at(int32_t(first), y),
                    3 * size_t(last - first + 1));
    };
    for (int32_t y = 0; y < h; ++y) {
      const int64_t dy = y - d.cy, rest = caught - dy * dy;
      if (rest < 0) {
        keep(y, 0, w - 1);
        continue;
      }
      const int64_t k = integerRoot(rest);
      const int64_t first = std::max<int64_t>(d.cx - k, 0),
                    last = std::min<int64_t>(d.cx + k, w - 1);
      if (first > last) {
        keep(y, 0, w - 1);
        continue;
      }
      keep(y, 0, first - 1);
      fast.draw(scene, y, int32_t(first), int32_t(last));
      keep(y, last + 1, w - 1);
    }
  }
  return output.release();
}

}  // namespace

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderSwirl(frame, settings, Walk::ByRows);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderSwirl(frame, settings, Walk::PixelByPixel);
}

void resetOriginForName(Settings& settings) {
  if (settings.origin < 0 || settings.origin > 8) settings.origin = 0;
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  // The case of the words is the system's own.
  static constexpr const char* kWords[] = {
      "Center)",       "Top left)",      "Top center)",  "Top right)", "Right center)",
      "Bottom right)", "Bottom center)", "Bottom Left)", "Left)",
  };
  plugin::appendToName(state, settings.reverse ? " clockwise (" : " counterclockwise (");
  const bool known = settings.origin >= 0 && settings.origin <= 8;
  plugin::appendToName(state, kWords[known ? settings.origin : 0]);
}

}  // namespace KitchenZink
