// Cross Slide Out and Cross Slide In: the picture is cut into four quadrants
// along a cross through its centre, and the quadrants move diagonally.
// Cross Slide Out moves A's quadrants away from the centre while a cross of
// B, standing still, widens in the gap; Cross Slide In brings B's quadrants
// in from the corners over A, whose cross narrows to nothing.  No settings.
#include "CrossSlide.h"

#include "Numeric.h"
#include "ShiftRows.h"

namespace CrossSlide {
namespace {

using numeric::Extended;
using numeric::Trunc;
using ShiftRows::Take;
using wipes::Frame;

// The quadrant geometry of a W x H picture for a time t: every pixel's
// source lies sx columns and sy rows nearer the centre lines.
struct Quadrants {
  int32_t width, height;
  int64_t sx, sy;
  Quadrants(int32_t w, int32_t h, Extended t)
      : width(w), height(h), sx(Trunc(Extended(w - 1) * t / 2)), sy(Trunc(Extended(h - 1) * t / 2)) {}
  // Left and top halves include the centre column and row when W or H is odd.
  bool leftHalf(int32_t x) const { return Extended(x) <= Extended(width - 1) / 2; }
  bool topHalf(int32_t y) const { return Extended(y) <= Extended(height - 1) / 2; }
  int64_t fromColumn(int32_t x) const { return leftHalf(x) ? x + sx : x - sx; }
  int64_t fromRow(int32_t y) const { return topHalf(y) ? y + sy : y - sy; }
};

// A's quadrants move out by p.  The cross of B is bounded by real values
// across x and by truncated ones across y.  Pixels outside it copy the
// output's own pixel nearer the centre, in place: first the top rows down to
// the middle row, then the bottom rows up to the middle row again, so that
// each pass reads rows it has not written yet -- except on the middle row's
// second visit and in frames with sy = 0, which read what is already there.
void slideOut(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Quadrants q(w, h, p);
  const Extended cx = Extended(w) / 2, cy = Extended(h) / 2;
  const int64_t top = Trunc(cy - cy * p), bottom = Trunc(cy * p + cy);
  const ShiftRows::ColumnPlan plan(
      w,
      [&](int32_t x) {
        const bool inCross = cx - cx * p < x && x < cx * p + cx;
        return inCross ? Take::OwnB : Take::Shifted;
      },
      [&](int32_t x) { return q.fromColumn(x); });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::Output);
  auto row = [&](int32_t y) {
    if (top < y && y < bottom)
      paint.ownB(y);
    else
      paint.columns(y, q.fromRow(y));
  };
  const int32_t middle = int32_t(Trunc(Extended(h - 1) / 2));
  for (int32_t y = 0; y <= middle; ++y) row(y);
  for (int32_t y = h - 1; y >= middle; --y) row(y);
}

// B's quadrants move in, t = 1 - p.  A keeps its cross (real bounds both
// ways); every other pixel shows B's pixel nearer the centre.  Only B is
// read, so the rows are independent.
void slideIn(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Extended t = 1 - p;
  const Quadrants q(w, h, t);
  const Extended cx = Extended(w) / 2, cy = Extended(h) / 2;
  const ShiftRows::ColumnPlan plan(
      w,
      [&](int32_t x) {
        const bool inCross = cx - cx * t < x && x < cx * t + cx;
        return inCross ? Take::Keep : Take::Shifted;
      },
      [&](int32_t x) { return q.fromColumn(x); });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::B);
  for (int32_t y = 0; y < h; ++y) {
    const bool inCross = cy - cy * t < y && y < cy * t + cy;
    if (!inCross) paint.columns(y, q.fromRow(y));
  }
}

template <Way Kind>
HGLOBAL renderWay(const Frame& frame) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  // Only p = 0 stands still: a run of length 0 gives negative progress,
  // which draws (with every source outside the picture left as it is).
  if (frame.p == 0 || canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  if constexpr (Kind == Way::Out)
    slideOut(canvas, frame.p);
  else
    slideIn(canvas, frame.p);
  return canvas.finish();
}

}  // namespace

HGLOBAL render(Way way, const Frame& frame) {
  return way == Way::Out ? renderWay<Way::Out>(frame) : renderWay<Way::In>(frame);
}

}  // namespace CrossSlide
