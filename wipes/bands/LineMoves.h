// Moving whole lines of a picture along themselves, each line by its own
// amount: what Bands Slide and the Falling Bands draw with.  A line is a row
// (motion along x) or a column (motion along y); t is the position along it,
// 0 .. last.  A line moves toward its start (left, up) or toward its end
// (right, down), with its seam at position h:
//
//   toward the start: A shifted (A(t + last - h) at t = 0 .. h), then B over
//                     h .. last, B(t) in place or B(t - h) sliding in;
//   toward the end:   A shifted (A(t - h) at t = last .. h), then B over
//                     0 .. h, B(t) in place or B(t + last - h) sliding in.
//
// A is read from the output itself, which holds picture A in the line, in an
// order that reads every pixel before it is overwritten; B is written after
// A, so B wins the seam.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/WipeFrame.h"

namespace LineMoves {

enum class Mode {
  SlideOut,  // A shifted, B uncovered in place
  SlideIn,   // A stands, B slides in
  Push,      // A shifted, B follows it in
  Wipe,      // A stands, B uncovered in place
};

enum class Toward { Start, End };

struct Move {
  Mode mode;
  Toward toward;
  int32_t seam;  // h, within 0 .. last
  bool drawB;    // whether B is written at all
  bool operator==(const Move&) const = default;
};

// One entry per line; nullopt leaves the line as it is.
using LineMoveList = std::vector<std::optional<Move>>;

// Applies the moves to the canvas (output and B attached): rows are the
// lines when `rowsAreLines`, else columns.  Column lines are drawn row by
// row, a run of neighbouring columns with the same move at a time.  False,
// drawing nothing, when a seam lies outside its line or the list does not
// hold one entry per line.
bool moveLines(const wipes::WipeCanvas& canvas, bool rowsAreLines, const LineMoveList& moves);

// The same, line by line and pixel by pixel in the order given above: what
// moveLines must equal, kept to check it against.
bool moveLinesPixelByPixel(const wipes::WipeCanvas& canvas, bool rowsAreLines,
                           const LineMoveList& moves);

}  // namespace LineMoves
