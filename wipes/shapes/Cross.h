#pragma once

#include "core/WipeEffect.h"

namespace Cross {

enum class Shape { CrossIn, CrossOut, DiamondOut, DiamondIn };

// A new 24-bit picture of A's size; null when a picture cannot be read.
HGLOBAL render(Shape shape, const wipes::Frame& frame);

// One unit per shape; no settings, no dialog.
template <Shape S>
struct Unit {
  using Settings = plugin::NoSettings;
  static HGLOBAL render(const wipes::Frame& frame, const Settings&) { return Cross::render(S, frame); }
};

}  // namespace Cross
