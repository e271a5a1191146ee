// What Falling Bands Slide, Push and Wipe share: the picture divided into
// strips lying along the motion, which change over one after another.
// Strip k of n starts at the time (k - 1) * 0.75 / n and travels the length
// of its lines along a sine curve within about a quarter of the transition.
#pragma once

#include <cstdint>

#include "Numeric.h"
#include "core/WipeFrame.h"

namespace FallingBands {

// The settings all three effects keep (REVERSE is read by the slide only).
struct Settings {
  int32_t degree;    // direction of motion: 0 right, 90 up, 180 left, 270 down
  uint8_t reverse;   // slide only: B slides in (true) or A slides out (false)
  uint8_t otherEnd;  // the bottommost / rightmost strip moves first
  int32_t bands;     // number of strips
  int32_t reserved;  // not read
};

inline constexpr int32_t kDefaultDegree = 270;
inline constexpr int32_t kDefaultBands = 10;
inline constexpr int32_t kMaxBands = 9999;

enum class Kind { Slide, Push, Wipe };

enum class Walk {
  ByLines,       // whole stretches of lines at a time
  PixelByPixel,  // every line pixel by pixel: what ByLines must equal
};

// The number of strips a frame is drawn with: 1 or less counts as 1.  The
// instance keeps this in its record once a frame has moved.
constexpr int32_t drawnBands(int32_t bands) { return bands <= 1 ? 1 : bands; }

// The strip (1 .. bands) that holds line v of `lines`: the smallest k with
// v < k * (lines / bands), at most `bands`.
int64_t stripOf(int32_t v, int32_t lines, int32_t bands);

// How far the lines of a strip starting at time s have travelled at time q,
// 0 .. length - 1.
int32_t stripOffset(numeric::Extended q, double s, int32_t length);

// A new 24-bit picture of A's size: the copy of A (any depth) with the lines
// moved.  Any degree but 0, 90, 180 and 270 draws nothing.  Null when A
// cannot be read, or when the frame moves and B is not a 24-bit picture at
// least as large as A.
HGLOBAL render(const wipes::Frame& frame, Kind kind, const Settings& settings,
               Walk walk = Walk::ByLines);

}  // namespace FallingBands
