// What Bands Slide and Bands Slide 2 Phase share: the picture cut into
// bands, neighbouring bands sliding the opposite way.
#pragma once

#include <cstdint>

#include "core/WipeFrame.h"

namespace BandsSlide {

inline constexpr int32_t kDefaultBands = 10;
inline constexpr int32_t kMaxBands = 9999;

enum class Walk {
  ByLines,       // whole stretches of lines at a time
  PixelByPixel,  // every line pixel by pixel: what ByLines must equal
};

// The two parts move together (single phase), or the odd bands in the first
// half and the even bands in the second (two phases).
enum class Timing { Together, TwoPhases };

// A new 24-bit picture of A's size: the copy of A (any depth) with the bands
// moved.  Degree 0 slides rows (odd right, even left), 90 columns (odd up,
// even down); with `reverse` B slides in over the standing A, otherwise A
// slides out and uncovers the standing B.  Degree 270 and 180 push columns
// (odd down) and rows (odd left), B following A.  Any other degree draws
// nothing.  Null when A cannot be read, or when the frame moves and B is not
// a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, int32_t degree, bool reverse, int32_t bands,
               Timing timing, Walk walk = Walk::ByLines);

}  // namespace BandsSlide
