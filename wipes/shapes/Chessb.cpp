// Chessboard+: the picture is cut into WIDTH x HEIGHT squares, and the
// squares of B replace those of A in a checkerboard pattern: first every
// other square (one colour of the board), sweeping across the picture in
// the chosen direction, then the remaining squares, sweeping the same way.
#include "Chessb.h"

#include "Numeric.h"

namespace Chessb {
namespace {

using numeric::Extended;

// Straight: the snake rank k becomes an order number -- the odd ranks (one
// colour, since neighbours on the snake alternate) first, then the even
// ones -- and the square is copied once m / n <= p.
bool straightChosen(int64_t k, int64_t n, double p) {
  const int64_t m = k % 2 == 1 ? (k + 1) / 2 : (n + 1) / 2 + k / 2;
  return Extended(m) / Extended(n) <= Extended(p);
}

// Diagonal: the first pass walks the lines copying the even ones and
// skipping the odd ones, and ends once it has copied `count` squares or
// reached them all; a second pass then copies the odd lines' squares until
// `count` are copied.  So an even line's square is copied when fewer than
// `count` even-line squares come before it, an odd line's square when all
// even-line squares and the odd-line squares before it are fewer.
bool diagonalChosen(const ChessGrid::DiagonalWalk& walk, int64_t count, int64_t c, int64_t r) {
  const ChessGrid::DiagonalWalk::Place at = walk.place(c, r);
  const uint64_t evenBefore = walk.evenBefore(at.line);
  uint64_t rank;
  if (at.line % 2 == 0)
    rank = evenBefore + at.fromFirst;
  else
    rank = walk.evenBefore(walk.lines()) + (walk.before(at.line) - evenBefore) + at.fromFirst;
  return rank < uint64_t(count);
}

}  // namespace

wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return ChessGrid::render(
      frame, settings, [&](int64_t k, int64_t n) { return straightChosen(k, n, frame.p); }, diagonalChosen);
}

}  // namespace Chessb
