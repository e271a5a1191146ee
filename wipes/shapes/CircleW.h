// Circle Wipe: a circle about the picture's centre, a corner or the middle
// of an edge grows until B fills the frame (in), or shrinks until A has
// vanished into that point (out).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace CircleW {

struct Settings {
  int32_t spare;    // 0, never read
  uint8_t reverse;  // A shrinks into the centre; otherwise B grows out of it
  int32_t origin;   // the circle's centre, 0 to 8; any other value is the picture's centre
};

// A new 24-bit picture of A's size: the copy of A (any depth) with B inside
// the growing circle, or outside the shrinking one.  Null when A cannot be
// read, or when p is not 0 and B is not a 24-bit picture at least as large
// as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's distance compared in turn: what
// render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = CircleW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"ORIGIN=", offsetof(Settings, origin), plugin::SettingKind::Integer, 0,
                           0, 8, "centre of the circle"},
                          plugin::kNineOrigins),
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: A shrinks into the centre (wipe out); otherwise B grows out of it (wipe in)"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Circlewf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return CircleW::render(frame, settings);
  }
  // "Circle Wipe In (Image Center)"; an origin outside 0 to 8 ends at the
  // parenthesis.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace CircleW

namespace Circlewf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CircleWipeDlg;
}  // namespace Circlewf
