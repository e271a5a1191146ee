// Bands slide: the band test splits the lines across the motion into odd
// and even bands (line 0 is even with two bands or more), and the two sets
// slide in opposite directions.  A line is a column for degree 90 and 270
// (motion along y) and a row for 0 and 180 (motion along x).
#include "BandsSlide.h"

#include <algorithm>

#include "LineMoves.h"
#include "Numeric.h"
#include "core/Geometry.h"

namespace BandsSlide {
namespace {

using LineMoves::Mode;
using LineMoves::Move;
using LineMoves::Toward;
using numeric::Extended;
using numeric::Trunc;

bool isAxis(int32_t degree) {
  return degree == 0 || degree == 90 || degree == 180 || degree == 270;
}

// The way the odd bands move; the even bands move the other way.
Toward oddToward(int32_t degree) {
  return degree == 90 || degree == 180 ? Toward::Start : Toward::End;
}

// A band set moving with time u along lines of last position m: toward the
// end its seam is G(u) = Trunc(u m), toward the start R(u) = Trunc((1 - u) m).
Move partMove(int32_t degree, bool reverse, Toward toward, double u, int32_t m) {
  const Extended travelled = toward == Toward::End ? Extended(u) * m : (1 - Extended(u)) * m;
  const int32_t seam = int32_t(numeric::clampTo<int64_t>(Trunc(travelled), 0, m));
  const bool push = degree == 180 || degree == 270;  // REVERSE is not read there
  const Mode mode = push ? Mode::Push : (reverse ? Mode::SlideIn : Mode::SlideOut);
  return {mode, toward, seam, true};
}

Toward opposite(Toward toward) { return toward == Toward::Start ? Toward::End : Toward::Start; }

}  // namespace

HGLOBAL render(const wipes::Frame& frame, int32_t degree, bool reverse, int32_t bands,
               Timing timing, Walk walk) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  if (!(frame.p > 0) || !isAxis(degree) || canvas.width() == 0 || canvas.height() == 0)
    return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  // The export's progress never exceeds 1.
  const double p = std::min(frame.p, 1.0);
  const bool rowsAreLines = degree == 0 || degree == 180;
  const int32_t lines = rowsAreLines ? canvas.height() : canvas.width();
  const int32_t m = (rowsAreLines ? canvas.width() : canvas.height()) - 1;
  const Toward odd = oddToward(degree), even = opposite(odd);

  std::optional<Move> oddMove, evenMove;
  if (timing == Timing::Together || bands <= 1) {
    oddMove = partMove(degree, reverse, odd, p, m);
    evenMove = partMove(degree, reverse, even, p, m);
  } else if (p < 0.5) {
    oddMove = partMove(degree, reverse, odd, 2 * p, m);  // the even bands keep A
  } else {
    oddMove = Move{Mode::Wipe, Toward::Start, 0, true};  // the odd bands are all B
    evenMove = partMove(degree, reverse, even, (p - 0.5) * 2, m);
  }

  // The band test is a function of the line alone: asked once per line.
  LineMoves::LineMoveList moves(size_t(lines), std::nullopt);
  for (int32_t i = 0; i < lines; ++i)
    moves[i] = Geometry::bandTest(i, lines - 1, bands) ? oddMove : evenMove;
  const bool drawn = walk == Walk::ByLines
                         ? LineMoves::moveLines(canvas, rowsAreLines, moves)
                         : LineMoves::moveLinesPixelByPixel(canvas, rowsAreLines, moves);
  return drawn ? canvas.finish() : nullptr;
}

}  // namespace BandsSlide
