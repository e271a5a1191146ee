// Snake Wipe+: WIDTH x HEIGHT squares of B replace those of A one after
// another along a snake, in one of eight directions.
#pragma once

#include "ChessGrid.h"

namespace SnakeW {

using Settings = ChessGrid::Settings;

// A new 24-bit picture of A's size with the squares of B the snake has
// reached; see ChessGrid::render for what is refused.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = SnakeW::Settings;
  static constexpr ChessGrid::Rows kRows = ChessGrid::settingRows(1);
  static constexpr plugin::SettingDef kSettings[] = {kRows.degree, kRows.width, kRows.height};
  static const ui::DeclaredDialog<Settings> kDialog;  // Snakewf.cpp

  static wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
    return SnakeW::render(frame, settings);
  }
  // "Snake Wipe+ (45°,10x10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    ChessGrid::decorate(state, settings);
  }
};

}  // namespace SnakeW

namespace Snakewf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SnakeWipeDlg;
}  // namespace Snakewf
