// Bands Wipe 2 Phase: in the first half every second band is wiped in the
// chosen direction, in the second half the other bands the opposite way.
#include "BandsW2.h"

namespace BandsW2 {
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return Bands::render(Bands::Motion::Wipe, frame, settings.degree, settings.bands,
                       Bands::twoPhase(settings.bands, settings.phases));
}

void resetBeforeDialog(Settings& settings) { Bands::resetBeforeDialog(settings, {.fourDirections = true, .minBands = 2, .phases = 2}); }

}  // namespace BandsW2
