// Circle Wipe: a circle centred on the middle of the picture, a corner or
// the middle of an edge grows until B fills the frame (wipe in), or shrinks
// until A has vanished into that point (wipe out).  A pixel's distance from
// the centre is the square root of an integer, so along a row the pixels
// inside the circle are one run, found with integer arithmetic once the
// largest integer whose square root lies within the radius is known.
#include "CircleW.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Numeric.h"

namespace CircleW {
namespace {

using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;

struct Circle {
  int64_t cx, cy;  // centre
  int64_t ex, ey;  // extent: the radius at full progress is their length
};

// The centre and extent of each origin, for a picture of w x h pixels.  The
// middle is hx, hy; the extent of the middle and of the middles of the edges
// reaches the left or top side only, one pixel short of the far side when
// the picture has an even size.
Circle circleFor(int32_t origin, int64_t w, int64_t h) {
  const int64_t hx = Trunc(Extended(w - 1) / 2), hy = Trunc(Extended(h - 1) / 2);
  switch (origin) {
    case 1: return {0, 0, w - 1, h - 1};          // top left
    case 2: return {hx, 0, hx, h - 1};            // top centre
    case 3: return {w - 1, 0, w - 1, h - 1};      // top right
    case 4: return {w - 1, hy, w - 1, hy};        // right centre
    case 5: return {w - 1, h - 1, w - 1, h - 1};  // bottom right
    case 6: return {hx, h - 1, hx, h - 1};        // bottom centre
    case 7: return {0, h - 1, w - 1, h - 1};      // bottom left
    case 8: return {0, hy, w - 1, hy};            // left centre
    default: return {hx, hy, hx, hy};             // picture centre
  }
}

// The radius at progress p: the extent scaled by p (wipe in) or 1 - p (wipe out).
Extended radiusAt(const Circle& circle, double p, bool out) {
  const Extended m = out ? 1 - Extended(p) : Extended(p);
  const Extended x = m * Extended(circle.ex), y = m * Extended(circle.ey);
  return std::sqrt(x * x + y * y);
}

bool within(int64_t squaredDistance, Extended radius) {
  return std::sqrt(Extended(squaredDistance)) <= radius;
}

// The largest n with sqrt(n) <= radius.  The square root rounds but never
// decreases as n grows, so the integers within the radius are 0 .. n.
// Every squared distance in a picture lies below kBeyond; -1 when no
// distance is within (a radius that is not a number).
constexpr int64_t kBeyond = int64_t(1) << 40;
int64_t largestWithin(Extended radius) {
  const Extended square = radius * radius;
  if (std::isnan(square)) return -1;
  if (square >= Extended(kBeyond)) return kBeyond;
  int64_t n = Trunc(square);
  while (within(n + 1, radius)) ++n;
  while (n > 0 && !within(n, radius)) --n;
  return n;
}

// The largest k with k * k <= n, for 0 <= n <= kBeyond.
int64_t integerRoot(int64_t n) {
  int64_t k = Trunc(std::sqrt(Extended(n)));
  while (k * k > n) --k;
  while ((k + 1) * (k + 1) <= n) ++k;
  return k;
}

void showB(const wipes::WipeCanvas& canvas, int32_t y, int64_t first, int64_t last) {
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, canvas.width() - 1);
  if (first <= last)
    std::memcpy(canvas.out().at(int32_t(first), y), canvas.b().at(int32_t(first), y),
                3 * size_t(last - first + 1));
}

enum class Walk { ByRuns, PixelByPixel };

HGLOBAL renderCircle(const Frame& frame, const Settings& settings, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  if (frame.p == 0 || canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const Circle circle = circleFor(settings.origin, canvas.width(), canvas.height());
  const bool out = settings.reverse != 0;  // wipe out: B outside the circle
  const Extended radius = radiusAt(circle, frame.p, out);
  if (walk == Walk::PixelByPixel) {
    for (int32_t y = 0; y < canvas.height(); ++y)
      for (int32_t x = 0; x < canvas.width(); ++x) {
        const int64_t dx = x - circle.cx, dy = y - circle.cy;
        if (within(dx * dx + dy * dy, radius) != out)
          canvas.out().copyPixel(x, y, canvas.b(), x, y);
      }
    return canvas.finish();
  }

  const int64_t inside = largestWithin(radius);
  for (int32_t y = 0; y < canvas.height(); ++y) {
    const int64_t dy = y - circle.cy, rest = inside - dy * dy;
    if (rest < 0) {  // the row passes outside the circle
      if (out) showB(canvas, y, 0, canvas.width() - 1);
      continue;
    }
    const int64_t k = integerRoot(rest);
    if (out) {
      showB(canvas, y, 0, circle.cx - k - 1);
      showB(canvas, y, circle.cx + k + 1, canvas.width() - 1);
    } else {
      showB(canvas, y, circle.cx - k, circle.cx + k);
    }
  }
  return canvas.finish();
}

}  // namespace

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderCircle(frame, settings, Walk::ByRuns);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderCircle(frame, settings, Walk::PixelByPixel);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  // The case of the words is the system's own.
  static constexpr const char* kWords[] = {
      "Image Center)", "Top left)",      "Top center)",  "Top right)",   "Right center)",
      "Bottom right)", "Bottom center)", "Bottom Left)", "Left Center)",
  };
  plugin::appendToName(state, settings.reverse ? " Out (" : " In (");
  if (settings.origin >= 0 && settings.origin <= 8)
    plugin::appendToName(state, kWords[settings.origin]);
}

}  // namespace CircleW
