// What the curtain effects share: a picture split into two halves along an
// axis, moved or uncovered by whole lines.  Lines are columns for the
// horizontal curtains (degree 0) and rows for the vertical ones (degree 90);
// every line operation covers the whole line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "DibLib.h"
#include "core/WipeEffect.h"

namespace Curtains {

enum class Axis {
  Columns,  // degree 0: the halves are the left and right half
  Rows,     // degree 90: the halves are the top and bottom half
};

// The axis a degree moves along; none for degrees other than 0 and 90.
std::optional<Axis> axisOf(int32_t degree);

// The lines of an axis, for a picture of width x height.
struct Lines {
  Axis axis;
  int32_t width, height;

  int32_t count() const { return axis == Axis::Columns ? width : height; }

  // Copies lines from..from + n - 1 of `source` onto lines to..to + n - 1
  // of `target`.  Where source and target are one picture the lines move as
  // a block, as if each line were read before any was written: a loop that
  // shifts towards higher lines from the top down, or towards lower lines
  // from the bottom up, gives the same.
  void copy(const DibLib::Dib24View& target, int32_t to, const DibLib::Dib24View& source,
            int32_t from, int32_t n) const;
};

// ---- Curtain Wipe and Curtain Push ----

struct Settings {
  int32_t degree;  // 0: horizontal curtains, 90: vertical (settings key DEGREE)
  uint8_t in;      // the in form: B closes in from both edges (settings key REVERSE)
};

inline constexpr plugin::SettingDef kDegreeRow = plugin::withChoices(
    {"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, 0, 0, 90,
     "horizontal curtains (the left and right halves) or vertical (top and bottom)"},
    plugin::kAxes);
inline constexpr plugin::SettingDef kReverseRow{
    "REVERSE=", offsetof(Settings, in), plugin::SettingKind::Flag, 0, 0, 1,
    "1: B comes in from both edges; otherwise it opens out of the middle"};

// What both dialogs do before their form appears: a degree other than 0 and
// 90 becomes 0, and the curtains then open outwards.
void resetOutOfRange(Settings& settings);

// " Out (Hor.)": in or out, then horizontal for degree 0, vertical for any other.
void decorate(plugin::PresentationState& state, const Settings& settings);

// Both dialogs lay out the same controls: the in form on RadioButton1 (the
// out form on RadioButton2), and the axis on the selector.
inline constexpr ui::Binding kDialogBindings[] = {
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
    {"Direction4Button1", "DEGREE=", ui::Converter::AxisDegree},
};

// How far the curtains stand at progress p in (0, 1] over lines 0..L-1, all
// formed in extended precision from p and truncated: the middle line M =
// (L - 1) / 2, the lines k = (L - 1) / 2 * p travelled from the edges and
// the lines m = (1 - p) * (L - 1) / 2 left from the middle.  k and m never
// exceed M.
struct Travel {
  int32_t middle, travelled, left;
  Travel(int32_t lines, double p);
};

// Draws one effect's curtains onto the copy of A, B attached.
using Draw = void (*)(const wipes::WipeCanvas& canvas, const Lines& lines, const Travel& travel,
                      bool in);

// A new 24-bit picture of A's size: the copy of A (any depth), with the
// curtains drawn where p > 0 and the degree is 0 or 90.  Null when A cannot
// be read, or when the curtains move and B is not a 24-bit picture at least
// as large as A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings, Draw draw);

}  // namespace Curtains
