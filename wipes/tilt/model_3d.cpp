#include "model_3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
// Projections and texture pixels are worked out in doubles where that
// provably gives the extended-precision result, and in extended precision
// where a value lies too near a rounding limit to tell.

struct Vertex {
  double x, y, z;  // in space
  double u, v;     // in the texture
  int32_t sx, sy;  // on the screen, from the centre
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
  if (vertex.z == 0 && roundExactly(vertex.x, vertex.sx) && roundExactly(vertex.y, vertex.sy))
    return;
  if (IsProjectable(point)) {
    const double factor = 1000.0 / (1000.0 + vertex.z);
    if (roundAwayFromHalves(vertex.x * factor, vertex.sx) &&
        roundAwayFromHalves(vertex.y * factor, vertex.sy))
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

class FirstVisitPainter {
 public:
  FirstVisitPainter(const DibLib::Dib24View& out, const DibLib::Dib24View& background)
      : out_(out),
        background_(background),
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
      corners[i] = {p.X, p.Y, p.Z, t.X, t.Y, 0, 0};
      projectVertex(corners[i]);
      textureWhole_ = textureWhole_ && wholeTexturePoint(t);
    }
    const Vertex* c[3] = {&corners[0], &corners[1], &corners[2]};
    fill(c, 0, 0);
  }

 private:
  static bool inFront(const Vertex* v) { return v->z > help_3d::kViewerZ; }

  // `painted` has bit i set when corner i has been painted before.
  void fill(const Vertex* const (&c)[3], unsigned painted, int32_t depth) {
    if (!inFront(c[0]) || !inFront(c[1]) || !inFront(c[2])) {
      fillAcrossViewer(c, painted, depth);
      return;
    }
    const int32_t x0 = c[0]->sx, y0 = c[0]->sy;
    const int32_t x1 = c[1]->sx, y1 = c[1]->sy;
    const int32_t x2 = c[2]->sx, y2 = c[2]->sy;
    // Corners within one pixel of corner 0: the last of the halving.  Such a
    // part with every corner painted before does nothing at all.
    auto near = [](int32_t a, int32_t b) { return int64_t(a) - b <= 1 && int64_t(b) - a <= 1; };
    const bool small = near(x0, x1) && near(x0, x2) && near(y0, y1) && near(y0, y2);
    if (small) {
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
    if (depth < kMostSplits) {
      split(c, painted, depth);
      return;
    }
    for (int i = 0; i < 3; ++i)
      if (!(painted >> i & 1u)) paint(*c[i]);
  }

  void fillAcrossViewer(const Vertex* const (&c)[3], unsigned painted, int32_t depth) {
    if (!inFront(c[0]) && !inFront(c[1]) && !inFront(c[2])) return;
    const T3DPoint p[3] = {
        {c[0]->x, c[0]->y, c[0]->z}, {c[1]->x, c[1]->y, c[1]->z}, {c[2]->x, c[2]->y, c[2]->z}};
    if (extent(p) > kAcrossViewerExtent && depth < kMostSplits) {
      split(c, painted, depth);
      return;
    }
    for (int i = 0; i < 3; ++i)
      if (!(painted >> i & 1u) && inFront(c[i])) paint(*c[i]);
  }

  Vertex midpoint(const Vertex& a, const Vertex& b, bool exactInDoubles) const {
    Vertex m{halfway(a.x, b.x), halfway(a.y, b.y), halfway(a.z, b.z), 0, 0, 0, 0};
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

  void split(const Vertex* const (&c)[3], unsigned painted, int32_t depth) {
    const bool exact = textureWhole_ && depth < kExactTextureHalvings;
    const Vertex m01 = midpoint(*c[0], *c[1], exact), m12 = midpoint(*c[1], *c[2], exact),
                 m02 = midpoint(*c[0], *c[2], exact);
    fill({c[0], &m01, &m02}, painted & 1u, depth + 1);
    fill({&m01, c[1], &m12}, 1u | (painted & 2u), depth + 1);
    fill({&m02, &m12, c[2]}, 3u | (painted & 4u), depth + 1);
    fill({&m01, &m12, &m02}, 7u, depth + 1);
  }

  void paint(const Vertex& vertex) {
    const int64_t x = int64_t(vertex.sx) + cx_, y = int64_t(vertex.sy) + cy_;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    unsigned char* target = out_.at(px, py);
    const unsigned char* under = background_.at(px, py);
    if (target[0] != under[0] || target[1] != under[1] || target[2] != under[2]) return;
    const unsigned char* texel =
        texture_.at(texelOf(vertex.u, texture_.width()), texelOf(vertex.v, texture_.height()));
    target[0] = texel[0];
    target[1] = texel[1];
    target[2] = texel[2];
  }

  DibLib::Dib24View out_, background_, texture_;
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
  DibHandle output(DibLib::copy24(background.get()));
  if (!output) return nullptr;

  for (auto& face : faces_) {
    const T3DPoint(&p)[3] = face->geometry.corner;
    face->depth = static_cast<double>(Extended(p[0].Z) + p[1].Z + p[2].Z);
  }
  // Nearest first; faces at the same depth keep the order they were added in.
  std::stable_sort(faces_.begin(), faces_.end(),
                   [](const auto& one, const auto& other) { return one->depth < other->depth; });

  GlobalLockGuard outLock(output.get()), backgroundLock(background.get());
  if (!outLock || !backgroundLock) return nullptr;
  FacePainter painter{DibLib::Dib24View(outLock.get()), DibLib::Dib24View(backgroundLock.get())};
  for (const auto& face : faces_) {
    const int32_t index = face->texture.texture;
    if (index < 0 || index >= TextureCount()) continue;
    GlobalLockGuard texture(textures_[index]);
    // A face whose picture cannot be read paints nothing.
    if (!readable24(textures_[index], texture.get())) continue;
    painter.fillFace(*face, DibLib::Dib24View(texture.get()));
  }
  return output.release();
}

HGLOBAL T3DModel::Render() { return renderWith<FirstVisitPainter>(); }

HGLOBAL T3DModel::RenderEveryCorner() { return renderWith<Painter>(); }

}  // namespace model_3d
