// Vanishing Bands: stripes of B appear at one edge and thicken until A has
// vanished between them, the wave travelling across the picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace VanishingBands {

struct Settings {
  int32_t degree;  // direction the wave travels: 0 right, 90 up, 180 left, 270 down
};

// What the dialog does before its form appears (and keeps even when
// cancelled): a degree other than 0, 90, 180 or 270 becomes 0.
void resetBeforeDialog(Settings& settings);

// A new 24-bit picture of A's size: the copy of A (any depth) with B's
// stripes over it.  The stripes' spacing comes from the frame's length.  A
// degree other than 0, 90, 180 or 270 leaves the copy of A.  Null when A
// cannot be read, or when stripes are drawn and B is not a 24-bit picture
// at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every stripe copied pixel by pixel in turn: what
// render() must equal, kept to check it against.
HGLOBAL renderStripeByStripe(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = VanishingBands::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0,
                           0, 270, "direction the stripes travel"},
                          plugin::kFourDirections),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // VanishingBandsf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return VanishingBands::render(frame, settings);
  }
  // "Vanishing Bands (90°)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace VanishingBands

namespace VanishingBandsf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SlidingBandsDlg;
}  // namespace VanishingBandsf
