#pragma once

#include "core/WipeEffect.h"

namespace CrossSlide {

enum class Way {
  Out,  // A's quadrants slide to the corners, a cross of B widens between them
  In,   // B's quadrants slide in from the corners, A's cross narrows
};

// A new 24-bit picture of A's size: the copy of A (any depth) at p = 0,
// otherwise the quadrants moved.  Null when A cannot be read, or when the
// frame moves and B is not a 24-bit picture of at least A's size.
HGLOBAL render(Way way, const wipes::Frame& frame);

// One unit per way; no settings, no dialog.
template <Way W>
struct Unit {
  using Settings = plugin::NoSettings;
  static HGLOBAL render(const wipes::Frame& frame, const Settings&) { return CrossSlide::render(W, frame); }
};

}  // namespace CrossSlide
