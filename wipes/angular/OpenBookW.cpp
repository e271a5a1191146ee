// Open Book Wipe: seen from the middle of the picture, a corner or the
// middle of an edge, B is revealed in sectors measured from a reference ray
// pointing into the picture.  Wipe out: the sectors open on both sides of
// the ray like a book opening from its spine.  Wipe in: two sectors start
// at the picture's edges and close in on the ray.
#include "OpenBookW.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "Numeric.h"
#include "core/Geometry.h"
#include "core/RowWalk.h"

namespace OpenBookW {
namespace {

using numeric::Extended;
using wipes::Frame;

struct Point {
  int32_t x, y;
};

// The centre C, the reference point R (the ray C -> R points into the
// picture) and the two limits: f1 clockwise of the ray, f2 anticlockwise.
struct Book {
  Point c, r;
  double f1, f2;
};

// AngleBetween(P -> Q) seen from C.
double turn(Point p, Point q, Point c) {
  return Geometry::AngleBetween(p.x, p.y, q.x, q.y, c.x, c.y);
}

// For a corner, R is the opposite corner and the limits are the turns from
// the diagonal to the edge on its clockwise side and from the edge on the
// other side to the diagonal.
std::optional<Book> bookFor(int32_t origin, int32_t w, int32_t h) {
  const int32_t right = w - 1, bottom = h - 1;
  const auto hx = static_cast<int32_t>(numeric::Trunc(Extended(w - 1) / 2));
  const auto hy = static_cast<int32_t>(numeric::Trunc(Extended(h - 1) / 2));
  auto corner = [](Point c, Point r, Point clockwiseEdge, Point otherEdge) {
    return Book{c, r, turn(r, clockwiseEdge, c), turn(otherEdge, r, c)};
  };
  switch (origin) {
    case 0: return Book{{hx, hy}, {hx, 0}, 180, 180};
    case 1: return corner({0, 0}, {right, bottom}, {0, bottom}, {right, 0});
    case 2: return Book{{hx, 0}, {hx, bottom}, 90, 90};
    case 3: return corner({right, 0}, {0, bottom}, {0, 0}, {right, bottom});
    case 4: return Book{{right, hy}, {0, hy}, 90, 90};
    case 5: return corner({right, bottom}, {0, 0}, {right, 0}, {0, bottom});
    case 6: return Book{{hx, bottom}, {hx, 0}, 90, 90};
    case 7: return corner({0, bottom}, {right, 0}, {right, bottom}, {0, 0});
    case 8: return Book{{0, hy}, {hx, hy}, 90, 90};
    default: return std::nullopt;
  }
}

// Whether a pixel at the turn a from the reference ray shows B.  Every
// limit is inclusive.
class Sectors {
 public:
  Sectors(const Book& book, bool in, double p)
      : in_(in),
        right_(in ? (1 - Extended(p)) * book.f1 : Extended(p) * book.f1),
        left_(in ? (1 - Extended(p)) * book.f2 : Extended(p) * book.f2) {}

  bool showsB(double a) const {
    if (in_) return (a <= 180 && a >= right_) || (a >= 180 && a <= 360 - left_);
    return a <= right_ || a >= 360 - left_;
  }
  // Whether a turn lies more than `slack` from every value where the answer
  // changes (0 and 360 being one place on the circle).
  bool clearOfLimits(double a, double slack) const {
    const Extended limits[] = {0, 180, right_, 360 - left_, 360};
    for (Extended limit : limits)
      if (std::fabs(Extended(a) - limit) <= slack) return false;
    return true;
  }
  // The turns where the answer can change, besides the ray itself.
  Extended right() const { return right_; }
  Extended left() const { return left_; }

 private:
  bool in_;
  Extended right_, left_;  // the limits clockwise and anticlockwise of the ray
};

void showB(const wipes::WipeCanvas& canvas, int32_t y, int32_t first, int32_t last) {
  std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y), 3 * size_t(last - first + 1));
}

enum class Walk { ByRuns, PixelByPixel };

HGLOBAL renderBook(const Frame& frame, const Settings& settings, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const int32_t width = canvas.width(), height = canvas.height();
  const std::optional<Book> book = bookFor(settings.origin, width, height);
  // Nothing opens at p = 0, and an unknown viewpoint opens nothing.
  if (frame.p == 0 || !book || width == 0 || height == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const Sectors sectors(*book, settings.reverse != 0, frame.p);
  const Point c = book->c, r = book->r;
  auto showsB = [&](int32_t x, int32_t y) {
    return sectors.showsB(Geometry::AngleBetween(r.x, r.y, x, y, c.x, c.y));
  };
  // The same, first from a quick bearing (the arctangent of the offsets in
  // double precision).  Where that turn lies more than kSlack degrees from
  // every limit the exact turn lies on the same side: both are within 1e-9
  // degrees of the true angle at any picture size (the exact bearing is
  // least precise next to a vertical ray, by about 1e-16 r / |dx| radians).
  // Otherwise the exact turn decides: AngleBetween's own arithmetic from the
  // two bearings.
  constexpr double kSlack = 1e-7;
  const double ray = Geometry::Bearing(r.x, r.y, c.x, c.y);
  auto turnFromRay = [&](double bearing) {
    return bearing >= ray ? bearing - ray : 360 - (ray - bearing);
  };
  auto showsBFromRay = [&](int32_t x, int32_t y) {
    const int32_t dx = x - c.x, dy = y - c.y;
    // Straight up, down, right and left the bearing is exactly 0, 180, 90
    // and 270 (and the centre's 90).
    if (dy == 0) return sectors.showsB(turnFromRay(dx < 0 ? 270 : 90));
    if (dx == 0) return sectors.showsB(turnFromRay(dy < 0 ? 0 : 180));
    double quick = std::atan2(double(dx), -double(dy)) * (180 / double(numeric::kPi));
    if (quick < 0) quick += 360;
    const double a = turnFromRay(quick);
    if (sectors.clearOfLimits(a, kSlack)) return sectors.showsB(a);
    return sectors.showsB(turnFromRay(Geometry::Bearing(x, y, c.x, c.y)));
  };
  // The answer can change where the turn from the ray passes a limit: on
  // the ray itself (where the turn jumps from 360 to 0, and whose line is
  // also the half turn's) and on the two limit lines.  Across the centre's
  // column the turn is continuous (the bearing's jump from 360 to 0 above
  // the centre cancels in the turn), except on the centre's own row, where
  // the bearings are 270 to the left and 90 from the centre on.
  const wipes::BearingLine edges[] = {
      wipes::BearingLine(ray),
      wipes::BearingLine(ray + sectors.right()),
      wipes::BearingLine(ray - sectors.left()),
  };
  const Extended cx = c.x;
  wipes::RowWalk row(width, wipes::RowWalk::kTieMargin);
  for (int32_t y = 0; y < height; ++y) {
    if (walk == Walk::PixelByPixel) {
      for (int32_t x = 0; x < width; ++x)
        if (showsB(x, y)) canvas.out().copyPixel(x, y, canvas.b(), x, y);
      continue;
    }
    const int32_t dy = y - c.y;
    row.clearEdges();
    if (dy == 0) {
      row.addEdge(cx);
    } else {
      for (const wipes::BearingLine& edge : edges)
        if (edge.meetsRows()) row.addEdge(edge.columnAt(cx, dy));
    }
    row.walk([&](int32_t x) { return showsBFromRay(x, y); },
             [&](int32_t first, int32_t last) { showB(canvas, y, first, last); });
  }
  return canvas.finish();
}

}  // namespace

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderBook(frame, settings, Walk::ByRuns);
}

HGLOBAL renderPixelByPixel(const Frame& frame, const Settings& settings) {
  return renderBook(frame, settings, Walk::PixelByPixel);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  static constexpr const char* kWords[] = {
      "Image center)", "Top left)",      "Top center)",  "Top right)",   "Right center)",
      "Bottom right)", "Bottom center)", "Bottom left)", "Left center)",
  };
  plugin::appendToName(state, settings.reverse ? " In (" : " Out (");
  if (settings.origin <= 8) plugin::appendToName(state, kWords[settings.origin]);
}

}  // namespace OpenBookW
