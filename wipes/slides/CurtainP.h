#pragma once

#include "Curtains.h"

namespace CurtainP {

using Settings = Curtains::Settings;

// A new 24-bit picture of A's size: B's halves slide out of the middle and
// push A's halves off the edges (out form), or slide in from the edges and
// push A's halves into the middle (in form).  Null as Curtains::render says.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = CurtainP::Settings;
  static constexpr plugin::SettingDef kSettings[] = {Curtains::kDegreeRow, Curtains::kReverseRow};
  static const ui::DeclaredDialog<Settings> kDialog;  // Curtaipf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return CurtainP::render(frame, settings);
  }
  // "Curtain Push Out (Hor.)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    Curtains::decorate(state, settings);
  }
};

}  // namespace CurtainP

namespace Curtaipf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CurtainPushDlg;
}  // namespace Curtaipf
