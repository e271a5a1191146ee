#pragma once

#include "Bands.h"

namespace BandsP {

using Settings = Bands::SinglePhaseSettings;

// A new 24-bit picture: the copy of A (any depth) with the bands moved;
// see Bands::render.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

// What the dialog does to the record before the form appears (and keeps
// even when cancelled): a degree other than 0 or 90, or a bands
// value outside 1..9999, gives degree 0 and 10 bands.
void resetBeforeDialog(Settings& settings);

struct Unit {
  using Settings = BandsP::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      Bands::degreeRow<Settings>(90),
      Bands::bandsRow<Settings>(),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Bandspf.cpp

  static wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
    return BandsP::render(frame, settings);
  }
  // "Bands Push (Ver.,12)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    Bands::appendAxisAndBands(state, settings.degree, settings.bands);
  }
};

}  // namespace BandsP

namespace Bandspf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* BandsPushDlg;
}  // namespace Bandspf
