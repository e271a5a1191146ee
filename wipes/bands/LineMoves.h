// Moving whole lines of a picture along themselves, each line by its own
// amount: what Bands Slide and the Falling Bands draw with.  A line is a row
// (motion along x) or a column (motion along y); t is the position along it,
// 0 .. last.  Starting from a copy of picture A, a line moves toward its
// start (left, up) or toward its end (right, down), with its seam at h:
//
//   toward the start: A shifted (A(t + last - h) at t = 0 .. h), then B over
//                     h .. last, B(t) in place or B(t - h) sliding in;
//   toward the end:   A shifted (A(t - h) at t = last .. h), then B over
//                     0 .. h, B(t) in place or B(t + last - h) sliding in.
//
// The shift reads the output itself, which holds picture A in the line, in
// an order that reads every pixel before it is overwritten; B is written
// after A, so B wins the seam.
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

// A new 24-bit picture of A's size: the copy of A (any depth) with the
// lines moved; rows are the lines when `rowsAreLines`, else columns.  Every
// output pixel is written once, from picture A or picture B, whole
// stretches at a time.  Null when A cannot be read, B is not a 24-bit
// picture at least as large as A, the list does not hold one entry per line
// or a seam lies outside its line.
HGLOBAL drawLines(const wipes::Frame& frame, bool rowsAreLines, const LineMoveList& moves);

// The same picture made as described above: the copy of A, then every line
// moved in place pixel by pixel in the order given.  What drawLines must
// equal, kept to check it against.
HGLOBAL drawLinesPixelByPixel(const wipes::Frame& frame, bool rowsAreLines,
                              const LineMoveList& moves);

}  // namespace LineMoves
