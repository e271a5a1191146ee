#pragma once

#include <cstdint>

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace KitchenZink {

struct Settings {
  int32_t origin;   // the drain point, 0 to 8; any other value is the centre
  uint8_t reverse;  // the rotation sense chosen in the dialog: clockwise
};

// A new 24-bit picture: at p <= 0 the copy of A (any depth); otherwise the
// copy of B (any depth, B's size) with A's pixels swirled into the drain
// point over it.  Null when A cannot be read, or when p > 0 and A is not a
// 24-bit picture or B is smaller than A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's swirl position computed by the full
// formula: what render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

}  // namespace KitchenZink
