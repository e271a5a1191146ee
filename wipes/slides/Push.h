// Push+: picture B pushes picture A out of the frame in one of eight
// directions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace Push {

struct Settings {
  int32_t degree;  // direction the pictures move, counter-clockwise from right
};

// A new 24-bit picture of A's size: at p <= 0 the copy of A (any depth),
// otherwise A pushed out by B.  Null when A or B is not a 24-bit picture
// of at least A's size (p > 0) or A cannot be read at all.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = Push::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0,
                           0, 315,
                           "direction the pictures move, degrees counter-clockwise from "
                           "rightward"},
                          plugin::kEightDirections),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // pushf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return Push::render(frame, settings);
  }
  // The degree line is written whatever the line number; only line 0 is a
  // line the host should keep.  Any other line number loads nothing and
  // leaves the host's line as it is.
  static bool saveLine(const Settings& settings, int32_t line, char* buffer);
  static bool loadLine(Settings& settings, int32_t line, char* text);
  // "Push+ (45°)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace Push

namespace pushf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* PushDlg;
}  // namespace pushf
