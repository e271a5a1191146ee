#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace WindshW {

struct Settings {
  int32_t origin;     // the wiper's pivot, 101 to 108 (settings key ORIGIN)
  uint8_t clockwise;  // the wiper turns clockwise (settings key REVERSE)
};

// The pivots, in the order of the dialog's list (item = origin - 101).
enum Origin : int32_t {
  kRightCenter = 101,
  kTopRightCorner,
  kTopCenter,
  kTopLeftCorner,
  kLeftCenter,
  kBottomLeftCorner,
  kBottomCenter,
  kBottomRightCorner,
};

// The pivots in the order of the dialog's drop-down list.
inline constexpr plugin::SettingChoice kOrigins[] = {
    {kRightCenter, "Right center"},        {kTopRightCorner, "Top right corner"},
    {kTopCenter, "Top center"},            {kTopLeftCorner, "Top left corner"},
    {kLeftCenter, "Left center"},          {kBottomLeftCorner, "Bottom left corner"},
    {kBottomCenter, "Bottom center"},      {kBottomRightCorner, "Bottom right corner"}};

// What the dialog does before its form appears: an origin outside 101 to
// 108 becomes 107 (bottom centre), and the wiper then turns
// counter-clockwise.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A with B shown where the
// wiper has passed.  Null when A cannot be read, or when the wiper has
// moved and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with the angle test applied to every pixel in turn.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = WindshW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"ORIGIN=", offsetof(Settings, origin), plugin::SettingKind::Integer,
                           kBottomCenter, kRightCenter, kBottomRightCorner, "the wiper's pivot"},
                          kOrigins),
      {"REVERSE=", offsetof(Settings, clockwise), plugin::SettingKind::Flag, 0, 0, 1,
       "1: the wiper turns clockwise; otherwise counter-clockwise"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Windshwf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return WindshW::render(frame, settings);
  }
  // "Windshield Wipe counterclockwise (Bottom center)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace WindshW

namespace Windshwf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* WindshieldWipeDlg;
}  // namespace Windshwf
