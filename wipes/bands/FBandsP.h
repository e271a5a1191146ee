#pragma once

#include "FallingBands.h"
#include "core/WipeEffect.h"

namespace FBandsP {

using Settings = FallingBands::Settings;

struct Unit {
  using Settings = FBandsP::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      FallingBands::kDegreeRow, FallingBands::kBandsRow, FallingBands::kOtherEndRow};
  static const ui::DeclaredDialog<Settings> kDialog;  // FBandspf.cpp

  // A frame that moves leaves a bands value of 1 or less as 1 in the
  // record; the picture itself comes from the renderer alone.
  static HGLOBAL render(const wipes::Frame& frame, Settings& settings) {
    FallingBands::repairAfterFrame(frame, settings);
    return FallingBands::render(frame, FallingBands::Kind::Push, settings);
  }
  // "Falling Bands Push (90°,10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    FallingBands::appendDecoration(state, FallingBands::Kind::Push, settings);
  }
};

}  // namespace FBandsP

namespace FBandspf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* FallingBandsPushDlg;
}  // namespace FBandspf
