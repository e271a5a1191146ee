// The vector forms of the fade passes, one file per instruction set (built
// with that set): each runs the whole registers of a row and answers how
// many bytes it did; the caller finishes the row.  Only the row passes'
// dispatch (FadeRows.cpp) calls these, and only on a processor that has the
// set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FadeRows::wide {

size_t lowerSse2(unsigned char* out, const unsigned char* in, size_t n, uint8_t down, uint8_t up);
size_t crossSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint8_t downA, uint8_t upA, uint8_t downB, uint8_t upB);
size_t blendSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint16_t multiplier);

size_t lowerAvx2(unsigned char* out, const unsigned char* in, size_t n, uint8_t down, uint8_t up);
size_t crossAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint8_t downA, uint8_t upA, uint8_t downB, uint8_t upB);
size_t blendAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                 uint16_t multiplier);

}  // namespace FadeRows::wide
