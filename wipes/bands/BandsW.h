#pragma once

#include "Bands.h"

namespace BandsW {

using Settings = Bands::PhasedSettings;

// A new 24-bit picture: the copy of A (any depth) with the bands moved;
// see Bands::render.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

// What the dialog does to the record before the form appears (and keeps
// even when cancelled): a degree other than 0 or 90, or a bands
// value outside 1..9999, gives degree 0 and 10 bands; phases become 1.
void resetBeforeDialog(Settings& settings);

struct Unit {
  using Settings = BandsW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      Bands::degreeRow<Settings>(90),
      Bands::bandsRow<Settings>(),
      Bands::phasesRow<Settings>(1),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Bandswf.cpp

  static wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
    return BandsW::render(frame, settings);
  }
  // "Bands Wipe (Hor.,10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    Bands::appendAxisAndBands(state, settings.degree, settings.bands);
  }
};

}  // namespace BandsW

namespace Bandswf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* BandsWipeDlg;
}  // namespace Bandswf
