// What Bands Wipe, Bands Push and their 2 Phase forms share: the band
// geometry (alternate rows or columns in two sets), the single- and
// two-phase timing, the two motions, and the settings lines and names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Presentation.h"
#include "Settings.h"
#include "core/WipeEffect.h"

namespace Bands {

enum class Motion {
  Wipe,  // B is uncovered in place
  Push,  // B pushes A along each band
};

// Degree, bands and phases: Bands Wipe, Bands Wipe 2 Phase, Bands Push 2 Phase.
struct PhasedSettings {
  int32_t degree;  // direction of the phase-one bands: 0 right, 90 up, 180 left, 270 down
  int32_t bands;
  int32_t phases;  // 1: single-phase timing; anything else two-phase (with 2+ bands)
};

// Degree and bands: Bands Push, which always moves every band at once.
struct SinglePhaseSettings {
  int32_t degree;
  int32_t bands;
};

inline constexpr int32_t kDefaultBands = 10;
inline constexpr int32_t kMaxBands = 9999;

// The settings rows the band effects share; their dialogs offer 2..9999
// bands.  The degree's range is the effect's: 0..90 (an axis) or 0..270.
template <class Settings>
constexpr plugin::SettingDef degreeRow(int32_t maximum) {
  return maximum == 90
             ? plugin::withChoices({"DEGREE=", offsetof(Settings, degree),
                                    plugin::SettingKind::Integer, 0, 0, maximum,
                                    "axis the bands move along"},
                                   plugin::kAxes)
             : plugin::withChoices({"DEGREE=", offsetof(Settings, degree),
                                    plugin::SettingKind::Integer, 0, 0, maximum,
                                    "direction of the first set of bands"},
                                   plugin::kFourDirections);
}
template <class Settings>
constexpr plugin::SettingDef bandsRow() {
  return {"BANDS=", offsetof(Settings, bands), plugin::SettingKind::Integer, kDefaultBands, 2,
          kMaxBands, "number of bands"};
}
template <class Settings>
constexpr plugin::SettingDef phasesRow(int32_t phases) {
  return plugin::withChoices({"PHASES=", offsetof(Settings, phases), plugin::SettingKind::Integer,
                              phases, 1, 2, "every band at once, or one set after the other"},
                             plugin::kPhases);
}

// What a band dialog resets before its form appears (and keeps even when
// cancelled): a degree its selector cannot show (0 and 90 on an axis; 0,
// 90, 180 and 270 otherwise) or a bands value outside minBands..9999 gives
// degree 0 and 10 bands; an effect with phases then gets its own.
struct DialogReset {
  bool fourDirections;
  int32_t minBands;
  int32_t phases;  // 0: the effect has none
};

template <class Settings>
void resetBeforeDialog(Settings& settings, DialogReset reset) {
  const int32_t d = settings.degree;
  const bool degreeShown = d == 0 || d == 90 || (reset.fourDirections && (d == 180 || d == 270));
  if (!degreeShown || settings.bands < reset.minBands || settings.bands > kMaxBands) {
    settings.degree = 0;
    settings.bands = kDefaultBands;
  }
  if constexpr (requires { settings.phases; }) settings.phases = reset.phases;
}

// Two-phase timing needs two bands to take turns.
constexpr bool twoPhase(int32_t bands, int32_t phases) { return bands >= 2 && phases != 1; }

// One frame: the copy of A (any depth) with the bands moved.  A degree other
// than 0, 90, 180 or 270 draws nothing; the frame is then the copy of A and
// `drawn` is false.  Null output when A cannot be read, or when B is needed
// and is not a 24-bit picture of at least A's size.
wipes::Rendered render(Motion motion, const wipes::Frame& frame, int32_t degree, int32_t bands,
                       bool twoPhase);

// " (Hor.,10)" for degree 0, " (Ver.,10)" for any other.
void appendAxisAndBands(plugin::PresentationState& state, int32_t degree, int32_t bands);
// " (270°,12)", the degree sign being byte 0xB0.
void appendDegreeAndBands(plugin::PresentationState& state, int32_t degree, int32_t bands);

}  // namespace Bands
