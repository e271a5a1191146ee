// Bands Push 2 Phase: in the first half every second band is pushed in the
// chosen direction, in the second half the other bands the opposite way.
// With phases 1 it renders what Bands Push renders.
#include "BandsP2.h"

namespace BandsP2 {
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return Bands::render(Bands::Motion::Push, frame, settings.degree, settings.bands,
                       Bands::twoPhase(settings.bands, settings.phases));
}

void resetBeforeDialog(Settings& settings) { Bands::resetBeforeDialog(settings, {.fourDirections = true, .minBands = 1, .phases = 2}); }

}  // namespace BandsP2
