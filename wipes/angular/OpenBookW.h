#pragma once

#include <cstdint>

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace OpenBookW {

struct Settings {
  int32_t spare;    // 0, never read
  uint8_t reverse;  // wipe in: the sectors close in from the edges
  uint8_t origin;   // the viewpoint, 0 to 8; any other value replaces no pixel
};

// A new 24-bit picture of A's size: the copy of A (any depth) with B in the
// sectors opened so far.  Null when A cannot be read, or when a sector opens
// and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's angle tested in turn: what render()
// must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

}  // namespace OpenBookW
