#pragma once

#include "core/WipeEffect.h"

namespace CenterMerge {

enum class Way {
  In,   // A's quarters slide into the centre lines inside a shrinking rectangle
  Out,  // B's quarters emerge from the centre lines inside a growing rectangle
};

// A new 24-bit picture of A's size: the copy of A (any depth) at p = 0,
// otherwise the quarters moved.  Null when A cannot be read, or when the
// frame moves and B is not a 24-bit picture of at least A's size.
HGLOBAL render(Way way, const wipes::Frame& frame);

// One unit per way; no settings, no dialog.
template <Way W>
struct Unit {
  using Settings = plugin::NoSettings;
  static HGLOBAL render(const wipes::Frame& frame, const Settings&) { return CenterMerge::render(W, frame); }
};

}  // namespace CenterMerge
