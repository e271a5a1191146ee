// What Falling Bands Slide, Push and Wipe share: the picture divided into
// strips lying along the motion, which change over one after another.
// Strip k of n starts at the time (k - 1) * 0.75 / n and travels the length
// of its lines along a sine curve within about a quarter of the transition.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BandsEdit.h"
#include "DeclaredDialog.h"
#include "Numeric.h"
#include "Presentation.h"
#include "Settings.h"
#include "core/WipeFrame.h"

namespace FallingBands {

// The settings all three effects keep (REVERSE is read by the slide only).
struct Settings {
  int32_t degree;    // direction of motion: 0 right, 90 up, 180 left, 270 down
  uint8_t reverse;   // slide only: B slides in (true) or A slides out (false)
  uint8_t otherEnd;  // the bottommost / rightmost strip moves first
  int32_t bands;     // number of strips
  int32_t reserved;  // not read
};

inline constexpr int32_t kDefaultDegree = 270;
inline constexpr int32_t kDefaultBands = 10;
inline constexpr int32_t kMaxBands = 9999;

enum class Kind { Slide, Push, Wipe };

// ---- settings, name and dialog of the three effects ----

// The rows in line order: DEGREE, BANDS, OTHEREND, and for the slide REVERSE.
inline constexpr plugin::SettingDef kDegreeRow = plugin::withChoices(
    {"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer, kDefaultDegree, 0, 270,
     "direction of motion"},
    plugin::kFourDirections);
inline constexpr plugin::SettingDef kBandsRow{
    "BANDS=",  offsetof(Settings, bands), plugin::SettingKind::Integer, kDefaultBands, 2,
    kMaxBands, "number of strips"};
inline constexpr plugin::SettingDef kOtherEndRow{"OTHEREND=",
                                                 offsetof(Settings, otherEnd),
                                                 plugin::SettingKind::Flag,
                                                 0,
                                                 0,
                                                 1,
                                                 "1: the bottommost / rightmost strip moves first"};
inline constexpr plugin::SettingDef kReverseRow{
    "REVERSE=",
    offsetof(Settings, reverse),
    plugin::SettingKind::Flag,
    0,
    0,
    1,
    "1: the new picture slides in; otherwise the old one slides out"};

// What the dialogs reset before the form appears (and keep even when
// cancelled): a degree other than 0, 90, 180 and 270, or a bands value
// outside 1..9999, gives the defaults: 270, 10 bands, no REVERSE or OTHEREND.
void resetBeforeDialog(Settings& settings);

// What a frame that moves leaves in the record: a bands value of 1 or less
// becomes 1 (and is what the settings lines then save).
void repairAfterFrame(const wipes::Frame& frame, Settings& settings);

// " Out (270°,10)" for the slide (" In" with REVERSE), " (90°,10)" for the
// others; the degree sign is byte 0xB0.
void appendDecoration(plugin::PresentationState& state, Kind kind, const Settings& settings);

// The forms' direction (four straight ones; a selection with no degree reads
// as 0) and OTHEREND; the slide's form adds RadioButton1 / RadioButton2.
inline constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
    {"CheckBox1", "OTHEREND=", ui::Converter::CheckBox},
};
inline constexpr ui::Binding kSlideBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
    {"CheckBox1", "OTHEREND=", ui::Converter::CheckBox},
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
};

// ---- rendering ----

enum class Walk {
  ByLines,       // whole stretches of lines at a time
  PixelByPixel,  // every line pixel by pixel: what ByLines must equal
};

// The number of strips a frame is drawn with: 1 or less counts as 1.
constexpr int32_t drawnBands(int32_t bands) { return bands <= 1 ? 1 : bands; }

// The strip (1 .. bands) that holds line v of `lines`: the smallest k with
// v < k * (lines / bands), at most `bands`.
int64_t stripOf(int32_t v, int32_t lines, int32_t bands);

// How far the lines of a strip starting at time s have travelled at time q,
// 0 .. length - 1.
int32_t stripOffset(numeric::Extended q, double s, int32_t length);

// A new 24-bit picture of A's size: the copy of A (any depth) with the lines
// moved.  Any degree but 0, 90, 180 and 270 draws nothing; a bands value of
// 1 or less draws one strip.  Lines one pixel long, which cannot travel,
// show B from the moment their strip has arrived, so the last frame is B
// there too.  Null when A cannot be read, or when the frame moves and B is
// not a 24-bit picture at least as large as A.
HGLOBAL render(const wipes::Frame& frame, Kind kind, const Settings& settings,
               Walk walk = Walk::ByLines);

}  // namespace FallingBands
