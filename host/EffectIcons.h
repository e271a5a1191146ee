// The nine icons of an effect, as the library answers them.
#pragma once

#include <array>
#include <cstdint>

#include "Images.h"
#include "PluginLibrary.h"

namespace host {

constexpr int kIconCount = 9;

// The icons by position 0 to 8; an empty picture where the library answered
// no icon.  The effect must be initialised (EffectUse).
std::array<Picture, kIconCount> effectIcons(const PluginLibrary& library, uint32_t index);

}  // namespace host
