#pragma once

#include "EffectOps.h"
#include "core/WipeFrame.h"

namespace Ripple {

enum class Way {
  In,   // a central rectangle shrinks; inside it bands of the output repeat
  Out,  // a central cross of B grows; outside it bands of the output repeat
};

// A new 24-bit picture of A's size: the copy of A (any depth) at p = 0,
// otherwise the ripples drawn.  Null when A cannot be read, or when the
// frame moves and B is not a 24-bit picture of at least A's size.
HGLOBAL render(Way way, const wipes::Frame& frame);

extern const plugin::EffectOps kRippleOutOps;  // index 27
extern const plugin::EffectOps kRippleInOps;   // index 33

}  // namespace Ripple
