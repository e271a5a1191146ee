// Swap: the two pictures change places like two cards, in one of four
// directions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace Swap {

struct Settings {
  int32_t degree;  // where A leaves: 0 right, 90 up, 180 left, 270 down
};

// What the dialog does before its form appears: a degree other than 0, 90,
// 180 or 270 becomes 0.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A (any depth) at p <= 0 or
// for a degree other than the four, otherwise the two pictures swapped by
// p.  Null when A cannot be read, or when the frame moves and B is not a
// 24-bit picture of at least A's size.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = Swap::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0,
                           0, 270,
                           "direction picture A leaves in, degrees counter-clockwise from "
                           "rightward"},
                          plugin::kFourDirections),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Swapf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return Swap::render(frame, settings);
  }
  // The degree line is written whatever the line number; only line 0 is a
  // line the host should keep.  Any other line number loads nothing and
  // leaves the host's line as it is.
  static bool saveLine(const Settings& settings, int32_t line, char* buffer);
  static bool loadLine(Settings& settings, int32_t line, char* text);
  // "Swap (90°)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace Swap

namespace Swapf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SwapDlg;
}  // namespace Swapf
