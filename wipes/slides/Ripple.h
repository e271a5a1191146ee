#pragma once

#include "core/WipeEffect.h"

namespace Ripple {

enum class Way {
  In,   // a central rectangle shrinks; inside it bands of the output repeat
  Out,  // a central cross of B grows; outside it bands of the output repeat
};

// A new 24-bit picture of A's size: the copy of A (any depth) at p = 0,
// otherwise the ripples drawn.  Null when A cannot be read, or when the
// frame moves and B is not a 24-bit picture of at least A's size.
HGLOBAL render(Way way, const wipes::Frame& frame);

// One unit per way; no settings, no dialog.
template <Way W>
struct Unit {
  using Settings = plugin::NoSettings;
  static HGLOBAL render(const wipes::Frame& frame, const Settings&) { return Ripple::render(W, frame); }
};

}  // namespace Ripple
