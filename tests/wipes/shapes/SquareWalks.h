// The square effects written out plainly for tests: the squares' pixel
// rectangles by their formulas, the snake numbered by walking it, and the
// diagonal passes walked position by position with their early stops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Numeric.h"
#include "SameAsImage.h"

namespace testsupport {

using Square = std::pair<int64_t, int64_t>;  // (column, row), 0-based

// The snake rank 1..n of every square of a straight degree, by walking it.
inline std::vector<std::vector<int64_t>> snakeRanks(int32_t degree, int64_t cols, int64_t rows) {
  std::vector<std::vector<int64_t>> rank(static_cast<size_t>(cols), std::vector<int64_t>(static_cast<size_t>(rows)));
  int64_t k = 0;
  if (degree == 270 || degree == 90) {
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t i = 0; i < cols; ++i) rank[size_t(r % 2 == 0 ? i : cols - 1 - i)][size_t(r)] = ++k;
  } else {
    for (int64_t c = 0; c < cols; ++c)
      for (int64_t i = 0; i < rows; ++i) rank[size_t(c)][size_t(c % 2 == 0 ? i : rows - 1 - i)] = ++k;
  }
  if (degree == 90 || degree == 180)
    for (auto& column : rank)
      for (int64_t& value : column) value = cols * rows - value + 1;
  return rank;
}

struct Corner {
  int64_t c0, r0, dc, dr;
};
inline Corner cornerOf(int32_t degree, int64_t cols, int64_t rows) {
  switch (degree) {
    case 45: return {0, rows - 1, 1, 1};
    case 135: return {cols - 1, rows - 1, -1, 1};
    case 225: return {cols - 1, 0, -1, -1};
    default: return {0, 0, 1, -1};  // 315
  }
}

inline int64_t countOf(int64_t n, double p) {
  return numeric::Trunc(numeric::Extended(n) * p + 0.05L);
}

// Chessboard+'s two passes over the diagonal lines.
inline std::set<Square> chessboardDiagonal(int32_t degree, int64_t cols, int64_t rows, double p) {
  const Corner k = cornerOf(degree, cols, rows);
  const int64_t n = cols * rows, count = countOf(n, p), steps = std::max(cols, rows);
  std::set<Square> copied;
  auto pass = [&](int64_t copyParity) {
    int64_t reached = 0;
    if (int64_t(copied.size()) >= count) return;
    for (int64_t j = 0;; ++j)
      for (int64_t i = 0; i <= steps; ++i) {
        const int64_t c = k.c0 + i * k.dc, r = k.r0 - j * k.dr + i * k.dr;
        if (c < 0 || c >= cols || r < 0 || r >= rows) continue;
        ++reached;
        if (j % 2 == copyParity) copied.insert({c, r});
        if (reached == n || int64_t(copied.size()) >= count) return;
      }
  };
  pass(0);
  if (int64_t(copied.size()) < count) pass(1);
  return copied;
}

// Snake Wipe+'s walk: even lines backwards, odd lines forwards.
inline std::set<Square> snakeDiagonal(int32_t degree, int64_t cols, int64_t rows, double p) {
  const Corner k = cornerOf(degree, cols, rows);
  const int64_t count = countOf(cols * rows, p), steps = std::max(cols, rows);
  std::set<Square> copied;
  for (int64_t j = 0; j < cols + rows; ++j)
    for (int64_t s = 0; s <= steps; ++s) {
      const int64_t i = j % 2 == 0 ? steps - s : s;
      const int64_t c = k.c0 + i * k.dc, r = k.r0 - j * k.dr + i * k.dr;
      if (c < 0 || c >= cols || r < 0 || r >= rows) continue;
      if (int64_t(copied.size()) >= count) return copied;
      copied.insert({c, r});
    }
  return copied;
}

// Pixel columns [from, to) of square c.  Straight: Trunc(W / count) wide
// from (c) * that, the last reaching the edge; diagonal: from products.
inline std::pair<int64_t, int64_t> straightRange(int64_t c, int64_t extent, int64_t count) {
  const int64_t size = numeric::Trunc(numeric::Extended(extent) / count);
  return {c * size, c == count - 1 ? extent : (c + 1) * size};
}
inline std::pair<int64_t, int64_t> diagonalRange(int64_t c, int64_t extent, int64_t count) {
  auto at = [&](int64_t i) { return numeric::Trunc(numeric::Extended(i * extent) / count); };
  return {at(c), std::min(at(c + 1), extent)};
}

// A over the whole picture, with B in the given squares.
inline Image paintSquares(const std::set<Square>& squares, bool straight, int32_t w, int32_t h,
                         int64_t cols, int64_t rows) {
  Image out = provenanceImage('A', w, h);
  for (auto [c, r] : squares) {
    auto [x0, x1] = straight ? straightRange(c, w, cols) : diagonalRange(c, w, cols);
    auto [y0, y1] = straight ? straightRange(r, h, rows) : diagonalRange(r, h, rows);
    for (int64_t y = y0; y < y1; ++y)
      for (int64_t x = x0; x < x1; ++x) out[size_t(y)][size_t(x)] = provenance('B', int32_t(x), int32_t(y));
  }
  return out;
}

}  // namespace testsupport
