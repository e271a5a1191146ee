#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace HourglassW {

struct Settings {
  uint8_t reverse;   // needles turned by half the angle between them (REVERSE)
  int32_t needles;   // number of needles, 1 to 10 from the dialog (NEEDLES)
  int32_t reserved;  // not read
};

// What the dialog does before its form appears: a needles value outside 1
// to 10 becomes 2, and the wipe is not inverted.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A with B shown in the wedges
// opened so far around the needles.  Null when A cannot be read, or when a
// wedge has opened and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel tested against every wedge in turn:
// what render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = HourglassW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      {"NEEDLES=", offsetof(Settings, needles), plugin::SettingKind::Integer, 2, 1, 10,
       "number of needles the wedges of B open from"},
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: the needles turned by half the angle between them"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Hourglasswf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return HourglassW::render(frame, settings);
  }
  // "Hourglass Wipe (2)", "Hourglass Wipe inverted (4)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace HourglassW

namespace Hourglasswf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* HourglassWipeDlg;
}  // namespace Hourglasswf
