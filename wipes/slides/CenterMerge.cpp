// Center Merge In and Center Merge Out: the picture is split along its two
// centre lines into four quarters.  Center Merge In slides A's quarters
// towards the centre lines, where they vanish, inside a central rectangle
// that shrinks to nothing while B fills everything around it; Center Merge
// Out brings B's quarters out of the centre lines inside a growing
// rectangle over A.  No settings.
#include "CenterMerge.h"

#include "Numeric.h"
#include "ShiftRows.h"

namespace CenterMerge {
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

// A's quarters merge into the centre lines, q = 1 - p.  Inside the
// rectangle (bounds truncated) a pixel copies the output's own pixel
// farther from the centre lines, in place; outside it shows B.  Rows run
// from the middle row up to the top, then from below the middle down to the
// bottom, so each source row is still unwritten -- except where sy = 0,
// where a row reads itself (pixels left of the one being written included).
void mergeIn(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Extended q = 1 - p;
  const Halves half(w, h);
  const int64_t sx = half.hx - Trunc(half.hxe * q), sy = half.hy - Trunc(half.hye * q);
  const Extended mx = Extended(w) / 2, my = Extended(h) / 2;
  const int64_t left = Trunc(mx - mx * q), right = Trunc(mx * q + mx);
  const int64_t top = Trunc(my - my * q), bottom = Trunc(my * q + my);
  const ShiftRows::ColumnPlan plan(
      w, [&](int32_t x) { return left < x && x < right ? Take::Shifted : Take::OwnB; },
      [&](int32_t x) { return x > half.hx ? x + sx : x - sx; });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::Output);
  auto row = [&](int32_t y) {
    if (top < y && y < bottom)
      paint.columns(y, y > half.hy ? y + sy : y - sy);
    else
      paint.ownB(y);
  };
  for (int64_t y = half.hy; y >= 0; --y) row(int32_t(y));
  for (int64_t y = half.hy + 1; y < h; ++y) row(int32_t(y));
}

// B's quarters emerge, inside a rectangle with real bounds: a pixel there
// shows B's pixel nearer the centre lines; A stays everywhere else.
void mergeOut(const wipes::WipeCanvas& canvas, Extended p) {
  const int32_t w = canvas.width(), h = canvas.height();
  const Halves half(w, h);
  const int64_t sx = half.hx - Trunc(half.hxe * p), sy = half.hy - Trunc(half.hye * p);
  const Extended mx = Extended(w) / 2, my = Extended(h) / 2;
  const ShiftRows::ColumnPlan plan(
      w, [&](int32_t x) { return mx - mx * p < x && x < mx * p + mx ? Take::Shifted : Take::Keep; },
      [&](int32_t x) { return x <= half.hxe ? x - sx : x + sx; });
  const ShiftRows::RowPainter paint(canvas, plan, ShiftRows::Source::B);
  for (int32_t y = 0; y < h; ++y)
    if (my - my * p < y && y < my * p + my) paint.columns(y, y <= half.hye ? y - sy : y + sy);
}

template <Way Kind>
HGLOBAL renderWay(const Frame& frame) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  // Only p = 0 stands still; negative progress (a run of length 0) draws,
  // leaving pixels whose source lies outside the picture as they are.
  if (frame.p == 0 || canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  if constexpr (Kind == Way::In)
    mergeIn(canvas, frame.p);
  else
    mergeOut(canvas, frame.p);
  return canvas.finish();
}

}  // namespace

HGLOBAL render(Way way, const Frame& frame) {
  return way == Way::In ? renderWay<Way::In>(frame) : renderWay<Way::Out>(frame);
}

}  // namespace CenterMerge
