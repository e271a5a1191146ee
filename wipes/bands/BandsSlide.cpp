// Bands slide: the band test splits the lines across the motion into odd
// and even bands (line 0 is even with two bands or more), and the two sets
// slide in opposite directions.  A line is a column for degree 90 and 270
// (motion along y) and a row for 0 and 180 (motion along x).
#include "BandsSlide.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "DibLib.h"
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

// Which lines the band test puts in the odd bands.  The answer depends on
// the number of lines and bands alone, which stay the same over a run of
// frames: the last answer is kept (per thread) instead of asking the band
// test for every line of every frame.
const std::vector<bool>& oddLinesOf(int32_t lines, int32_t bands) {
  struct Kept {
    int32_t lines = -1, bands = 0;
    std::vector<bool> odd;
  };
  thread_local Kept kept;
  if (kept.lines != lines || kept.bands != bands) {
    kept.odd.assign(size_t(lines), false);
    for (int32_t i = 0; i < lines; ++i) kept.odd[i] = Geometry::bandTest(i, lines - 1, bands);
    kept.lines = lines;
    kept.bands = bands;
  }
  return kept.odd;
}

Toward opposite(Toward toward) { return toward == Toward::Start ? Toward::End : Toward::Start; }

}  // namespace

HGLOBAL render(const wipes::Frame& frame, int32_t degree, bool reverse, int32_t bands,
               Timing timing, Walk walk) {
  if (!DibLib::isSupportedDib(frame.a)) return nullptr;
  const DibLib::DibHeader a = DibLib::readHeader(frame.a);
  if (!(frame.p > 0) || !isAxis(degree) || a.biWidth == 0 || a.biHeight == 0)
    return DibLib::copy24(frame.a);

  // The export's progress never exceeds 1.
  const double p = std::min(frame.p, 1.0);
  const bool rowsAreLines = degree == 0 || degree == 180;
  const int32_t lines = rowsAreLines ? a.biHeight : a.biWidth;
  const int32_t m = (rowsAreLines ? a.biWidth : a.biHeight) - 1;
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

  const std::vector<bool>& oddLines = oddLinesOf(lines, bands);
  LineMoves::LineMoveList moves(size_t(lines), std::nullopt);
  for (int32_t i = 0; i < lines; ++i) moves[i] = oddLines[i] ? oddMove : evenMove;
  return walk == Walk::ByLines ? LineMoves::drawLines(frame, rowsAreLines, moves)
                               : LineMoves::drawLinesPixelByPixel(frame, rowsAreLines, moves);
}

void appendDecoration(plugin::PresentationState& state, bool reverse, int32_t degree, int32_t bands,
                      const char* vertical, const char* horizontal) {
  char text[48];
  std::snprintf(text, sizeof text, " %s (%s%d)", reverse ? "In" : "Out",
                degree != 0 ? vertical : horizontal, bands);
  plugin::appendToName(state, text);
}

}  // namespace BandsSlide
