// Chessboard+: WIDTH x HEIGHT squares of B replace those of A in a
// checkerboard pattern, one colour of the board first, sweeping in one of
// eight directions.
#pragma once

#include "ChessGrid.h"

namespace Chessb {

using Settings = ChessGrid::Settings;

// A new 24-bit picture of A's size with the squares of B the frame has
// reached; see ChessGrid::render for what is refused.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = Chessb::Settings;
  static constexpr ChessGrid::Rows kRows = ChessGrid::settingRows(2);
  static constexpr plugin::SettingDef kSettings[] = {kRows.degree, kRows.width, kRows.height};
  static const ui::DeclaredDialog<Settings> kDialog;  // Chessbf.cpp

  static wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
    return Chessb::render(frame, settings);
  }
  // "Chessboard+ (45°,10x10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings) {
    ChessGrid::decorate(state, settings);
  }
};

}  // namespace Chessb

namespace Chessbf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* CheckerboardDlg;
}  // namespace Chessbf
