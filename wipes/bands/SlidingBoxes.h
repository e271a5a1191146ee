// Sliding Boxes: the picture is cut into boxes of rows or columns that
// slide away one after another (A's, uncovering B) or slide in and stack up
// (B's, over A).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace SlidingBoxes {

struct Settings {
  int32_t degree;    // direction the boxes move: 0 right, 90 up, 180 left, 270 down
  uint8_t reverse;   // true: B's boxes slide in; false: A's boxes slide out
  uint8_t reserved;  // 0
  int32_t bands;     // number of boxes
  int32_t spare;     // 1
};

inline constexpr Settings kDefaults{270, 0, 0, 10, 1};

// More boxes than this are not drawn: the frame would loop over billions
// of boxes, each thinner than a line.
inline constexpr int32_t kMostBoxes = 1 << 22;

// What a frame with some progress does to the record: fewer than one box
// becomes one box, and is then also saved as one.
void repairBands(Settings& settings);

// What the dialog does before its form appears (and keeps even when
// cancelled): a degree other than 0, 90, 180 or 270, or a box count outside
// 1..9999, gives the defaults.
void resetBeforeDialog(Settings& settings);

// A new 24-bit picture of A's size: the copy of A (any depth) with the boxes
// moved; fewer than one box counts as one.  A degree other than 0, 90, 180
// or 270 leaves the copy of A.  Null when A cannot be read, when a box moves
// and B is not a 24-bit picture at least as large as A, or when there are
// more than kMostBoxes boxes.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture drawn pixel by pixel, each box that moves within the
// output copied aside first: what render() must equal, kept to check it.
HGLOBAL renderCopyingAside(const wipes::Frame& frame, const Settings& settings);

struct Unit {
  using Settings = SlidingBoxes::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer,
                           kDefaults.degree, 0, 270, "direction the boxes move"},
                          plugin::kFourDirections),
      {"BANDS=", offsetof(Settings, bands), plugin::SettingKind::Integer, kDefaults.bands, 2, 9999,
       "number of boxes"},
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, kDefaults.reverse, 0, 1,
       "1: B's boxes slide in over A; otherwise A's boxes slide out"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // SlidingBoxesf.cpp

  // A frame with some progress first repairs a box count below one in the
  // record, so that it is saved as one from then on.
  static HGLOBAL render(const wipes::Frame& frame, Settings& settings);
  // "Sliding Boxes Out (270°,10)"
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

}  // namespace SlidingBoxes

namespace SlidingBoxesf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* SlidingBoxesDlg;
}  // namespace SlidingBoxesf
