// Swap: the two pictures change places like two cards.  In the first half
// A, in front, slides in the chosen direction while B behind it slides the
// opposite way, until each is half a picture off its place; in the second
// half B, now in front, slides back into place and A behind it slides back
// as well.  The boundary is the edge of the picture in front.
#include "Swap.h"

#include <cstring>

#include "Numeric.h"
#include "core/Decoration.h"

namespace Swap {
namespace {

using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;

bool isDirection(int32_t degree) { return degree == 0 || degree == 90 || degree == 180 || degree == 270; }

// One frame along the motion, positions t = 0 .. Sm (rows for 90 and 270,
// columns for 0 and 180): a band of positions [from, to) shows picture A at
// t + shift, the rest of them picture B at t + shift.
struct Band {
  int64_t from, to, shift;
  bool empty() const { return from >= to; }
  // Every source position lies in 0 .. Sm.
  bool readsInside(int64_t sm) const { return empty() || (from + shift >= 0 && to - 1 + shift <= sm); }
};
struct Layout {
  Band a, b;
};

// A leaves towards t = 0 (degree 90 or 180), f = 1 - p, T = Sm f: A before
// the boundary, B from it on.
Layout towardsStart(int64_t sm, double p) {
  const Extended f = 1 - Extended(p);
  const int64_t t = numeric::remaining(sm, p);
  if (f >= 0.5)  // first half: A has moved Sm - T, B half a picture minus its way back
    return {{0, t, sm - t}, {t, sm + 1, -Trunc(sm * Extended(0.5)) + Trunc(sm * (f - Extended(0.5)))}};
  return {{0, t, t}, {t, sm + 1, -t}};
}

// A leaves towards t = Sm (degree 270 or 0), T = Sm p: B before the
// boundary, A from it on.
Layout towardsEnd(int64_t sm, double p) {
  const int64_t t = numeric::travelled(sm, p);
  if (p < 0.5) return {{t, sm + 1, -t}, {0, t, t}};
  return {{t, sm + 1, -Trunc(sm * Extended(0.5)) + Trunc(sm * (p - Extended(0.5)))}, {0, t, sm - t}};
}

// Moves the A band within the output (which starts as A) and then copies the
// B band.  In the order the positions are written -- increasing when A's
// sources lie ahead (shift >= 0), decreasing when they lie behind -- every
// A source is read before it is overwritten, so the band equals picture A
// read unchanged: a memmove of the whole band.
void swapRows(const wipes::WipeCanvas& canvas, const Layout& layout) {
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const size_t bytes = 3 * size_t(canvas.width());
  const Band& a = layout.a;
  if (a.shift >= 0) {
    for (int64_t t = a.from; t < a.to; ++t) std::memmove(out.row(int32_t(t)), out.row(int32_t(t + a.shift)), bytes);
  } else {
    for (int64_t t = a.to - 1; t >= a.from; --t) std::memmove(out.row(int32_t(t)), out.row(int32_t(t + a.shift)), bytes);
  }
  const Band& bb = layout.b;
  for (int64_t t = bb.from; t < bb.to; ++t) std::memcpy(out.row(int32_t(t)), b.row(int32_t(t + bb.shift)), bytes);
}

void swapColumns(const wipes::WipeCanvas& canvas, const Layout& layout) {
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const Band &a = layout.a, &bb = layout.b;
  for (int32_t y = 0; y < canvas.height(); ++y) {
    if (!a.empty())
      std::memmove(out.at(int32_t(a.from), y), out.at(int32_t(a.from + a.shift), y), 3 * size_t(a.to - a.from));
    if (!bb.empty())
      std::memcpy(out.at(int32_t(bb.from), y), b.at(int32_t(bb.from + bb.shift), y), 3 * size_t(bb.to - bb.from));
  }
}

}  // namespace

HGLOBAL render(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const int32_t degree = settings.degree;
  if (!(frame.p > 0) || !isDirection(degree) || canvas.width() == 0 || canvas.height() == 0)
    return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  const bool vertical = degree == 90 || degree == 270;
  const int64_t sm = (vertical ? canvas.height() : canvas.width()) - 1;
  // The export's progress never exceeds 1.
  const double p = frame.p < 1 ? frame.p : 1.0;
  const Layout layout = degree == 90 || degree == 180 ? towardsStart(sm, p) : towardsEnd(sm, p);
  if (!layout.a.readsInside(sm) || !layout.b.readsInside(sm)) return nullptr;
  if (vertical)
    swapRows(canvas, layout);
  else
    swapColumns(canvas, layout);
  return canvas.finish();
}

void resetOutOfRange(Settings& settings) {
  if (!isDirection(settings.degree)) settings.degree = 0;
}

bool Unit::saveLine(const Settings& settings, int32_t line, char* buffer) {
  plugin::saveSettingLine(kSettings, &settings, 0, buffer);
  return line == 0;
}

bool Unit::loadLine(Settings& settings, int32_t line, char* text) {
  return line == 0 && plugin::loadSettingLine(kSettings, &settings, 0, text);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  wipes::appendDegree(state, settings.degree);
}

}  // namespace Swap
