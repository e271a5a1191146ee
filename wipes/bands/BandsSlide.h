// What Bands Slide and Bands Slide 2 Phase share: the picture cut into
// bands, neighbouring bands sliding the opposite way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BandsEdit.h"
#include "DeclaredDialog.h"
#include "Presentation.h"
#include "Settings.h"
#include "core/WipeFrame.h"

namespace BandsSlide {

inline constexpr int32_t kDefaultBands = 10;
inline constexpr int32_t kMaxBands = 9999;

// ---- settings, name and dialog of both effects ----

// What DEGREE= selects: rows or columns sliding (0, 90), or pushed.
inline constexpr plugin::SettingChoice kDirections[] = {
    {0, "rows slide"}, {90, "columns slide"}, {180, "rows push"}, {270, "columns push"}};

// The rows both effects declare (Bands Slide 2 Phase adds PHASES before
// REVERSE).  The dialog offers the axes 0 and 90; 270 and 180, the push
// forms, come from settings lines (and from the dialog's reset).
template <class Settings>
constexpr plugin::SettingDef degreeRow() {
  return plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer,
                              0, 0, 270, "what moves: rows or columns, slid or pushed"},
                             kDirections);
}
template <class Settings>
constexpr plugin::SettingDef bandsRow() {
  return {"BANDS=",  offsetof(Settings, bands), plugin::SettingKind::Integer, kDefaultBands, 2,
          kMaxBands, "number of bands"};
}
template <class Settings>
constexpr plugin::SettingDef reverseRow() {
  return {"REVERSE=",
          offsetof(Settings, reverse),
          plugin::SettingKind::Flag,
          0,
          0,
          1,
          "1: B slides in over A; otherwise A slides out (not read by 270 and 180)"};
}

// What both dialogs reset before the form appears (and keep even when
// cancelled): a degree other than 0 and 90, or a bands value outside
// 1..9999, gives degree 270, no REVERSE and 10 bands.
template <class Settings>
void resetBeforeDialog(Settings& settings) {
  const bool axis = settings.degree == 0 || settings.degree == 90;
  if (!axis || settings.bands < 1 || settings.bands > kMaxBands) {
    settings.degree = 270;
    settings.reverse = 0;
    settings.bands = kDefaultBands;
  }
}

// " In (Ver.,8)" or " Out (Hor.,10)": `vertical` and `horizontal` name the
// axis, vertical for any degree but 0.
void appendDecoration(plugin::PresentationState& state, bool reverse, int32_t degree, int32_t bands,
                      const char* vertical, const char* horizontal);

// Both forms: "Slide in" (RadioButton1) or "Slide out" (RadioButton2), the
// axis on Direction4Button1 and the number of bands in Edit1.
inline constexpr ui::Binding kBindings[] = {
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
    {"Direction4Button1", "DEGREE=", ui::Converter::AxisDegree},
};

// ---- rendering ----

enum class Walk {
  ByLines,       // whole stretches of lines at a time
  PixelByPixel,  // every line pixel by pixel: what ByLines must equal
};

// The two parts move together (single phase), or the odd bands in the first
// half and the even bands in the second (two phases).
enum class Timing { Together, TwoPhases };

// A new 24-bit picture of A's size: the copy of A (any depth) with the bands
// moved.  Degree 0 slides rows (odd right, even left), 90 columns (odd up,
// even down); with `reverse` B slides in over the standing A, otherwise A
// slides out and uncovers the standing B.  Degree 270 and 180 push columns
// (odd down) and rows (odd left), B following A.  Any other degree draws
// nothing.  Null when A cannot be read, or when the frame moves and B is not
// a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, int32_t degree, bool reverse, int32_t bands,
               Timing timing, Walk walk = Walk::ByLines);

}  // namespace BandsSlide
