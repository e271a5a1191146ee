// The fade passes in SSE2 registers (this file is built with SSE2).
#include "FadeRowsWide.h"

#ifdef __SSE2__
#include "FadeLanes.h"

namespace FadeRows::wide {

// Whole 16-byte registers only; the answer, n rounded down to a multiple of 16, is where the
// caller's plain loop starts.
size_t lowerSse2(unsigned char* out, const unsigned char* in, size_t n, uint8_t down, uint8_t up) {
  return lowerLanes<Sse2Lanes>(out, in, n, down, up);
}

// Same count rule, both inputs lowered before the saturated add.
size_t crossSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint8_t downA, uint8_t upA, uint8_t downB, uint8_t upB) {
  return crossLanes<Sse2Lanes>(out, a, b, n, downA, upA, downB, upB);
}

// Called only when Blend has an exact multiplier; otherwise its steps would differ from the
// table's.
size_t blendSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint16_t multiplier) {
  return blendLanes<Sse2Lanes>(out, a, b, n, multiplier);
}

}  // namespace FadeRows::wide
#endif
