// Whether a transition is a pure reveal of picture B over picture A, told
// from its own frames, and the map of when each pixel turns to B.
//
// The effect is run over two provenance pictures: every pixel of A holds
// its own place (y * width + x) and every pixel of B the same with one more
// bit, so an output pixel says which picture and which place it came from.
// A pure reveal shows, at every step, each pixel's own A or own B, and a
// pixel that shows B keeps showing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Effects.h"

namespace host {

struct RevealMap {
  int32_t width = 0, height = 0;
  int32_t steps = 0;
  // Per pixel, rows top-down: the first step (0 .. steps) at which it shows
  // B, or steps + 1 for a pixel that never does.
  std::vector<int32_t> firstB;
  // Empty for a pure reveal; otherwise one sentence saying why it is not.
  std::string refusal;
};

// The largest picture a provenance pixel can name: 23 bits of place.
constexpr int64_t kMostRevealPixels = int64_t(1) << 23;

// Runs the effect instance as configured over steps + 1 frames (step k at
// progress k / steps) of width x height provenance pictures.  Stops at the
// first frame that shows it is no pure reveal.  Throws HostError when the
// effect refuses the pictures or a frame.
RevealMap traceReveal(const Instance& instance, int32_t width, int32_t height, int32_t steps);

// Whether the effect at its default settings is a pure reveal, judged on
// small pictures; false too for an effect that is not a two-picture one or
// refuses to run.
bool revealsPurely(const PluginLibrary& library, uint32_t index);

// The 16-bit levels of a threshold map for a compositor that shows B at a
// pixel once floor(progress * 65536) reaches its level.  `steps` is a power
// of two up to 32768: a pixel first B at step t gets t * 65536 / steps,
// exact, so that at progress t / steps it turns just as the effect does; a
// pixel B only at the end (or never) gets 65535, which no frame of a run
// under 65536 frames reaches.
std::vector<uint16_t> revealLevels(const RevealMap& map);

// A binary 16-bit PGM (maxval 65535, samples big-endian, rows top-down).
std::vector<uint8_t> pgm16(int32_t width, int32_t height, const std::vector<uint16_t>& levels);

}  // namespace host
