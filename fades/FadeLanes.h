// The vector forms of the fade passes, written once over the register
// width: a `Lanes` type names a register and the byte operations on it, and
// each pass runs whole registers and leaves the rest of the row to its
// caller.  Included only by the files that compile one width each
// (FadeRowsSse2.cpp, FadeRowsAvx2.cpp, built with that instruction set), and
// kept to this file's own names: everything here has internal linkage, so
// no copy compiled for a wider set can stand in for another file's.
//
// Lowering is a saturating subtraction followed by a saturating addition;
// adding two lowered channels is one more.  The blend takes |b - a| into
// 16-bit lanes, multiplies by the multiplier keeping the high half, and adds
// the step to a or subtracts it, by the sign of b - a.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace {

template <class Lanes>
size_t lowerLanes(unsigned char* out, const unsigned char* in, size_t n, uint8_t down,
                  uint8_t up) {
  using V = typename Lanes::V;
  const V vDown = Lanes::fill(down), vUp = Lanes::fill(up);
  size_t i = 0;
  for (; i + Lanes::kBytes <= n; i += Lanes::kBytes)
    Lanes::store(out + i, Lanes::addSaturated(Lanes::subtractSaturated(Lanes::load(in + i), vDown), vUp));
  return i;
}

template <class Lanes>
size_t crossLanes(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                  uint8_t downA, uint8_t upA, uint8_t downB, uint8_t upB) {
  using V = typename Lanes::V;
  const V vDownA = Lanes::fill(downA), vUpA = Lanes::fill(upA);
  const V vDownB = Lanes::fill(downB), vUpB = Lanes::fill(upB);
  size_t i = 0;
  for (; i + Lanes::kBytes <= n; i += Lanes::kBytes) {
    const V u = Lanes::addSaturated(Lanes::subtractSaturated(Lanes::load(a + i), vDownA), vUpA);
    const V v = Lanes::addSaturated(Lanes::subtractSaturated(Lanes::load(b + i), vDownB), vUpB);
    Lanes::store(out + i, Lanes::addSaturated(u, v));
  }
  return i;
}

template <class Lanes>
size_t blendLanes(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                  uint16_t multiplier) {
  using V = typename Lanes::V;
  const V m = Lanes::fill16(multiplier), zero = Lanes::fill(0);
  size_t i = 0;
  for (; i + Lanes::kBytes <= n; i += Lanes::kBytes) {
    const V va = Lanes::load(a + i), vb = Lanes::load(b + i);
    const V rise = Lanes::subtractSaturated(vb, va), fall = Lanes::subtractSaturated(va, vb);
    const V d = Lanes::either(rise, fall);  // one of them is 0
    // Unpacking and packing both work within 128-bit halves: the bytes
    // come back in their places.
    const V step = Lanes::packSaturated(Lanes::mulHigh16(Lanes::widenLow(d, zero), m),
                                        Lanes::mulHigh16(Lanes::widenHigh(d, zero), m));
    // All ones where B is darker: (step ^ -1) - -1 = -step.
    const V sign = Lanes::equal(rise, zero);
    const V signedStep = Lanes::subtract(Lanes::exclusive(step, sign), sign);
    Lanes::store(out + i, Lanes::add(va, signedStep));
  }
  return i;
}

#ifdef __SSE2__
struct Sse2Lanes {
  using V = __m128i;
  static constexpr size_t kBytes = 16;
  static V load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void store(unsigned char* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V fill(uint8_t v) { return _mm_set1_epi8(char(v)); }
  static V fill16(uint16_t v) { return _mm_set1_epi16(short(v)); }
  static V addSaturated(V a, V b) { return _mm_adds_epu8(a, b); }
  static V subtractSaturated(V a, V b) { return _mm_subs_epu8(a, b); }
  static V add(V a, V b) { return _mm_add_epi8(a, b); }
  static V subtract(V a, V b) { return _mm_sub_epi8(a, b); }
  static V either(V a, V b) { return _mm_or_si128(a, b); }
  static V exclusive(V a, V b) { return _mm_xor_si128(a, b); }
  static V equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static V widenLow(V a, V zero) { return _mm_unpacklo_epi8(a, zero); }
  static V widenHigh(V a, V zero) { return _mm_unpackhi_epi8(a, zero); }
  static V mulHigh16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V packSaturated(V a, V b) { return _mm_packus_epi16(a, b); }
};
#endif

#ifdef __AVX2__
struct Avx2Lanes {
  using V = __m256i;
  static constexpr size_t kBytes = 32;
  static V load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
  }
  static void store(unsigned char* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V fill(uint8_t v) { return _mm256_set1_epi8(char(v)); }
  static V fill16(uint16_t v) { return _mm256_set1_epi16(short(v)); }
  static V addSaturated(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V subtractSaturated(V a, V b) { return _mm256_subs_epu8(a, b); }
  static V add(V a, V b) { return _mm256_add_epi8(a, b); }
  static V subtract(V a, V b) { return _mm256_sub_epi8(a, b); }
  static V either(V a, V b) { return _mm256_or_si256(a, b); }
  static V exclusive(V a, V b) { return _mm256_xor_si256(a, b); }
  static V equal(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static V widenLow(V a, V zero) { return _mm256_unpacklo_epi8(a, zero); }
  static V widenHigh(V a, V zero) { return _mm256_unpackhi_epi8(a, zero); }
  static V mulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V packSaturated(V a, V b) { return _mm256_packus_epi16(a, b); }
};
#endif

}  // namespace
