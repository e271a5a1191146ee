/*
 * Implements the helpers the curtain effects share: degree to axis, whole-line copies, dialog
 * reset, naming, curtain positions, and the common render. Render makes the copy of A, returns it
 * untouched when nothing moves, and only then attaches B before handing the lines and positions to
 * the effect's draw function.
 */
#include "Curtains.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Numeric.h"

namespace Curtains {

using numeric::Extended;
using numeric::Trunc32;

std::optional<Axis> axisOf(int32_t degree) {
  if (degree == 0) return Axis::Columns;
  if (degree == 90) return Axis::Rows;
  return std::nullopt;
}

void Lines::copy(const DibLib::Dib24View& target, int32_t to, const DibLib::Dib24View& source,
                 int32_t from, int32_t n) const {
  if (n <= 0) return;
  if (axis == Axis::Columns) {
    // Within a row the columns are contiguous: one memmove per row.
    for (int32_t y = 0; y < height; ++y)
      std::memmove(target.at(to, y), source.at(from, y), 3 * size_t(n));
    return;
  }
  const size_t bytes = 3 * size_t(width);
  // When shifting towards higher rows, copying from the last row back keeps each source row
  // unread-over: from=0, to=1, n=2 writes row 2 from row 1, then row 1 from row 0.
  if (to > from) {
    for (int32_t i = n - 1; i >= 0; --i) std::memmove(target.row(to + i), source.row(from + i), bytes);
  } else {
    for (int32_t i = 0; i < n; ++i) std::memmove(target.row(to + i), source.row(from + i), bytes);
  }
}

void resetOutOfRange(Settings& settings) {
  if (!axisOf(settings.degree)) {
    settings.degree = 0;
    settings.in = 0;
  }
}

void decorate(plugin::PresentationState& state, const Settings& settings) {
  plugin::appendToName(state, settings.in ? " In (" : " Out (");
  plugin::appendToName(state, settings.degree == 0 ? "Hor.)" : "Ver.)");
}

// Example: lines=5, p=0.5 gives half=2, middle=2, travelled=1, left=1.
Travel::Travel(int32_t lines, double progress) {
  const Extended half = Extended(lines - 1) / 2, p = progress;
  middle = Trunc32(half);
  travelled = Trunc32(half * p);
  left = Trunc32((1 - p) * half);
}

HGLOBAL render(const wipes::Frame& frame, const Settings& settings, Draw draw) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const std::optional<Axis> axis = axisOf(settings.degree);
  // A p that is zero, negative or NaN, an unknown degree or an empty picture returns the copy of A
  // without reading B.
  if (!(frame.p > 0) || !axis || canvas.width() == 0 || canvas.height() == 0)
    return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  const Lines lines{*axis, canvas.width(), canvas.height()};
  // The export's progress never exceeds 1; k and m stay within 0..M for p in (0, 1].
  draw(canvas, lines, Travel(lines.count(), std::min(frame.p, 1.0)), settings.in != 0);
  return canvas.finish();
}

}  // namespace Curtains
