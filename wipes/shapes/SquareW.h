#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace SquareW {

struct Settings {
  int32_t origin;  // where the rectangle is anchored, 101 to 105 (settings key ORIGIN)
  uint8_t wipeIn;  // A shrinks into the origin; otherwise B grows out of it (REVERSE)
};

enum Origin : int32_t {
  kCenter = 101,
  kTopRight = 102,
  kTopLeft = 103,
  kBottomLeft = 104,
  kBottomRight = 105,
};

// What the dialog does before its form appears: an origin outside 101 to
// 105 becomes 101, and the wipe becomes a wipe out with it.
void resetOutOfRange(Settings& settings);

// The origins as the dialog's drop-down list orders them, centre, top left,
// top right, bottom left, bottom right: not in origin order.
inline constexpr plugin::SettingChoice kOrigins[] = {{kCenter, "Image center"},
                                                     {kTopLeft, "Top left corner"},
                                                     {kTopRight, "Top right corner"},
                                                     {kBottomLeft, "Bottom left corner"},
                                                     {kBottomRight, "Bottom right corner"}};

// A new 24-bit picture of A's size.  Null when A cannot be read, or when
// the frame shows B and B is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = SquareW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"ORIGIN=", offsetof(Settings, origin), plugin::SettingKind::Integer,
                           kCenter, kCenter, kBottomRight, "where the rectangle is anchored"},
                          kOrigins),
      {"REVERSE=", offsetof(Settings, wipeIn), plugin::SettingKind::Flag, 0, 0, 1,
       "1: A shrinks into the origin (wipe in); otherwise B grows out of it"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Squarewf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return SquareW::render(frame, settings);
  }
  // "Square Wipe Out (Center)"; an unknown origin ends at the parenthesis.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace SquareW

namespace Squarewf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SquareWipeDlg;
}  // namespace Squarewf
