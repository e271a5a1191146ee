// Snake Wipe+: the picture is cut into WIDTH x HEIGHT squares, and the
// squares of B replace those of A one after another along a snake: row by
// row or column by column in alternating directions for the straight
// directions, diagonal by diagonal in alternating directions for the
// diagonal ones.
#include "SnakeW.h"

#include "Numeric.h"

namespace SnakeW {
namespace {

using numeric::Extended;

// Straight: squares strictly in snake order, copied once k / n <= p.
bool straightChosen(int64_t k, int64_t n, double p) { return Extended(k) / Extended(n) <= Extended(p); }

// Diagonal: the lines are walked in order, even lines backwards (from
// their far end), odd lines forwards, and the walk stops once `count`
// squares are copied.
bool diagonalChosen(const ChessGrid::DiagonalWalk& walk, int64_t count, int64_t c, int64_t r) {
  const ChessGrid::DiagonalWalk::Place at = walk.place(c, r);
  const uint64_t rank = walk.before(at.line) + (at.line % 2 == 0 ? at.toLast : at.fromFirst);
  return rank < uint64_t(count);
}

}  // namespace

wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return ChessGrid::render(
      frame, settings, [&](int64_t k, int64_t n) { return straightChosen(k, n, frame.p); }, diagonalChosen);
}

}  // namespace SnakeW
