#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace FreeWipe {

struct Settings {
  int32_t degree;  // direction the wipe travels, counter-clockwise from right
};

// A new 24-bit picture: the copy of A (any depth) with B's pixels where the
// edge of the frame has passed.  Null when A cannot be read, or when B is
// needed and is not a 24-bit picture of at least A's size.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// Whether pixel (x, y) shows picture B in a W x H frame at progress p > 0:
// the rule evaluated for one pixel, as the renderer decides every pixel.
bool showsB(const Settings& settings, int32_t width, int32_t height, double p, int32_t x,
            int32_t y);

// What the dialog does to the record before the form appears (and keeps
// even when cancelled): a degree outside 0..359 becomes 0.
void resetBeforeDialog(Settings& settings);

struct Unit {
  using Settings = FreeWipe::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      {"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0, 0, 359,
       "direction the wipe travels, whole degrees counter-clockwise from rightward"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Freewf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return FreeWipe::render(frame, settings);
  }
  // The degree line is written whatever the line number; only line 0
  // answers true.
  static bool saveLine(const Settings& settings, int32_t line, char* buffer);
  // "Free Wipe (15°)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace FreeWipe

namespace Freewf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* FreeWipeDlg;
}  // namespace Freewf
