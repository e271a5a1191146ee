#pragma once

#include <cstdint>

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace SlidingBoxes {

struct Settings {
  int32_t degree;    // direction the boxes move: 0 right, 90 up, 180 left, 270 down
  uint8_t reverse;   // true: B's boxes slide in; false: A's boxes slide out
  uint8_t reserved;  // 0
  int32_t bands;     // number of boxes
  int32_t spare;     // 1
};

inline constexpr Settings kDefaults{270, 0, 0, 10, 1};

// More boxes than this are not drawn: the frame would loop over billions
// of boxes, each thinner than a line.
inline constexpr int32_t kMostBoxes = 1 << 22;

// What a frame with some progress does to the record: fewer than one box
// becomes one box, and is then also saved as one.
void repairBands(Settings& settings);

// What the dialog does before its form appears (and keeps even when
// cancelled): a degree other than 0, 90, 180 or 270, or a box count outside
// 1..9999, gives the defaults.
void resetBeforeDialog(Settings& settings);

// A new 24-bit picture of A's size: the copy of A (any depth) with the boxes
// moved; fewer than one box counts as one.  A degree other than 0, 90, 180
// or 270 leaves the copy of A.  Null when A cannot be read, when a box moves
// and B is not a 24-bit picture at least as large as A, or when there are
// more than kMostBoxes boxes.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture drawn pixel by pixel, each box that moves within the
// output copied aside first: what render() must equal, kept to check it.
HGLOBAL renderCopyingAside(const wipes::Frame& frame, const Settings& settings);

}  // namespace SlidingBoxes
