// Open Book Wipe: seen from the picture's centre, a corner or the middle of
// an edge, B is revealed in sectors on both sides of a ray into the picture
// (out) or closing in on it from the edges (in).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace OpenBookW {

struct Settings {
  int32_t spare;    // 0, never read
  uint8_t reverse;  // wipe in: the sectors close in from the edges
  uint8_t origin;   // the viewpoint, 0 to 8; any other value replaces no pixel
};

// A new 24-bit picture of A's size: the copy of A (any depth) with B in the
// sectors opened so far.  Null when A cannot be read, or when a sector opens
// and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's angle tested in turn: what render()
// must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = OpenBookW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      // An 8-bit field: a loaded value keeps its low byte.
      plugin::withChoices({"ORIGIN=", offsetof(Settings, origin), plugin::SettingKind::Boolean, 6,
                           0, 8, "viewpoint"},
                          plugin::kNineOrigins),
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: the sectors close in from the edges (wipe in); otherwise they open from the ray"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // OpenBookwf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return OpenBookW::render(frame, settings);
  }
  // "Open Book Wipe Out (Bottom center)"; a viewpoint above 8 ends at the
  // parenthesis.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace OpenBookW

namespace OpenBookwf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* OpenBookWipeDlg;
}  // namespace OpenBookwf
