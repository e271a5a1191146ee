// Free Wipe: B is wiped in behind a straight edge at any whole-degree angle.
// The edge turns about a centre that travels from the corner the wipe comes
// from to the opposite corner, and each pixel shows B or A by the turn t
// from a reference point straight above or below the centre to the pixel.
#include "FreeWipe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "core/Geometry.h"
#include "core/RowWalk.h"
#include "Numeric.h"
#include "core/Decoration.h"

namespace FreeWipe {
namespace {

using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;


// The edge of one frame: B shows where t = AngleBetween(R, P, C) lies in
// (lo, hi) for the middle degree ranges, or at or beyond either limit for
// the outer ones (which thereby count the edge line itself as B).
struct Edge {
  int32_t cx, cy;  // C, the centre the edge turns about
  int32_t ry;      // R = (cx, ry), ten pixels above or below C
  int64_t lo, hi;
  bool openRange;

  bool showsB(int32_t x, int32_t y) const {
    return turnShowsB(Geometry::AngleBetween(cx, ry, x, y, cx, cy));
  }
  bool turnShowsB(double t) const {
    if (openRange) return double(lo) < t && t < double(hi);
    return t <= double(lo) || t >= double(hi);
  }
  int32_t referenceBearing() const { return ry > cy ? 180 : 0; }
};

// The same decision with R's bearing computed once per frame: AngleBetween
// is the turn between two bearings, and one of them never changes.
class EdgeTest {
 public:
  explicit EdgeTest(const Edge& edge)
      : edge_(edge), g_(Geometry::Bearing(edge.cx, edge.ry, edge.cx, edge.cy)) {}
  bool showsB(int32_t x, int32_t y) const {
    const double h = Geometry::Bearing(x, y, edge_.cx, edge_.cy);
    return edge_.turnShowsB(h >= g_ ? h - g_ : 360 - (g_ - h));
  }

 private:
  const Edge& edge_;
  double g_;
};

// The degree selects where the centre starts and which side of the edge is
// B; a negative degree has no edge and replaces nothing.
std::optional<Edge> edgeFor(int32_t degree, int32_t width, int32_t height, double progress) {
  if (degree < 0) return std::nullopt;
  const Extended p = progress;
  const auto forward = [p](int32_t size) { return int32_t(Trunc(Extended(size - 1) * p)); };
  const auto backward = [p](int32_t size) { return int32_t(Trunc((1 - p) * Extended(size - 1))); };
  const int64_t d = degree;
  Edge e{};
  if (d <= 90) {  // from the bottom-left corner
    e.cx = forward(width), e.cy = backward(height), e.ry = e.cy + 10;
    e.lo = 180 - d, e.hi = 360 - d, e.openRange = false;
  } else if (d <= 180) {  // from the bottom-right corner
    e.cx = backward(width), e.cy = backward(height), e.ry = e.cy - 10;
    e.lo = 180 - d, e.hi = 360 - d, e.openRange = true;
  } else if (d < 270) {  // from the top-right corner
    e.cx = backward(width), e.cy = forward(height), e.ry = e.cy + 10;
    e.lo = 360 - d, e.hi = 540 - d, e.openRange = true;
  } else {  // from the top-left corner; 360 and above by the same rule
    e.cx = forward(width), e.cy = forward(height), e.ry = e.cy - 10;
    e.lo = 360 - d, e.hi = 540 - d, e.openRange = false;
  }
  return e;
}

// Deciding every pixel by its bearing costs two square roots and an
// arctangent each.  Along a row (other than the centre's) the bearing runs
// monotonically, and a pixel's side can change only where the row meets
// one of three rays from C: the reference ray (where t wraps from 360 to
// 0) and the two rays at the limits.  A pixel more than a column from every
// such meeting point lies at least about 1e-10 radians off each ray (for
// pictures up to 65535 pixels a side), far beyond the rounding of the
// bearing (about 1e-15), so its computed side is the true side, the same
// for the whole stretch: the row walk, with a margin of one column, gives
// exactly the pixel-by-pixel frame.
void wipeBehindEdge(const wipes::WipeCanvas& canvas, const Edge& edge) {
  const EdgeTest test(edge);
  std::vector<wipes::BearingLine> rays;
  for (int64_t turn : {int64_t(0), edge.lo, edge.hi})
    rays.emplace_back(Extended(((edge.referenceBearing() + turn) % 360 + 360) % 360));
  wipes::RowWalk row(canvas.width(), /*margin=*/1);
  for (int32_t y = 0; y < canvas.height(); ++y) {
    unsigned char* out = canvas.out().row(y);
    const unsigned char* b = canvas.b().row(y);
    auto showB = [&](int32_t first, int32_t last) {
      std::memcpy(out + 3 * size_t(first), b + 3 * size_t(first), 3 * size_t(last - first + 1));
    };
    auto showsB = [&](int32_t x) { return test.showsB(x, y); };
    if (y == edge.cy) {  // bearings 90 and 270 exactly: every pixel on its own
      for (int32_t x = 0; x < canvas.width(); ++x)
        if (showsB(x)) showB(x, x);
      continue;
    }
    row.clearEdges();
    for (const wipes::BearingLine& ray : rays)
      if (ray.meetsRows()) row.addEdge(ray.columnAt(edge.cx, Extended(y - edge.cy)));
    row.walk(showsB, showB);
  }
}

}  // namespace

HGLOBAL render(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  if (!(frame.p > 0) || canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  const auto edge =
      edgeFor(settings.degree, canvas.width(), canvas.height(), std::min(frame.p, 1.0));
  if (!edge) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  wipeBehindEdge(canvas, *edge);
  return canvas.finish();
}

bool showsB(const Settings& settings, int32_t width, int32_t height, double p, int32_t x,
            int32_t y) {
  const auto edge = edgeFor(settings.degree, width, height, p);
  return edge && edge->showsB(x, y);
}

void resetBeforeDialog(Settings& settings) {
  if (settings.degree < 0 || settings.degree >= 360) settings.degree = 0;
}

bool Unit::saveLine(const Settings& settings, int32_t line, char* buffer) {
  plugin::saveSettingLine(kSettings, &settings, 0, buffer);
  return line == 0;
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  wipes::appendDegree(state, settings.degree);
}

}  // namespace FreeWipe
