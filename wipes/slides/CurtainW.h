#pragma once

#include "Curtains.h"

namespace CurtainW {

using Settings = Curtains::Settings;

// A new 24-bit picture of A's size: B wiped in at its own place, opening
// from the middle (out form) or closing in from both edges (in form).
// Null as Curtains::render says.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = CurtainW::Settings;
  static constexpr plugin::SettingDef kSettings[] = {Curtains::kDegreeRow, Curtains::kReverseRow};
  static const ui::DeclaredDialog<Settings> kDialog;  // Curtaiwf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return CurtainW::render(frame, settings);
  }
  // "Curtain Wipe Out (Hor.)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    Curtains::decorate(state, settings);
  }
};

}  // namespace CurtainW

namespace Curtaiwf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CurtainWipeDlg;
}  // namespace Curtaiwf
