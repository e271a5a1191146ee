// Name decorations more than one wipe appends.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Presentation.h"

namespace wipes {

// " (45°)", the degree sign being byte 0xB0.  A formatting fault leaves an
// empty name rather than none.
inline void appendDegree(plugin::PresentationState& state, int32_t degree) {
  char text[24];
  if (std::snprintf(text, sizeof text, " (%d\xB0)", degree) < 0) {
    state.name[0] = '\0';
    return;
  }
  plugin::appendToName(state, text);
}

}  // namespace wipes
