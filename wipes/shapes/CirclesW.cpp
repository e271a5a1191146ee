// Circles Wipe: the picture is divided into a grid of equal cells, and in
// every cell at once a circle about the cell's centre grows (B within it) or
// shrinks (A within it), until at the end it reaches or leaves the cell's
// corners.  The last cell of a row and the last row of cells take what is
// left of the picture.
#include "CirclesW.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "Numeric.h"

namespace CirclesW {
namespace {

using numeric::Extended;
using numeric::Trunc32;
using wipes::Frame;

// One extent of the grid, across or down: where each cell starts and how
// long it is.  Cells are `size` long while they start no further than
// extent - size, except that a cell leaving less than room for another
// reaches the end of the extent.  Walking the cells row by row from the
// top, left to right, while a row of cells still fits, lays out the same
// spans across every row: the grid is the spans across times the spans
// down, and with a size of at least 1 it covers the picture exactly once.
struct Span {
  int32_t start, length;
};

std::vector<Span> spansOf(int32_t extent, int32_t size) {
  std::vector<Span> spans;
  for (int32_t start = 0; start <= extent - size; start += size)
    spans.push_back({start, start + 2 * size > extent ? extent - start : size});
  return spans;
}

// The circle of one cell: pixel (i, j) of the cell (counted from its top
// left corner) lies at the distance D from the cell's centre (w / 2, h / 2),
// and R is p (wiping in, 1 - p) times the cell's half diagonal.  All in
// extended precision; D grows with |i - w / 2| (the squares and their sum
// are exact, and the square root never decreases), which is what lets a row
// be decided at its two ends.
class Circle {
 public:
  Circle(int32_t w, int32_t h, Extended p, bool wipeIn)
      : halfW_(Extended(w) / 2), halfH_(Extended(h) / 2), wipeIn_(wipeIn) {
    const Extended q = wipeIn ? 1 - p : p;
    const Extended rx = halfW_ * q, ry = halfH_ * q;
    radius_ = std::sqrt(rx * rx + ry * ry);
  }

  Extended distance(int32_t i, int32_t j) const {
    const Extended dx = i - halfW_, dy = j - halfH_;
    return std::sqrt(dx * dx + dy * dy);
  }
  // Pixel (i, j) shows B wiping out where D <= R, wiping in where D >= R.
  // The circle holds the pixels D <= R wiping out, D < R wiping in: B
  // within the held run, or B outside it.
  bool holds(int32_t i, int32_t j) const {
    return wipeIn_ ? distance(i, j) < radius_ : distance(i, j) <= radius_;
  }

  // The columns first..last of row j that the circle holds, if any.  They
  // lie about column w / 2 (the smallest |i - w / 2|); both ends are found
  // from the circle's own equation and then settled by the pixel test.
  std::optional<std::pair<int32_t, int32_t>> heldRun(int32_t j, int32_t w) const {
    const int32_t centre = w / 2;
    if (!holds(centre, j)) return std::nullopt;
    const Extended dy = j - halfH_, reach2 = radius_ * radius_ - dy * dy;
    const Extended reach = reach2 > 0 ? std::sqrt(reach2) : 0;
    int32_t first = Trunc32(std::clamp<Extended>(std::ceil(halfW_ - reach), 0, centre));
    while (first > 0 && holds(first - 1, j)) --first;
    while (!holds(first, j)) ++first;  // stops at the centre at the latest
    int32_t last = Trunc32(std::clamp<Extended>(std::floor(halfW_ + reach), centre, w - 1));
    while (last < w - 1 && holds(last + 1, j)) ++last;
    while (!holds(last, j)) --last;
    return std::pair{first, last};
  }

 private:
  Extended halfW_, halfH_, radius_;
  bool wipeIn_;
};

void showB(const wipes::WipeCanvas& canvas, int32_t y, int32_t first, int32_t last) {
  if (last >= first)
    std::memcpy(canvas.out().at(first, y), canvas.b().at(first, y), 3 * size_t(last - first + 1));
}

// One row of cells, pixel row by pixel row: wiping out, B over the held
// run of each cell; wiping in, B on both sides of it (the whole row of the
// cell when the circle holds none of it).  Cells of one width share their
// runs: all but the last of a row are alike.
void drawRowOfCells(const wipes::WipeCanvas& canvas, const std::vector<Span>& across,
                    const Span& down, Extended p, bool wipeIn) {
  using Run = std::optional<std::pair<int32_t, int32_t>>;
  for (int32_t j = 0; j < down.length; ++j) {
    const int32_t y = down.start + j;
    int32_t runWidth = 0;
    Run run;
    for (const Span& cell : across) {
      if (cell.length != runWidth) {
        runWidth = cell.length;
        run = Circle(cell.length, down.length, p, wipeIn).heldRun(j, cell.length);
      }
      const int32_t x0 = cell.start, x1 = cell.start + cell.length - 1;
      if (!wipeIn) {
        if (run) showB(canvas, y, x0 + run->first, x0 + run->second);
      } else if (!run) {
        showB(canvas, y, x0, x1);
      } else {
        showB(canvas, y, x0, x0 + run->first - 1);
        showB(canvas, y, x0 + run->second + 1, x1);
      }
    }
  }
}

}  // namespace

void resetOutOfRange(Settings& settings) {
  if (settings.circles < 1 || settings.circles > kMostCircles) {
    settings.circles = kDefaultCircles;
    settings.reverse = 0;
  }
}

// The product is formed in 64 bits: a count loaded from a settings line can
// be too large for its square to fit in 32.
void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  char text[40];
  std::snprintf(text, sizeof text, "%s (%lld)", settings.reverse ? " In" : " Out",
                static_cast<long long>(int64_t(settings.circles) * settings.circles));
  plugin::appendToName(state, text);
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const int32_t width = canvas.width(), height = canvas.height();
  // Only p = 0 leaves A alone: a negative p (a run of length 0) grows the
  // circles by its magnitude.  A progress that is no number draws nothing.
  if (frame.p == 0 || std::isnan(frame.p) || width == 0 || height == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  // A grid needs cells of at least one pixel: a count below 1 is taken as
  // 1, one beyond the shorter side as that side.
  const int32_t circles = std::clamp(settings.circles, 1, std::min(width, height));
  const int32_t cw = Trunc32(Extended(width) / circles);
  const int32_t ch = Trunc32(Extended(height) / circles);
  const std::vector<Span> across = spansOf(width, cw);
  for (const Span& down : spansOf(height, ch))
    drawRowOfCells(canvas, across, down, frame.p, settings.reverse != 0);
  return canvas.finish();
}

}  // namespace CirclesW
