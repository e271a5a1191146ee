// Bands Slide: neighbouring bands slide the opposite way, all at once.
#include "BandsS.h"

namespace BandsS {

HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
  return BandsSlide::render(frame, settings.degree, settings.reverse != 0, settings.bands,
                            BandsSlide::Timing::Together);
}

}  // namespace BandsS
