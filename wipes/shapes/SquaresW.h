#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace SquaresW {

struct Settings {
  int32_t squares;  // cells per row and per column, 1 to 10 (settings key SQUARES)
  int32_t degree;   // wipe direction inside each cell, a multiple of 45 (DEGREE)
};

// What the dialog does before its form appears: a degree outside 0 to 315
// or not a multiple of 45 becomes 45; independently, a squares value
// outside 1 to 10 becomes 4.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: B wiped into every cell of the grid at
// once.  Null when A cannot be read, or when the frame shows B and B is not
// a 24-bit picture at least as large as A.
//
// A squares value of 0 or less draws nothing (the copy of A).  A picture
// narrower or lower than the squares value gets one-pixel cells along that
// axis: as many cells as it has columns (rows).
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = SquaresW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      {"SQUARES=", offsetof(Settings, squares), plugin::SettingKind::Integer, 4, 1, 10,
       "cells per row and per column"},
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 45,
                           0, 315,
                           "wipe direction inside each cell, degrees counter-clockwise from "
                           "rightward"},
                          plugin::kEightDirections),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Squarswf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return SquaresW::render(frame, settings);
  }
  // "Multiple rectangle Wipe (16,45°)": the number of cells, then the degree.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace SquaresW

namespace Squarswf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SquaresWipeDlg;
}  // namespace Squarswf
