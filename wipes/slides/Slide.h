#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace Slide {

struct Settings {
  int32_t degree;  // direction of motion, a multiple of 45 (settings key DEGREE)
};

// What the dialog does before its form appears: a degree other than 0, 45,
// ..., 315 becomes 0.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size.  Slide In (frame.variant 0) moves B in
// over the standing A; Slide out (variant 1) moves A away from the standing
// B.  Null when A cannot be read, or when the frame moves and B is not a
// 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// One unit serves both indices: 12 (variant 0, "Slide In") and 40 (variant
// 1, "Slide out") are rows of the operation set formed for index 12, so
// they share its icons, its initialisation and its name buffer.
struct Unit {
  using Settings = Slide::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0,
                           0, 315, "direction of motion, degrees counter-clockwise from rightward"},
                          plugin::kEightDirections),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Slidef.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return Slide::render(frame, settings);
  }
  // Slide out (variant 1) is named by string 4001; both show the icons of
  // index 12.
  static constexpr plugin::Identity identity(plugin::Identity standard, int32_t variant) {
    if (variant != 0) standard.nameId = 4001;
    return standard;
  }
  // Line 1 answers true without writing or loading anything: hosts that
  // stop at the first false keep asking for it.
  static bool saveLine(const Settings& settings, int32_t line, char* buffer);
  static bool loadLine(Settings& settings, int32_t line, char* text);
  // "Slide out (270°)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace Slide

namespace Slidef {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SlidePlusDlg;
}  // namespace Slidef
