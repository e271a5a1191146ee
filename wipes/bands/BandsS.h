#pragma once

#include <cstdint>

#include "BandsSlide.h"
#include "core/WipeEffect.h"

namespace BandsS {

struct Settings {
  int32_t degree;   // 0 rows slide, 90 columns; 270 and 180 push columns and rows
  uint8_t reverse;  // B slides in over A; otherwise A slides out
  int32_t bands;
};

// A new 24-bit picture: the copy of A (any depth) with every band moved at
// once; see BandsSlide::render.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = BandsS::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      BandsSlide::degreeRow<Settings>(),
      BandsSlide::bandsRow<Settings>(),
      BandsSlide::reverseRow<Settings>(),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Bandssf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return BandsS::render(frame, settings);
  }
  // "Bands Slide Out (Hor.,10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    BandsSlide::appendDecoration(state, settings.reverse, settings.degree, settings.bands, "Ver.,",
                                 "Hor.,");
  }
};

}  // namespace BandsS

namespace Bandssf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* BandsSlideDlg;
}  // namespace Bandssf
