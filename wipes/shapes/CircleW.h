#pragma once

#include <cstdint>

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace CircleW {

struct Settings {
  int32_t spare;    // 0, never read
  uint8_t reverse;  // A shrinks into the centre; otherwise B grows out of it
  int32_t origin;   // the circle's centre, 0 to 8; any other value is the picture's centre
};

// A new 24-bit picture of A's size: the copy of A (any depth) with B inside
// the growing circle, or outside the shrinking one.  Null when A cannot be
// read, or when p is not 0 and B is not a 24-bit picture at least as large
// as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's distance compared in turn: what
// render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

}  // namespace CircleW
