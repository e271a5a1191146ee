#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace ClockW {

struct Settings {
  uint8_t clockwise;  // the needles turn clockwise (settings key REVERSE)
  int32_t needles;    // number of needles, 1 to 10 from the dialog (NEEDLES)
};

// What the dialog does before its form appears: a needles value outside 1
// to 10 becomes 4, and the needles then turn counter-clockwise.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size: the copy of A with B shown in the
// sectors the needles have swept.  Null when A cannot be read, or when a
// needle has moved and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with the bearing test applied to every pixel in turn:
// what render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = ClockW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      {"NEEDLES=", offsetof(Settings, needles), plugin::SettingKind::Integer, 3, 1, 10,
       "number of needles sweeping B in"},
      {"REVERSE=", offsetof(Settings, clockwise), plugin::SettingKind::Flag, 0, 0, 1,
       "1: the needles turn clockwise; otherwise counter-clockwise"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Clockwf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return ClockW::render(frame, settings);
  }
  // "Clock Wipe counterclockwise (3)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace ClockW

namespace Clockwf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* ClockWipeDlg;
}  // namespace Clockwf
