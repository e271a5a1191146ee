#include "model_3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__)  // the 64-bit conversion
#include <emmintrin.h>
#endif

#include "DibLib.h"
#include "Numeric.h"

namespace model_3d {
namespace {

using help_3d::IsProjectable;
using help_3d::T3DFace;
using help_3d::T3DMatrix;
using help_3d::T3DPoint;
using help_3d::T3DScreenPoint;
using numeric::Extended;
using numeric::kPi;

// The halvings a triangle may go through.  A triangle in front of the viewer
// that still shows on the screen is down to single pixels long before; the
// limit only ends splits that could otherwise go on for ever.
constexpr int32_t kMostSplits = 64;

// A triangle reaching the viewer's plane is split in space until it is at
// most this many units across; what is left of it then paints only its
// corners in front of the viewer.
constexpr double kAcrossViewerExtent = 1;

T3DPoint midpoint(const T3DPoint& a, const T3DPoint& b) {
  return {static_cast<double>((Extended(a.X) + b.X) / 2),
          static_cast<double>((Extended(a.Y) + b.Y) / 2),
          static_cast<double>((Extended(a.Z) + b.Z) / 2)};
}

// The largest difference of the corners along any axis.
double extent(const T3DPoint (&p)[3]) {
  auto span = [&](double T3DPoint::*axis) {
    const double a = p[0].*axis, b = p[1].*axis, c = p[2].*axis;
    return std::max({a, b, c}) - std::min({a, b, c});
  };
  return std::max({span(&T3DPoint::X), span(&T3DPoint::Y), span(&T3DPoint::Z)});
}

// A 24-bit picture whose block holds every row its header announces.
bool readable24(HGLOBAL handle, const void* locked) {
  if (!locked || !DibLib::isSupportedDib(locked)) return false;
  const DibLib::DibHeader h = DibLib::readHeader(locked);
  if (h.biBitCount != 24 || h.biWidth < 1 || h.biHeight < 1) return false;
  return GlobalSize(handle) >=
         DibLib::kHeaderSize + uint64_t(DibLib::rowStride(h.biWidth)) * h.biHeight;
}

// Paints the faces of one render: the output, the background it started
// from, and the texture of the face being filled.
class Painter {
 public:
  static constexpr bool kPaintsOverTheBackground = false;

  Painter(const DibLib::Dib24View& out, const DibLib::Dib24View& background)
      : out_(out),
        background_(background),
        width_(out.width()),
        height_(out.height()),
        cx_(out.width() / 2),
        cy_(out.height() / 2) {}

  void fillFace(const T3DFace& face, const DibLib::Dib24View& texture) {
    texture_ = texture;
    const T3DPoint(&p)[3] = face.geometry.corner;
    const T3DScreenPoint s[3] = {project_(p[0]), project_(p[1]), project_(p[2])};
    fill(p, face.texture.corner, s, 0);
  }

 private:
  void fill(const T3DPoint (&p)[3], const T3DPoint (&t)[3], const T3DScreenPoint (&s)[3],
            int32_t depth) {
    if (!IsProjectable(p[0]) || !IsProjectable(p[1]) || !IsProjectable(p[2])) {
      fillAcrossViewer(p, t, s, depth);
      return;
    }
    const int64_t xmin = int64_t(std::min({s[0].X, s[1].X, s[2].X})) + cx_;
    const int64_t xmax = int64_t(std::max({s[0].X, s[1].X, s[2].X})) + cx_;
    const int64_t ymin = int64_t(std::min({s[0].Y, s[1].Y, s[2].Y})) + cy_;
    const int64_t ymax = int64_t(std::max({s[0].Y, s[1].Y, s[2].Y})) + cy_;
    if (xmax < 0 || ymax < 0 || xmin > width_ || ymin > height_) return;
    // The other two corners are measured against corner 0 only.
    auto apart = [](int32_t a, int32_t b) { return std::abs(int64_t(a) - b) > 1; };
    const bool large = apart(s[0].X, s[1].X) || apart(s[0].X, s[2].X) || apart(s[0].Y, s[1].Y) ||
                       apart(s[0].Y, s[2].Y);
    if (large && depth < kMostSplits) {
      split(p, t, s, depth);
      return;
    }
    for (int i = 0; i < 3; ++i) paint(s[i], t[i]);
  }

  // A triangle with a corner at or behind the viewer's plane: its corners
  // there have no place on the screen, and halving it never brings them
  // closer to the others.  Only its parts in front of the viewer paint.
  void fillAcrossViewer(const T3DPoint (&p)[3], const T3DPoint (&t)[3],
                        const T3DScreenPoint (&s)[3], int32_t depth) {
    if (!IsProjectable(p[0]) && !IsProjectable(p[1]) && !IsProjectable(p[2])) return;
    if (extent(p) > kAcrossViewerExtent && depth < kMostSplits) {
      split(p, t, s, depth);
      return;
    }
    for (int i = 0; i < 3; ++i)
      if (IsProjectable(p[i])) paint(s[i], t[i]);
  }

  // Four parts from the edge midpoints, in space and in the texture alike.
  void split(const T3DPoint (&p)[3], const T3DPoint (&t)[3], const T3DScreenPoint (&s)[3],
             int32_t depth) {
    const T3DPoint m01 = midpoint(p[0], p[1]), m12 = midpoint(p[1], p[2]),
                   m02 = midpoint(p[0], p[2]);
    const T3DPoint n01 = midpoint(t[0], t[1]), n12 = midpoint(t[1], t[2]),
                   n02 = midpoint(t[0], t[2]);
    const T3DScreenPoint q01 = project_(m01), q12 = project_(m12), q02 = project_(m02);
    fill({p[0], m01, m02}, {t[0], n01, n02}, {s[0], q01, q02}, depth + 1);
    fill({m01, p[1], m12}, {n01, t[1], n12}, {q01, s[1], q12}, depth + 1);
    fill({m02, m12, p[2]}, {n02, n12, t[2]}, {q02, q12, s[2]}, depth + 1);
    fill({m01, m12, m02}, {n01, n12, n02}, {q01, q12, q02}, depth + 1);
  }

  // One corner: painted only inside the picture and only where the output
  // still shows the background, so that the nearest face drawn first wins.
  void paint(const T3DScreenPoint& s, const T3DPoint& t) {
    const int64_t x = int64_t(s.X) + cx_, y = int64_t(s.Y) + cy_;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    if (std::memcmp(out_.at(px, py), background_.at(px, py), 3) != 0) return;
    const int64_t u =
        numeric::clampTo<int64_t>(numeric::Trunc(Extended(t.X) + 0.5), 0, texture_.width() - 1);
    const int64_t v =
        numeric::clampTo<int64_t>(numeric::Trunc(Extended(t.Y) + 0.5), 0, texture_.height() - 1);
    out_.copyPixel(px, py, texture_, static_cast<int32_t>(u), static_cast<int32_t>(v));
  }

  DibLib::Dib24View out_, background_, texture_;
  int32_t width_, height_, cx_, cy_;
  help_3d::T3DProjector project_;
};

// ---- the same fill, each corner painted once ----
//
// A corner painted a second time never changes the picture: it lands on the
// same pixel with the same texture pixel, and either its first paint took
// the pixel (which then no longer shows the background) or that texture
// pixel equals the background there, so painting it again writes what is
// there.  A shared corner is computed from the same two edge ends wherever
// it is met, so it is the same corner, bit for bit.  The fill below
// therefore paints each corner only where the halving meets it first, and
// gives exactly the picture of the Painter above:
//   - a triangle has painted all three of its corners once its fill is
//     done (parts skipped as off the picture, and corners behind the
//     viewer, paint nothing wherever they are met);
//   - the first part holds the parent's corner 0 and two new midpoints, the
//     second M01 (painted by the first) and the parent's corner 1, the third
//     M02 and M12 (painted by the first two) and the parent's corner 2, the
//     middle part nothing new at its own corners.
// A pixel that took a texture pixel other than the background's keeps it:
// only pixels still showing the background are painted.  So a part every
// point of which lands on such pixels or outside the picture changes
// nothing, now or wherever its corners are met again, and is dropped whole,
// as is a part reaching behind the viewer whose points in front all
// project beyond one side of the picture.
// Projections and texture pixels are worked out in doubles where that
// provably gives the extended-precision result, and in extended precision
// where a value lies too near a rounding limit to tell.

struct Vertex {
  double x, y, z;  // in space
  double u, v;     // in the texture
  int32_t sx, sy;  // on the screen, from the centre
  double px, py;   // the same before rounding, within 2^-40 of it (in front of the viewer)
};

// Round(value) halves to even, when value (the double product) is far
// enough from a half that the extended-precision product rounds the same:
// the two differ by less than 2^-48 of the value.
inline bool roundAwayFromHalves(double value, int32_t& rounded) {
  if (!(std::fabs(value) < 2147483000.0)) return false;
#if defined(__SSE2__) && defined(__x86_64__)  // the 64-bit conversion
  const int64_t r = _mm_cvtsd_si64(_mm_set_sd(value));  // to nearest, ties to even
#else
  const int64_t r = static_cast<int64_t>(std::nearbyint(value));
#endif
  const double distance = std::fabs(value - static_cast<double>(r));
  if (std::fabs(distance - 0.5) <= std::fabs(value) * 0x1p-48 + 0x1p-60) return false;
  rounded = static_cast<int32_t>(r);
  return true;
}

// Round(value) halves to even, for a value that is the exact product.
inline bool roundExactly(double value, int32_t& rounded) {
  if (!(std::fabs(value) < 2147483000.0)) return false;
#if defined(__SSE2__) && defined(__x86_64__)  // the 64-bit conversion
  rounded = static_cast<int32_t>(_mm_cvtsd_si64(_mm_set_sd(value)));
#else
  rounded = static_cast<int32_t>(std::nearbyint(value));
#endif
  return true;
}

inline void projectVertex(Vertex& vertex) {
  const T3DPoint point{vertex.x, vertex.y, vertex.z};
  // In the picture plane the factor is 1: the offsets are the rounded x and
  // y themselves, ties included.
  if (vertex.z == 0 && roundExactly(vertex.x, vertex.sx) && roundExactly(vertex.y, vertex.sy)) {
    vertex.px = vertex.x;
    vertex.py = vertex.y;
    return;
  }
  if (IsProjectable(point)) {
    const double factor = 1000.0 / (1000.0 + vertex.z);
    vertex.px = vertex.x * factor;
    vertex.py = vertex.y * factor;
    if (roundAwayFromHalves(vertex.px, vertex.sx) && roundAwayFromHalves(vertex.py, vertex.sy))
      return;
  }
  const T3DScreenPoint s = help_3d::Project(point);
  vertex.sx = s.X;
  vertex.sy = s.Y;
}

// The midpoint as the halving forms it: the sum in extended precision,
// halved and held as a double.  When neither value is more than 2^11 times
// the other the extended sum is exact, so rounding it to a double is the
// double sum: the same value without leaving the double registers.
inline double halfway(double a, double b) {
  const double ma = std::fabs(a), mb = std::fabs(b);
  if (ma < 2048 * mb && mb < 2048 * ma && ma > 0x1p-1000) return (a + b) * 0.5;
  // With a zero term, or two equal ones, the double sum is exact too (a
  // sheet lying flat has every z zero).
  if ((a == 0 || b == 0 || a == b) && ma < 0x1p1000 && mb < 0x1p1000) return (a + b) * 0.5;
  return static_cast<double>((Extended(a) + b) / 2);
}

// Whole texture corners below 2^16 halved up to 36 times stay exact in
// doubles, so there the sum needs no extended precision.
constexpr int32_t kExactTextureHalvings = 36;

inline bool wholeTexturePoint(const T3DPoint& t) {
  auto whole = [](double v) { return std::fabs(v) < 65536 && v == std::trunc(v); };
  return whole(t.X) && whole(t.Y);
}

// Trunc(t + 0.5) clamped to 0 .. size - 1.  For t >= 0.5 the sum is exact
// in extended precision, and its whole part is t's whole part, plus one
// when t's fraction (exact in doubles) is at least a half.
inline int32_t texelOf(double t, int32_t size) {
  if (!(t >= 0.5)) return 0;
  if (t >= size) return size - 1;
  const auto whole = static_cast<int32_t>(t);
  const int32_t texel = whole + (t - whole >= 0.5 ? 1 : 0);
  return texel < size ? texel : size - 1;
}

// Which pixels no longer show the background, one bit each.  Only a pixel
// that still shows the background is painted, so a pixel that took a texture
// pixel of another colour keeps it to the end: nothing after it can change
// it.  A texture pixel of the background's own colour leaves the bit clear,
// and a later corner may still paint there.
class SettledPixels {
 public:
  // The bits of a picture higher than wide are kept column by column, so
  // that a run along its longer side is a run of whole words either way.
  SettledPixels(int32_t width, int32_t height)
      : transposed_(height > width),
        words_((size_t(transposed_ ? height : width) + 63) / 64),
        bits_(words_ * size_t(transposed_ ? width : height), 0) {}

  bool test(int32_t x, int32_t y) const {
    if (transposed_) std::swap(x, y);
    return bits_[size_t(y) * words_ + (uint32_t(x) >> 6)] >> (x & 63) & 1u;
  }
  void set(int32_t x, int32_t y) {
    if (transposed_) std::swap(x, y);
    bits_[size_t(y) * words_ + (uint32_t(x) >> 6)] |= uint64_t(1) << (x & 63);
  }

  // Whether every pixel of columns x0..x1 in rows y0..y1 is settled (the
  // ranges lie inside the picture and are not empty).
  bool all(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const {
    if (transposed_) {
      std::swap(x0, y0);
      std::swap(x1, y1);
    }
    const size_t w0 = uint32_t(x0) >> 6, w1 = uint32_t(x1) >> 6;
    const uint64_t first = ~uint64_t(0) << (x0 & 63);
    const uint64_t last = ~uint64_t(0) >> (63 - (x1 & 63));
    for (int32_t y = y0; y <= y1; ++y) {
      const uint64_t* row = bits_.data() + size_t(y) * words_;
      if (w0 == w1) {
        if ((row[w0] & first & last) != (first & last)) return false;
        continue;
      }
      if ((row[w0] & first) != first || (row[w1] & last) != last) return false;
      for (size_t w = w0 + 1; w < w1; ++w)
        if (row[w] != ~uint64_t(0)) return false;
    }
    return true;
  }

 private:
  bool transposed_;
  size_t words_;
  std::vector<uint64_t> bits_;
};

// Coordinates small enough, and far enough in front of the viewer, that
// every point the halving forms inside a triangle projects to within half
// a pixel of the projected triangle: 64 halvings of coordinates below 2^20
// move a point by less than 2^-27 from the exact one, which moves a
// projection in the picture by less than 2^-27 (1000 + 2^16) / (1000 + z).
constexpr double kNearestBoundedZ = help_3d::kViewerZ + 1.0 / 64;
constexpr double kLargestBoundedCoordinate = 0x1p20;

class FirstVisitPainter {
 public:
  // Paints over the background in place: a pixel whose bit is clear still
  // holds the background's own value.
  static constexpr bool kPaintsOverTheBackground = true;

  explicit FirstVisitPainter(const DibLib::Dib24View& out)
      : out_(out),
        settled_(out.width(), out.height()),
        width_(out.width()),
        height_(out.height()),
        cx_(out.width() / 2),
        cy_(out.height() / 2) {}

  void fillFace(const T3DFace& face, const DibLib::Dib24View& texture) {
    texture_ = texture;
    textureWhole_ = true;
    Vertex corners[3];
    for (int i = 0; i < 3; ++i) {
      const T3DPoint& p = face.geometry.corner[i];
      const T3DPoint& t = face.texture.corner[i];
      corners[i] = {p.X, p.Y, p.Z, t.X, t.Y, 0, 0, 0, 0};
      projectVertex(corners[i]);
      textureWhole_ = textureWhole_ && wholeTexturePoint(t);
    }
    const Vertex* c[3] = {&corners[0], &corners[1], &corners[2]};
    fill(c, 0, 0, {});
  }

 private:
  // The midpoints of a middle part's edges, m01, m12 and m02, as the corner
  // parts that share those edges form them: each is formed once for both.
  struct InnerMidpoints {
    Vertex point[3];
    unsigned formed = 0;  // bit k: point[k] is there
  };
  // What a part shares: the midpoints already formed on its edges, or where
  // it leaves the midpoint of its edge `handEdge` (0: 01, 1: 12, 2: 02) for
  // the middle part.
  struct Sharing {
    const InnerMidpoints* known = nullptr;
    InnerMidpoints* handTo = nullptr;
    int handEdge = 0, handSlot = 0;
  };

  static bool inFront(const Vertex* v) { return v->z > help_3d::kViewerZ; }

  // The other two corners lie within one pixel of corner 0 on the screen.
  static bool small(const Vertex* const (&c)[3]) {
    auto near = [](int32_t a, int32_t b) { return int64_t(a) - b <= 1 && int64_t(b) - a <= 1; };
    return near(c[0]->sx, c[1]->sx) && near(c[0]->sx, c[2]->sx) && near(c[0]->sy, c[1]->sy) &&
           near(c[0]->sy, c[2]->sy);
  }

  static bool bounded(const Vertex* v) {
    return v->z >= kNearestBoundedZ && v->z <= kLargestBoundedCoordinate &&
           std::fabs(v->x) <= kLargestBoundedCoordinate &&
           std::fabs(v->y) <= kLargestBoundedCoordinate;
  }

  // Whether nothing the halving of this triangle could paint would change
  // the picture: every point formed inside it rounds to a pixel of the box
  // its corners' projections span before rounding (and within one pixel of
  // their rounded box), and every pixel there lies outside the picture or
  // no longer shows the background.
  bool changesNothing(const Vertex* const (&c)[3], int64_t xmin, int64_t xmax, int64_t ymin,
                      int64_t ymax) const {
    if (!bounded(c[0]) || !bounded(c[1]) || !bounded(c[2])) return false;
    // How far a formed point may project from the exact projected triangle.
    const double nearest = 1000 + std::min({c[0]->z, c[1]->z, c[2]->z});
    const double slack = 0x1p-26 * (1000 + 65536) / nearest;
    // The pixels a projection between lo and hi can round to, both ways at
    // a half.
    auto first = [&](double lo) {
      const double v = lo - slack - std::fabs(lo) * 0x1p-40, n = std::floor(v);
      return int64_t(n) + (v - n > 0.5 ? 1 : 0);
    };
    auto last = [&](double hi) {
      const double v = hi + slack + std::fabs(hi) * 0x1p-40, n = std::floor(v);
      return int64_t(n) + (v - n < 0.5 ? 0 : 1);
    };
    const int64_t left = first(std::min({c[0]->px, c[1]->px, c[2]->px})) + cx_;
    const int64_t right = last(std::max({c[0]->px, c[1]->px, c[2]->px})) + cx_;
    const int64_t top = first(std::min({c[0]->py, c[1]->py, c[2]->py})) + cy_;
    const int64_t bottom = last(std::max({c[0]->py, c[1]->py, c[2]->py})) + cy_;
    const int64_t x0 = std::max<int64_t>({xmin - 1, left, 0});
    const int64_t x1 = std::min<int64_t>({xmax + 1, right, width_ - 1});
    const int64_t y0 = std::max<int64_t>({ymin - 1, top, 0});
    const int64_t y1 = std::min<int64_t>({ymax + 1, bottom, height_ - 1});
    if (x0 > x1 || y0 > y1) return true;
    return settled_.all(int32_t(x0), int32_t(x1), int32_t(y0), int32_t(y1));
  }

  // `painted` has bit i set when corner i has been painted before.
  void fill(const Vertex* const (&c)[3], unsigned painted, int32_t depth, Sharing sharing) {
    if (!inFront(c[0]) || !inFront(c[1]) || !inFront(c[2])) {
      fillAcrossViewer(c, painted, depth, sharing);
      return;
    }
    const int32_t x0 = c[0]->sx, y0 = c[0]->sy;
    const int32_t x1 = c[1]->sx, y1 = c[1]->sy;
    const int32_t x2 = c[2]->sx, y2 = c[2]->sy;
    // Corners within one pixel of corner 0: the last of the halving.  Such a
    // part with every corner painted before does nothing at all.
    if (small(c)) {
      // Painting checks that a corner lies inside the picture.
      for (int i = 0; i < 3; ++i)
        if (!(painted >> i & 1u)) paint(*c[i]);
      return;
    }
    const int64_t xmin = int64_t(std::min({x0, x1, x2})) + cx_;
    const int64_t xmax = int64_t(std::max({x0, x1, x2})) + cx_;
    const int64_t ymin = int64_t(std::min({y0, y1, y2})) + cy_;
    const int64_t ymax = int64_t(std::max({y0, y1, y2})) + cy_;
    if (xmax < 0 || ymax < 0 || xmin > width_ || ymin > height_) return;
    // A part whose corners later parts meet again paints nothing there
    // either: its pixels stay as they are.
    if (changesNothing(c, xmin, xmax, ymin, ymax)) return;
    if (depth < kMostSplits) {
      split(c, painted, depth, sharing);
      return;
    }
    for (int i = 0; i < 3; ++i)
      if (!(painted >> i & 1u)) paint(*c[i]);
  }

  // Whether every point of a triangle reaching behind the viewer that lies
  // in front of the viewer projects beyond one side of the picture: all its
  // corners lie on that side of the centre, by more than even the nearest
  // depth among them brings into the picture.  Its parts paint nothing then.
  bool beyondTheSides(const Vertex* const (&c)[3]) const {
    const double nearest = 1000 + std::max({c[0]->z, c[1]->z, c[2]->z});
    // Far from any rounding limit: a point that projects this far lies a
    // whole pixel and more outside the picture.
    const double margin = nearest * (1 + 0x1p-20);
    auto beyond = [&](double a, double b, double e, int32_t before, int32_t after) {
      const double low = std::min({a, b, e}), high = std::max({a, b, e});
      if (low > 0) return low * 1000 > (after + 2) * margin;
      if (high < 0) return -high * 1000 > (before + 2) * margin;
      return false;
    };
    return beyond(c[0]->x, c[1]->x, c[2]->x, cx_, width_ - cx_) ||
           beyond(c[0]->y, c[1]->y, c[2]->y, cy_, height_ - cy_);
  }

  void fillAcrossViewer(const Vertex* const (&c)[3], unsigned painted, int32_t depth,
                        Sharing sharing) {
    if (!inFront(c[0]) && !inFront(c[1]) && !inFront(c[2])) return;
    if (beyondTheSides(c)) return;
    const T3DPoint p[3] = {
        {c[0]->x, c[0]->y, c[0]->z}, {c[1]->x, c[1]->y, c[1]->z}, {c[2]->x, c[2]->y, c[2]->z}};
    if (extent(p) > kAcrossViewerExtent && depth < kMostSplits) {
      split(c, painted, depth, sharing);
      return;
    }
    for (int i = 0; i < 3; ++i)
      if (!(painted >> i & 1u) && inFront(c[i])) paint(*c[i]);
  }

  Vertex midpoint(const Vertex& a, const Vertex& b, bool exactInDoubles) const {
    Vertex m{halfway(a.x, b.x), halfway(a.y, b.y), halfway(a.z, b.z), 0, 0, 0, 0, 0, 0};
    if (exactInDoubles) {
      m.u = (a.u + b.u) * 0.5;
      m.v = (a.v + b.v) * 0.5;
    } else {
      m.u = halfway(a.u, b.u);
      m.v = halfway(a.v, b.v);
    }
    projectVertex(m);
    return m;
  }

  void split(const Vertex* const (&c)[3], unsigned painted, int32_t depth, Sharing sharing) {
    const bool exact = textureWhole_ && depth < kExactTextureHalvings;
    static constexpr int kEnds[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    Vertex formed[3];
    const Vertex* m[3];
    for (int edge = 0; edge < 3; ++edge) {
      if (sharing.known && (sharing.known->formed >> edge & 1u)) {
        m[edge] = &sharing.known->point[edge];
        continue;
      }
      Vertex* into = &formed[edge];
      if (sharing.handTo && edge == sharing.handEdge) {
        into = &sharing.handTo->point[sharing.handSlot];
        sharing.handTo->formed |= 1u << sharing.handSlot;
      }
      *into = midpoint(*c[kEnds[edge][0]], *c[kEnds[edge][1]], exact);
      m[edge] = into;
    }
    // Most often the parts are down to single pixels: then they paint their
    // corners not painted before, in their order, and nothing else.
    if (inFront(m[0]) && inFront(m[1]) && inFront(m[2]) && inFront(c[0]) && inFront(c[1]) &&
        inFront(c[2]) && small({c[0], m[0], m[2]}) && small({m[0], c[1], m[1]}) &&
        small({m[2], m[1], c[2]})) {
      if (!(painted & 1u)) paint(*c[0]);
      paint(*m[0]);
      paint(*m[2]);
      if (!(painted & 2u)) paint(*c[1]);
      paint(*m[1]);
      if (!(painted & 4u)) paint(*c[2]);
      if (!small({m[0], m[1], m[2]})) fill({m[0], m[1], m[2]}, 7u, depth + 1, {});
      return;
    }
    // The middle part's edges m01-m12, m12-m02 and m01-m02 are inner edges
    // of the second, third and first parts.
    InnerMidpoints inner;
    fill({c[0], m[0], m[2]}, painted & 1u, depth + 1, {nullptr, &inner, 1, 2});
    fill({m[0], c[1], m[1]}, 1u | (painted & 2u), depth + 1, {nullptr, &inner, 2, 0});
    fill({m[2], m[1], c[2]}, 3u | (painted & 4u), depth + 1, {nullptr, &inner, 0, 1});
    fill({m[0], m[1], m[2]}, 7u, depth + 1, {&inner, nullptr, 0, 0});
  }

  // The texture pixel goes where the output still shows the background; one
  // of the background's own colour changes nothing there.
  void paint(const Vertex& vertex) {
    const int64_t x = int64_t(vertex.sx) + cx_, y = int64_t(vertex.sy) + cy_;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    if (settled_.test(px, py)) return;
    unsigned char* target = out_.at(px, py);
    const unsigned char* texel =
        texture_.at(texelOf(vertex.u, texture_.width()), texelOf(vertex.v, texture_.height()));
    if (texel[0] == target[0] && texel[1] == target[1] && texel[2] == target[2]) return;
    target[0] = texel[0];
    target[1] = texel[1];
    target[2] = texel[2];
    settled_.set(px, py);
  }

  DibLib::Dib24View out_, texture_;
  SettledPixels settled_;
  int32_t width_, height_, cx_, cy_;
  bool textureWhole_ = false;
};

}  // namespace

T3DModel::T3DModel(int32_t width, int32_t height) : width_(width), height_(height) {}

int32_t T3DModel::AddTexture(HGLOBAL texture) {
  auto found = std::find(textures_.begin(), textures_.end(), texture);
  if (found != textures_.end()) return static_cast<int32_t>(found - textures_.begin());
  textures_.push_back(texture);
  return static_cast<int32_t>(textures_.size() - 1);
}

void T3DModel::SetBackground(HGLOBAL texture) { background_ = AddTexture(texture); }

void T3DModel::addFace(const std::string& name, const T3DPoint (&corners)[3],
                       const T3DPoint (&textureCorners)[3], int32_t texture) {
  auto face = std::make_unique<T3DFace>();
  std::copy(std::begin(corners), std::end(corners), face->geometry.corner);
  face->geometry.texture = -1;
  std::copy(std::begin(textureCorners), std::end(textureCorners), face->texture.corner);
  face->texture.texture = texture;
  face->depth = 0;
  face->name = name;
  faces_.push_back(std::move(face));
}

void T3DModel::AddPicturePlane(const std::string& name, HGLOBAL texture) {
  using help_3d::MakePoint;
  const int32_t cW = width_ / 2, cH = height_ / 2;
  // The right column and the bottom row the plane reaches: with an odd size
  // the picture has one more column (row) right of (below) the centre than
  // left of (above) it, and the plane covers it too.
  const int32_t right = width_ - cW - 1, bottom = height_ - cH - 1;
  const double tw = DibLib::dibWidth(texture), th = DibLib::dibHeight(texture);
  const T3DPoint p0 = MakePoint(-cW, -cH, 0), p1 = MakePoint(right, -cH, 0),
                 p2 = MakePoint(right, bottom, 0), p3 = MakePoint(-cW, bottom, 0),
                 c = MakePoint(0, 0, 0);
  const T3DPoint t0 = MakePoint(0, 0, 0), t1 = MakePoint(tw, 0, 0), t2 = MakePoint(tw, th, 0),
                 t3 = MakePoint(0, th, 0), tc = MakePoint(int32_t(tw) / 2, int32_t(th) / 2, 0);
  const int32_t index = AddTexture(texture);
  addFace(name + "(1)", {p0, p1, c}, {t0, t1, tc}, index);
  addFace(name + "(2)", {p1, p2, c}, {t1, t2, tc}, index);
  addFace(name + "(3)", {p2, p3, c}, {t2, t3, tc}, index);
  addFace(name + "(4)", {p3, p0, c}, {t3, t0, tc}, index);
}

void T3DModel::Translate(const std::string& name, double dx, double dy, double dz) {
  for (auto& face : faces_) {
    if (face->name.find(name) == std::string::npos) continue;
    for (T3DPoint& corner : face->geometry.corner) {
      corner.X = static_cast<double>(Extended(corner.X) + dx);
      corner.Y = static_cast<double>(Extended(corner.Y) + dy);
      corner.Z = static_cast<double>(Extended(corner.Z) + dz);
    }
  }
}

void T3DModel::transform(const std::string& name, const T3DMatrix& matrix) {
  for (auto& face : faces_) {
    if (face->name.find(name) == std::string::npos) continue;
    for (T3DPoint& corner : face->geometry.corner) corner = help_3d::Transform(matrix, corner);
  }
}

void T3DModel::RotateX(const std::string& name, const T3DPoint& centre, double degrees) {
  const Extended angle = Extended(degrees) * 2 * kPi / 360;
  const double c = static_cast<double>(std::cos(angle)), s = static_cast<double>(std::sin(angle));
  Translate(name, -centre.X, -centre.Y, -centre.Z);
  transform(name, T3DMatrix{{{1, 0, 0}, {0, c, s}, {0, -s, c}}});
  Translate(name, centre.X, centre.Y, centre.Z);
}

void T3DModel::RotateY(const std::string& name, const T3DPoint& centre, double degrees) {
  const Extended angle = Extended(degrees) * 2 * kPi / 360;
  const double c = static_cast<double>(std::cos(angle)), s = static_cast<double>(std::sin(angle));
  Translate(name, -centre.X, -centre.Y, -centre.Z);
  transform(name, T3DMatrix{{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}});
  Translate(name, centre.X, centre.Y, centre.Z);
}

void T3DModel::Delete(int32_t index) {
  if (index < 0 || index >= FaceCount()) return;
  faces_.erase(faces_.begin() + index);
}

void T3DModel::Clear() {
  while (!faces_.empty()) faces_.erase(faces_.begin());
}

template <class FacePainter>
HGLOBAL T3DModel::renderWith() {
  using DibLib::DibHandle;
  using DibLib::GlobalLockGuard;
  if (width_ < 1 || height_ < 1) return nullptr;
  DibHandle background(background_ >= 0 ? DibLib::copy24(textures_[background_])
                                        : DibLib::allocDib24(width_, height_));
  HGLOBAL* resized = background.address();
  if (!background || !DibLib::nearestResize(*resized, width_, height_)) return nullptr;

  for (auto& face : faces_) {
    const T3DPoint(&p)[3] = face->geometry.corner;
    face->depth = static_cast<double>(Extended(p[0].Z) + p[1].Z + p[2].Z);
  }
  // Nearest first; faces at the same depth keep the order they were added in.
  std::stable_sort(faces_.begin(), faces_.end(),
                   [](const auto& one, const auto& other) { return one->depth < other->depth; });

  auto paintFaces = [&](FacePainter& painter) {
    for (const auto& face : faces_) {
      const int32_t index = face->texture.texture;
      if (index < 0 || index >= TextureCount()) continue;
      GlobalLockGuard texture(textures_[index]);
      // A face whose picture cannot be read paints nothing.
      if (!readable24(textures_[index], texture.get())) continue;
      painter.fillFace(*face, DibLib::Dib24View(texture.get()));
    }
  };
  if constexpr (FacePainter::kPaintsOverTheBackground) {
    {
      GlobalLockGuard outLock(background.get());
      if (!outLock) return nullptr;
      FacePainter painter{DibLib::Dib24View(outLock.get())};
      paintFaces(painter);
    }
    return background.release();
  } else {
    DibHandle output(DibLib::copy24(background.get()));
    if (!output) return nullptr;
    GlobalLockGuard outLock(output.get()), backgroundLock(background.get());
    if (!outLock || !backgroundLock) return nullptr;
    FacePainter painter{DibLib::Dib24View(outLock.get()), DibLib::Dib24View(backgroundLock.get())};
    paintFaces(painter);
    return output.release();
  }
}

HGLOBAL T3DModel::Render() { return renderWith<FirstVisitPainter>(); }

HGLOBAL T3DModel::RenderEveryCorner() { return renderWith<Painter>(); }

}  // namespace model_3d
