#pragma once

#include "FallingBands.h"
#include "core/WipeEffect.h"

namespace FBandsS {

using Settings = FallingBands::Settings;

struct Unit {
  using Settings = FBandsS::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      FallingBands::kDegreeRow, FallingBands::kBandsRow, FallingBands::kOtherEndRow,
      FallingBands::kReverseRow};
  static const ui::DeclaredDialog<Settings> kDialog;  // FBandssf.cpp

  // A frame that moves leaves a bands value of 1 or less as 1 in the
  // record; the picture itself comes from the renderer alone.
  static HGLOBAL render(const wipes::Frame& frame, Settings& settings) {
    FallingBands::repairAfterFrame(frame, settings);
    return FallingBands::render(frame, FallingBands::Kind::Slide, settings);
  }
  // "Falling Bands Slide Out (270°,10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    FallingBands::appendDecoration(state, FallingBands::Kind::Slide, settings);
  }
};

}  // namespace FBandsS

namespace FBandssf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* FallingBandsSlideDlg;
}  // namespace FBandssf
