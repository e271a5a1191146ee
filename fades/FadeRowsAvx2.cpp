// The fade passes in AVX2 registers (this file is built with AVX2).
#include "FadeRowsWide.h"

#ifdef __AVX2__
#include "FadeLanes.h"

namespace FadeRows::wide {

// Whole 32-byte registers only; answers n rounded down to a multiple of 32, and FadeRows.cpp hands
// the rest to the SSE2 form.
size_t lowerAvx2(unsigned char* out, const unsigned char* in, size_t n, uint8_t down, uint8_t up) {
  return lowerLanes<Avx2Lanes>(out, in, n, down, up);
}

// Same count rule; each byte is the saturated sum of both lowered inputs.
size_t crossAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint8_t downA, uint8_t upA, uint8_t downB, uint8_t upB) {
  return crossLanes<Avx2Lanes>(out, a, b, n, downA, upA, downB, upB);
}

// Needs Blend's exact multiplier, since steps come out as (d × multiplier) >> 16.
size_t blendAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint16_t multiplier) {
  return blendLanes<Avx2Lanes>(out, a, b, n, multiplier);
}

}  // namespace FadeRows::wide
#endif
