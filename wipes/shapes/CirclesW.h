#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace CirclesW {

struct Settings {
  int32_t circles;   // cells per row and per column (settings key CIRCLES)
  uint8_t reverse;   // wipe in: circles of A shrink (settings key REVERSE)
  int32_t reserved;  // not used
};

inline constexpr int32_t kDefaultCircles = 4;
inline constexpr int32_t kMostCircles = 10;  // what the dialog offers

// What the dialog does before its form appears: a count outside 1 to 10
// becomes 4, and the wipe then becomes a wipe out.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A with a circle of B growing
// in every cell of the grid (wipe out), or a circle of A shrinking in every
// cell while B fills the rest (wipe in).  A count below 1 draws one cell;
// more cells than the picture has pixels across or down draws one pixel
// per cell in the shorter direction.  Null when A cannot be read, or when
// the frame shows B and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = CirclesW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      {"CIRCLES=", offsetof(Settings, circles), plugin::SettingKind::Integer, kDefaultCircles, 1,
       kMostCircles, "cells per row and per column of the grid"},
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: circles of A shrink (wipe in); otherwise circles of B grow"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Circlswf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return CirclesW::render(frame, settings);
  }
  // "Circles Wipe Out (16)": the number of cells.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace CirclesW

namespace Circlswf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CirclesWipeDlg;
}  // namespace Circlswf
