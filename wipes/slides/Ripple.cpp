// Ripple in and Ripple out move picture content towards or away from the
// centre lines while reading the very picture they write, so that shifted
// bands repeat across the frame like ripples.  Ripple in: outside a
// shrinking central rectangle B shows, inside it every pixel copies the
// output pixel a little farther from the centre lines.  Ripple out: a cross
// of B grows from the centre lines, and in the four corner regions every
// pixel copies the output pixel a little nearer to them.  No settings.
//
// The copying of rows already written in the same frame is the effect, not
// an accident: the row orders below are what make the bands repeat.
#include "Ripple.h"

#include "Numeric.h"
#include "ShiftRows.h"

namespace Ripple {
namespace {

using numeric::Extended;
using numeric::Trunc;
using ShiftRows::Take;
using wipes::Frame;

// The half extents of a W x H picture, real (hxe) and truncated (hx).
struct Halves {
  Extended hxe, hye;
  int64_t hx, hy;
  Halves(int32_t w, int32_t h)
      : hxe(Extended(w - 1) / 2), hye(Extended(h - 1) / 2), hx(Trunc(hxe)), hy(Trunc(hye)) {}
};

// q = 1 - p.  The rectangle's upper bounds are one less than its lower
// bounds' mirror.  Rows run from the top down to the middle row, then from
// the bottom up to the middle row again; each inside pixel reads the pixel
// sx, sy farther out -- a row already written in this pass.
void rippleIn(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Extended q = 1 - p;
  const Halves half(w, h);
  const int64_t sx = half.hx - Trunc(half.hxe * q), sy = half.hy - Trunc(half.hye * q);
  const Extended mx = Extended(w) / 2, my = Extended(h) / 2;
  const ShiftRows::ColumnPlan plan(
      w,
      [&](int32_t x) { return mx - mx * q < x && x < mx * q + mx - 1 ? Take::Shifted : Take::OwnB; },
      [&](int32_t x) { return x <= half.hxe ? x - sx : x + sx; });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::Output);
  auto row = [&](int32_t y) {
    if (my - my * q < y && y < my * q + my - 1)
      paint.columns(y, y <= half.hye ? y - sy : y + sy);
    else
      paint.ownB(y);
  };
  for (int64_t y = 0; y <= half.hy; ++y) row(int32_t(y));
  for (int64_t y = h - 1; y >= half.hy; --y) row(int32_t(y));
}

// Outside the cross (real bounds) each pixel reads the pixel tx, ty nearer
// the centre lines.  Rows run from the middle row up to the top, then from
// the middle row again down to the bottom, so the source rows are mostly
// written already.
void rippleOut(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Halves half(w, h);
  const int64_t tx = Trunc(Extended(w - 1) * p / 2), ty = Trunc(Extended(h - 1) * p / 2);
  const Extended mx = Extended(w) / 2, my = Extended(h) / 2;
  const ShiftRows::ColumnPlan plan(
      w, [&](int32_t x) { return mx - mx * p < x && x < mx * p + mx ? Take::OwnB : Take::Shifted; },
      [&](int32_t x) { return x <= half.hxe ? x + tx : x - tx; });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::Output);
  auto row = [&](int32_t y) {
    if (my - my * p < y && y < my * p + my)
      paint.ownB(y);
    else
      paint.columns(y, y <= half.hye ? y + ty : y - ty);
  };
  for (int64_t y = half.hy; y >= 0; --y) row(int32_t(y));
  for (int64_t y = half.hy; y < h; ++y) row(int32_t(y));
}

template <Way Kind>
HGLOBAL renderWay(const Frame& frame) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  // Only p = 0 stands still.  Negative progress (a run of length 0) draws;
  // a source outside the picture then leaves its pixel as it is.
  if (frame.p == 0 || canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  if constexpr (Kind == Way::In)
    rippleIn(canvas, frame.p);
  else
    rippleOut(canvas, frame.p);
  return canvas.finish();
}

}  // namespace

HGLOBAL render(Way way, const Frame& frame) {
  return way == Way::In ? renderWay<Way::In>(frame) : renderWay<Way::Out>(frame);
}

}  // namespace Ripple
