/*
 * Implements the row passes: the Lowering split, the Blend step table, a plain loop per pass, and
 * x86 forms that run their widest registers and hand the rest of the row to the next narrower
 * form, ending in the plain loop. So each byte is written once, whatever n is. The public lower,
 * cross and blend resolve the requested path and choose a form; Blend also decides whether a
 * vector form may run at all.
 */
#include "FadeRows.h"

#include <algorithm>
#include <cstring>

#include "FadeRowsWide.h"
#include "Numeric.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define FADE_ROWS_X86 1
#endif

namespace FadeRows {

// Example: by = 300 gives down 255, up 0 (every channel to 0); by = -40 gives down 0, up 40.
Lowering::Lowering(int32_t by)
    : down(uint8_t(numeric::clampTo(by, 0, 255))), up(uint8_t(numeric::clampTo(-by, 0, 255))) {}

Blend::Blend(double p) {
  const numeric::Extended q = p;
  // One step per signed difference b - a; the plain loop indexes it at b - a + 255, so 0..510.
  for (int32_t d = -255; d <= 255; ++d) byDifference_[d + 255] = int32_t(numeric::Trunc(d * q));
  const int32_t* step = byDifference_ + 255;  // step[d], d = -255..255

  showsB_ = true;
  // Set before any early return below, so it holds even where no multiplier is found; at p = 1
  // every step equals d.
  for (int32_t d = -255; d <= 255; ++d) showsB_ = showsB_ && step[d] == d;

  // The smallest multiplier that reaches every step from below; then a
  // check that it overshoots none, the negative side included.
  uint64_t least = 0;
  for (int32_t d = 1; d <= 255; ++d) {
    // Leaving here keeps hasMultiplier_ false, so blend uses the plain loop over the table.
    if (step[d] < 0 || step[d] > d) return;  // progress outside 0..1
    // Ceiling of step × 65536 / d. Example p = 0.5: d = 2 asks 32768, d = 3 asks 21846; the
    // maximum, 32768, gives (3 × 32768) >> 16 = 1 = Trunc(1.5).
    least = std::max<uint64_t>(least, (uint64_t(step[d]) * 65536 + uint64_t(d) - 1) / uint64_t(d));
  }
  // The multiplier fills 16-bit lanes; p = 1 asks 65536.
  if (least > 0xFFFF) return;
  for (int32_t d = 0; d <= 255; ++d) {
    const int32_t product = int32_t((uint32_t(d) * uint32_t(least)) >> 16);
    // Vector forms negate the positive step where b is darker, so the negative side must mirror it
    // exactly.
    if (step[d] != product || step[-d] != -product) return;
  }
  multiplier_ = uint32_t(least);
  hasMultiplier_ = true;
}

namespace {

void lowerPlain(unsigned char* out, const unsigned char* in, size_t n, Lowering l) {
  for (size_t i = 0; i < n; ++i) out[i] = l(in[i]);
}

void crossPlain(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                Lowering la, Lowering lb) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned sum = unsigned(la(a[i])) + lb(b[i]);
    out[i] = static_cast<unsigned char>(sum > 255 ? 255 : sum);
  }
}

void blendPlain(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
                const Blend& blend) {
  for (size_t i = 0; i < n; ++i) out[i] = blend(a[i], b[i]);
}

#ifdef FADE_ROWS_X86

// The SSE2 and AVX2 forms (FadeLanes.h) do the whole registers; the next
// narrower form finishes the row.

void lowerSse2(unsigned char* out, const unsigned char* in, size_t n, Lowering l) {
  const size_t done = wide::lowerSse2(out, in, n, l.down, l.up);
  // The SSE2 form answers a multiple of 16; the plain loop finishes the 0..15 bytes left.
  lowerPlain(out + done, in + done, n - done, l);
}

void crossSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
               Lowering la, Lowering lb) {
  const size_t done = wide::crossSse2(out, a, b, n, la.down, la.up, lb.down, lb.up);
  crossPlain(out + done, a + done, b + done, n - done, la, lb);
}

void blendSse2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
               const Blend& blend) {
  const size_t done = wide::blendSse2(out, a, b, n, uint16_t(blend.multiplier()));
  blendPlain(out + done, a + done, b + done, n - done, blend);
}

void lowerAvx2(unsigned char* out, const unsigned char* in, size_t n, Lowering l) {
  const size_t done = wide::lowerAvx2(out, in, n, l.down, l.up);
  // Example n = 60: AVX2 does 32, SSE2 16 of the remaining 28, the plain loop the last 12.
  lowerSse2(out + done, in + done, n - done, l);
}

void crossAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
               Lowering la, Lowering lb) {
  const size_t done = wide::crossAvx2(out, a, b, n, la.down, la.up, lb.down, lb.up);
  crossSse2(out + done, a + done, b + done, n - done, la, lb);
}

void blendAvx2(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
               const Blend& blend) {
  const size_t done = wide::blendAvx2(out, a, b, n, uint16_t(blend.multiplier()));
  blendSse2(out + done, a + done, b + done, n - done, blend);
}

// Sixty-four bytes a step; the sign of each step picks, through a mask,
// whether it is added to a or subtracted from it.
__attribute__((target("avx512f,avx512bw"))) void blendAvx512(unsigned char* out,
                                                              const unsigned char* a,
                                                              const unsigned char* b, size_t n,
                                                              const Blend& blend) {
  const __m512i m = _mm512_set1_epi16(short(blend.multiplier())), zero = _mm512_setzero_si512();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i va = _mm512_loadu_si512(a + i);
    const __m512i vb = _mm512_loadu_si512(b + i);
    const __m512i rise = _mm512_subs_epu8(vb, va), fall = _mm512_subs_epu8(va, vb);
    const __m512i d = _mm512_or_si512(rise, fall);
    const __m512i step =
        _mm512_packus_epi16(_mm512_mulhi_epu16(_mm512_unpacklo_epi8(d, zero), m),
                            _mm512_mulhi_epu16(_mm512_unpackhi_epi8(d, zero), m));
    // Set where b ≤ a; there the step is subtracted from a, elsewhere added; where a equals b the
    // step is 0.
    const __mmask64 falling = _mm512_cmpeq_epi8_mask(rise, zero);
    const __m512i up = _mm512_add_epi8(va, step);
    _mm512_storeu_si512(out + i, _mm512_mask_sub_epi8(up, falling, va, step));
  }
  blendAvx2(out + i, a + i, b + i, n - i, blend);
}

#endif

}  // namespace

void lower(unsigned char* out, const unsigned char* in, size_t n, Lowering l, RowPath path) {
  switch (DibLib::resolve(path)) {
#ifdef FADE_ROWS_X86
    // Lowering and cross have no AVX-512 form, so that path takes AVX2, and SSSE3 takes SSE2.
    case RowPath::Avx512:
    case RowPath::Avx2: return lowerAvx2(out, in, n, l);
    case RowPath::Ssse3:
    case RowPath::Sse2: return lowerSse2(out, in, n, l);
#endif
    default: return lowerPlain(out, in, n, l);
  }
}

void cross(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
           Lowering la, Lowering lb, RowPath path) {
  switch (DibLib::resolve(path)) {
#ifdef FADE_ROWS_X86
    case RowPath::Avx512:
    case RowPath::Avx2: return crossAvx2(out, a, b, n, la, lb);
    case RowPath::Ssse3:
    case RowPath::Sse2: return crossSse2(out, a, b, n, la, lb);
#endif
    default: return crossPlain(out, a, b, n, la, lb);
  }
}

void blend(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
           const Blend& blend, RowPath path) {
  const RowPath way = DibLib::resolve(path);
  // Every step being the whole difference, the result is b byte for byte, so the copy matches the
  // loops.
  if (way != RowPath::Plain && blend.showsB()) {
    std::memcpy(out, b, n);
    return;
  }
  // Without an exact multiplier (progress outside 0..1, p = 1, or steps no single multiplier
  // reproduces) every path takes the plain loop.
  if (!blend.hasMultiplier()) return blendPlain(out, a, b, n, blend);
  switch (way) {
#ifdef FADE_ROWS_X86
    case RowPath::Avx512: return blendAvx512(out, a, b, n, blend);
    case RowPath::Avx2: return blendAvx2(out, a, b, n, blend);
    case RowPath::Ssse3:
    case RowPath::Sse2: return blendSse2(out, a, b, n, blend);
#endif
    default: return blendPlain(out, a, b, n, blend);
  }
}

}  // namespace FadeRows
