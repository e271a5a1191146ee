// Bands Slide 2 Phase: the odd bands slide during the first half of the
// transition, the even bands the opposite way during the second.
#include "BandsS2.h"

namespace BandsS2 {

HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
  const auto timing =
      settings.phases == 1 ? BandsSlide::Timing::Together : BandsSlide::Timing::TwoPhases;
  return BandsSlide::render(frame, settings.degree, settings.reverse != 0, settings.bands, timing);
}

void resetBeforeDialog(Settings& settings) {
  BandsSlide::resetBeforeDialog(settings);
  settings.phases = 2;
}

}  // namespace BandsS2
