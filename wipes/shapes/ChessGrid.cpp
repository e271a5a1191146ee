#include "ChessGrid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Numeric.h"

namespace ChessGrid {
namespace {

using numeric::Extended;
using numeric::Trunc;

// u (u + 1) / 2 for u > 0, else 0: the squares (a, b >= 0) with a + b < u.
uint64_t triangle(int64_t u) {
  if (u <= 0) return 0;
  const uint64_t k = uint64_t(u);
  return k % 2 == 0 ? (k / 2) * (k + 1) : k * ((k + 1) / 2);
}

// The sum of (s - a + 1) over the even s with a <= s < j, a >= 0: the
// squares (a', b >= 0) with a' + b = s - a, summed over the even lines s.
uint64_t evenTriangle(int64_t a, int64_t j) {
  const int64_t first = a + (a & 1);
  if (first >= j) return 0;
  const uint64_t k = uint64_t((j - 1 - first) / 2 + 1);
  return k * uint64_t(first - a + 1) + k * (k - 1);
}

}  // namespace

bool isDirection(int32_t degree) { return degree >= 0 && degree <= 315 && degree % 45 == 0; }
bool isStraight(int32_t degree) { return degree == 0 || degree == 90 || degree == 180 || degree == 270; }

void resetOutOfRange(Settings& settings) {
  const bool inRange = isDirection(settings.degree) && settings.width >= 1 &&
                       settings.width <= kMaxSquares && settings.height >= 1 &&
                       settings.height <= kMaxSquares;
  if (!inRange) settings = {kDefaultDegree, kDefaultSquares, kDefaultSquares};
}

void decorate(plugin::PresentationState& state, const Settings& settings) {
  char text[48];
  std::snprintf(text, sizeof text, " (%d\xB0,%dx%d)", settings.degree, settings.width, settings.height);
  plugin::appendToName(state, text);
}

std::vector<Span> straightSpans(int32_t extent, int64_t count) {
  std::vector<Span> spans;
  if (extent <= 0 || count <= 0) return spans;
  const int64_t size = Trunc(Extended(extent) / Extended(count));
  if (size == 0) {  // only the last square, reaching the edge, holds pixels
    spans.push_back({count - 1, 0, extent});
    return spans;
  }
  // size >= 1 means count <= extent
  for (int64_t c = 0; c < count; ++c)
    spans.push_back({c, int32_t(c * size), c + 1 == count ? extent : int32_t((c + 1) * size)});
  return spans;
}

std::vector<Span> diagonalSpans(int32_t extent, int64_t count) {
  std::vector<Span> spans;
  if (extent <= 0 || count <= 0) return spans;
  // Non-decreasing in c, from 0 (c = 0) to extent (c = count).
  auto start = [&](int64_t c) {
    return std::min<int64_t>(Trunc(Extended(c * extent) / Extended(count)), extent);
  };
  for (int64_t x = 0; x < extent;) {
    // The last square starting at or before x starts at x and ends later.
    int64_t low = 0, high = count - 1;
    while (low < high) {
      const int64_t mid = low + (high - low + 1) / 2;
      if (start(mid) <= x)
        low = mid;
      else
        high = mid - 1;
    }
    const int64_t to = start(low + 1);
    spans.push_back({low, int32_t(x), int32_t(to)});
    x = to;
  }
  return spans;
}

int64_t snakeRank(int32_t degree, int64_t col, int64_t row, int64_t cols, int64_t rows) {
  const int64_t n = cols * rows;
  auto byRows = [&] { return (row - 1) * cols + (row % 2 == 1 ? col : cols - col + 1); };
  auto byColumns = [&] { return (col - 1) * rows + (col % 2 == 1 ? row : rows - row + 1); };
  switch (degree) {
    case 270: return byRows();
    case 90: return n - byRows() + 1;
    case 0: return byColumns();
    case 180: return n - byColumns() + 1;
    default: return 0;
  }
}

DiagonalWalk::DiagonalWalk(int32_t degree, int64_t cols, int64_t rows)
    : degree_(degree), cols_(cols), rows_(rows) {}

// The corners: 45 bottom-left, 135 bottom-right, 225 top-right, 315 top-left.
DiagonalWalk::Place DiagonalWalk::place(int64_t c, int64_t r) const {
  const bool fromRight = degree_ == 135 || degree_ == 225;
  const bool fromBottom = degree_ == 45 || degree_ == 135;
  const int64_t u = fromRight ? cols_ - 1 - c : c;
  const int64_t v = fromBottom ? rows_ - 1 - r : r;
  const int64_t line = u + v;
  const int64_t first = std::max<int64_t>(0, line - (rows_ - 1));
  const int64_t last = std::min<int64_t>(line, cols_ - 1);
  return {uint64_t(line), uint64_t(u - first), uint64_t(last - u)};
}

// Inclusion and exclusion over the unbounded quarter plane: the squares
// beyond the last column, beyond the last row, and beyond both.  The terms
// may exceed 64 bits on their own near the largest grids; the sum does not,
// and unsigned arithmetic keeps it exact.
uint64_t DiagonalWalk::before(uint64_t line) const {
  const int64_t j = int64_t(line);
  return triangle(j) - triangle(j - cols_) - triangle(j - rows_) + triangle(j - cols_ - rows_);
}

uint64_t DiagonalWalk::evenBefore(uint64_t line) const {
  const int64_t j = int64_t(line);
  return evenTriangle(0, j) - evenTriangle(cols_, j) - evenTriangle(rows_, j) +
         evenTriangle(cols_ + rows_, j);
}

int64_t diagonalCount(int64_t n, double p) {
  // The constant is an extended one, like every product here.
  const Extended count = Extended(n) * Extended(p) + 0.05L;
  if (count >= Extended(n)) return n;
  return count > 0 ? Trunc(count) : 0;
}

void copySquare(const wipes::WipeCanvas& canvas, const Span& column, const Span& row) {
  const size_t bytes = 3 * size_t(column.to - column.from);
  for (int32_t y = row.from; y < row.to; ++y)
    std::memcpy(canvas.out().at(column.from, y), canvas.b().at(column.from, y), bytes);
}

}  // namespace ChessGrid
