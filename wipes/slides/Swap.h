#pragma once

#include <cstdint>

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace Swap {

struct Settings {
  int32_t degree;  // where A leaves: 0 right, 90 up, 180 left, 270 down (settings key DEGREE)
};

// What the dialog does before its form appears: a degree other than 0, 90,
// 180 or 270 becomes 0.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A (any depth) at p <= 0 or
// for a degree other than the four, otherwise the two pictures swapped by
// p.  Null when A cannot be read, or when the frame moves and B is not a
// 24-bit picture of at least A's size.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

extern const plugin::EffectOps kSwapOps;  // index 30

}  // namespace Swap
