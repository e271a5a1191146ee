#pragma once

#include "Curtains.h"
#include "EffectOps.h"

namespace CurtainP {

using Settings = Curtains::Settings;

// A new 24-bit picture of A's size: B's halves slide out of the middle and
// push A's halves off the edges (out form), or slide in from the edges and
// push A's halves into the middle (in form).  Null as Curtains::render says.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

}  // namespace CurtainP
