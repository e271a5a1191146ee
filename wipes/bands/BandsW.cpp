// Bands Wipe: B is wiped in over A in alternate bands from opposite sides
// at the same time (or, with phases other than 1, one set after the other).
#include "BandsW.h"

namespace BandsW {
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return Bands::render(Bands::Motion::Wipe, frame, settings.degree, settings.bands,
                       Bands::twoPhase(settings.bands, settings.phases));
}

void resetBeforeDialog(Settings& settings) { Bands::resetBeforeDialog(settings, {.fourDirections = false, .minBands = 1, .phases = 1}); }

}  // namespace BandsW
