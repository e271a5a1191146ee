// Bands Push: in every band B pushes A out, alternate bands pushing in
// opposite directions at the same time.
#include "BandsP.h"

namespace BandsP {
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings) {
  return Bands::render(Bands::Motion::Push, frame, settings.degree, settings.bands,
                       /*twoPhase=*/false);
}

void resetBeforeDialog(Settings& settings) { Bands::resetBeforeDialog(settings, {.fourDirections = false, .minBands = 1, .phases = 0}); }

}  // namespace BandsP
