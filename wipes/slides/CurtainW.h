#pragma once

#include "Curtains.h"
#include "EffectOps.h"

namespace CurtainW {

using Settings = Curtains::Settings;

// A new 24-bit picture of A's size: B wiped in at its own place, opening
// from the middle (out form) or closing in from both edges (in form).
// Null as Curtains::render says.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

}  // namespace CurtainW
