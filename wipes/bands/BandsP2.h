#pragma once

#include "Bands.h"

namespace BandsP2 {

using Settings = Bands::PhasedSettings;

// A new 24-bit picture: the copy of A (any depth) with the bands moved;
// see Bands::render.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

// What the dialog does to the record before the form appears (and keeps
// even when cancelled): a degree other than 0, 90, 180 or 270, or
// a bands value outside 1..9999, gives degree 0 and 10 bands; phases become 2.
void resetBeforeDialog(Settings& settings);

struct Unit {
  using Settings = BandsP2::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      Bands::degreeRow<Settings>(270),
      Bands::bandsRow<Settings>(),
      Bands::phasesRow<Settings>(2),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Bandsp2f.cpp

  static wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
    return BandsP2::render(frame, settings);
  }
  // "Bands Push 2 Phase (270°,12)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    Bands::appendDegreeAndBands(state, settings.degree, settings.bands);
  }
};

}  // namespace BandsP2

namespace Bandsp2f {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* BandsPush2Dlg;
}  // namespace Bandsp2f
