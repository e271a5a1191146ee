#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace CurtainS {

struct Settings {
  int32_t degree;   // 0: the halves move left and right, 90: up and down (DEGREE)
  uint8_t reverse;  // slide in: B's halves close over A (REVERSE)
  uint8_t flap;     // the moving picture ripples (FLAP)
};

// What the dialog does before its form appears: a degree other than 0 and
// 90 becomes 0.
void resetOutOfRange(Settings& settings);

// A new 24-bit picture of A's size.  Slide out: A's halves open from the
// middle over the standing B; slide in: B's halves close from the edges
// over the standing A.  With the flap the moving picture's lines are
// shifted by a wave that alternates from frame to frame (frame.counter),
// with black where a line is shifted past the picture's edge.  A degree
// other than 0 and 90 moves no curtain (the flap then ripples rows).  Null
// when A cannot be read, or when B (or A, for a flap over A) must be read
// and is not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = CurtainS::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0,
                           0, 90, "the halves move left and right (horizontal) or up and down"},
                          plugin::kAxes),
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: slide in, B's halves close over A; otherwise A's halves open over B"},
      {"FLAP=", offsetof(Settings, flap), plugin::SettingKind::Flag, 0, 0, 1,
       "1: the moving picture ripples"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // Curtaisf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return CurtainS::render(frame, settings);
  }
  // "Curtain Slide+ Out (Horizontal)", "Curtain Slide+ In (Vertical, Flap)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace CurtainS

namespace Curtaisf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CurtainSlideDlg;
}  // namespace Curtaisf
