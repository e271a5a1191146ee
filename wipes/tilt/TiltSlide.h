// Tilt-slide: the moving picture is a flat sheet in space.  Over the first
// 30 % of the transition it tilts away from the viewer about one of its
// edges, up to 60 degrees; over the rest it slides along its own tilted
// plane past that edge and out of view, uncovering the resting picture
// lying flat behind it.  Out form: picture A leaves in the chosen direction.
// In form: picture B arrives moving in the chosen direction, by the same
// motion run backwards from the opposite side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace TiltSlide {

struct Settings {
  int32_t degree;   // direction of motion: 0 right, 90 up, 180 left, 270 down (DEGREE)
  uint8_t reverse;  // the in form: picture B slides in (REVERSE)
};

// What the dialog does before its form appears: a degree that is not a
// multiple of 90 becomes 180 (left), and the form becomes the out form.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the moving picture (A in the out form, B
// in the in form) stretched over the frame, tilted and slid, over the
// resting picture resized to the frame.  Null when A or B cannot be read.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);
// The same frame painted by the model's rule itself, corner by corner of
// every smallest triangle; kept to check render against.  Much slower.
HGLOBAL renderEveryCorner(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = TiltSlide::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer,
                           180, 0, 270, "direction of motion: 0 right, 90 up, 180 left, 270 down"},
                          plugin::kFourDirections),
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: picture B slides in; otherwise picture A slides out"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Doorsf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return TiltSlide::render(frame, settings);
  }
  // "Tilt-slide Out (Left)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace TiltSlide

namespace Doorsf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* DoorsDlg;
}  // namespace Doorsf
