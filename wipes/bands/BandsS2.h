#pragma once

#include <cstdint>

#include "BandsSlide.h"
#include "core/WipeEffect.h"

namespace BandsS2 {

struct Settings {
  int32_t degree;   // 0 rows slide, 90 columns; 270 and 180 push columns and rows
  uint8_t reverse;  // B slides in over A; otherwise A slides out
  int32_t bands;
  int32_t phases;  // 1: every band at once; otherwise the odd bands, then the even ones
};

// A new 24-bit picture: the copy of A (any depth) with the bands moved, the
// odd ones in the first half and the even ones in the second (with phases
// other than 1 and two bands or more); see BandsSlide::render.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The reset of both band slide dialogs, then phases 2 in every case.
void resetBeforeDialog(Settings& settings);

struct Unit {
  using Settings = BandsS2::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      BandsSlide::degreeRow<Settings>(),
      BandsSlide::bandsRow<Settings>(),
      plugin::withChoices({"PHASES=", offsetof(Settings, phases), plugin::SettingKind::Integer, 2,
                           1, 2, "every band at once, or the odd bands, then the even ones"},
                          plugin::kPhases),
      BandsSlide::reverseRow<Settings>(),
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Bandss2f.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return BandsS2::render(frame, settings);
  }
  // "Bands Slide 2 Phase In (Vertical,8)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    BandsSlide::appendDecoration(state, settings.reverse, settings.degree, settings.bands,
                                 "Vertical,", "Horizontal,");
  }
};

}  // namespace BandsS2

namespace Bandss2f {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* BandsSlide2Dlg;
}  // namespace Bandss2f
