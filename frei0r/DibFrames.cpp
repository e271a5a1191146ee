#include "DibFrames.h"

#include <cstring>

#include "DibLib.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VTR_FRAMES_SSSE3 1
#endif

namespace frei0r {
namespace {

// The pixel words are read and written as little-endian: an RGBA pixel is
// r | g << 8 | b << 16 | a << 24 and a DIB pixel is b | g << 8 | r << 16.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

uint32_t load32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void store32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }

// r g b a -> b g r (in the low three bytes).
uint32_t bgrOf(uint32_t rgba) { return __builtin_bswap32(rgba) >> 8; }
// b g r -> r g b 255.
uint32_t rgbaOf(uint32_t bgr) { return __builtin_bswap32(bgr << 8) | 0xFF000000u; }

// One row, four pixels (16 bytes in, 12 out) at a time.
void rowToBgr(const uint32_t* in, int32_t width, unsigned char* out) {
  int32_t x = 0;
  for (; x + 4 <= width; x += 4, out += 12) {
    const uint32_t p0 = bgrOf(in[x]), p1 = bgrOf(in[x + 1]), p2 = bgrOf(in[x + 2]),
                   p3 = bgrOf(in[x + 3]);
    store32(out, p0 | p1 << 24);
    store32(out + 4, p1 >> 8 | p2 << 16);
    store32(out + 8, p2 >> 16 | p3 << 8);
  }
  for (; x < width; ++x, out += 3) {
    const uint32_t p = bgrOf(in[x]);
    out[0] = static_cast<unsigned char>(p);
    out[1] = static_cast<unsigned char>(p >> 8);
    out[2] = static_cast<unsigned char>(p >> 16);
  }
}

void rowToRgba(const unsigned char* in, int32_t width, uint32_t* out) {
  int32_t x = 0;
  for (; x + 4 <= width; x += 4, in += 12) {
    const uint32_t w0 = load32(in), w1 = load32(in + 4), w2 = load32(in + 8);
    out[x] = rgbaOf(w0);
    out[x + 1] = rgbaOf(w0 >> 24 | w1 << 8);
    out[x + 2] = rgbaOf(w1 >> 16 | w2 << 16);
    out[x + 3] = rgbaOf(w2 >> 8);
  }
  for (; x < width; ++x, in += 3) out[x] = rgbaOf(in[0] | in[1] << 8 | uint32_t(in[2]) << 16);
}

#ifdef VTR_FRAMES_SSSE3

// Sixteen pixels at a time with byte shuffles, where the processor has
// them; the rest of a row goes the plain way.
__attribute__((target("ssse3"))) void rowToBgrSsse3(const uint32_t* in, int32_t width,
                                                    unsigned char* out) {
  // r g b a -> b g r, four pixels into the low 12 bytes.
  const __m128i pick = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int32_t x = 0;
  for (; x + 16 <= width; x += 16, out += 48) {
    const auto* p = reinterpret_cast<const __m128i*>(in + x);
    const __m128i s0 = _mm_shuffle_epi8(_mm_loadu_si128(p), pick);
    const __m128i s1 = _mm_shuffle_epi8(_mm_loadu_si128(p + 1), pick);
    const __m128i s2 = _mm_shuffle_epi8(_mm_loadu_si128(p + 2), pick);
    const __m128i s3 = _mm_shuffle_epi8(_mm_loadu_si128(p + 3), pick);
    auto* q = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(q, _mm_or_si128(s0, _mm_slli_si128(s1, 12)));
    _mm_storeu_si128(q + 1, _mm_or_si128(_mm_srli_si128(s1, 4), _mm_slli_si128(s2, 8)));
    _mm_storeu_si128(q + 2, _mm_or_si128(_mm_srli_si128(s2, 8), _mm_slli_si128(s3, 4)));
  }
  rowToBgr(in + x, width - x, out);
}

__attribute__((target("ssse3"))) void rowToRgbaSsse3(const unsigned char* in, int32_t width,
                                                     uint32_t* out) {
  // b g r (12 bytes) -> r g b, alpha from the mask.
  const __m128i pick = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
  int32_t x = 0;
  for (; x + 16 <= width; x += 16, in += 48) {
    const auto* p = reinterpret_cast<const __m128i*>(in);
    const __m128i i0 = _mm_loadu_si128(p), i1 = _mm_loadu_si128(p + 1), i2 = _mm_loadu_si128(p + 2);
    auto* q = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(q, _mm_or_si128(_mm_shuffle_epi8(i0, pick), opaque));
    _mm_storeu_si128(q + 1,
                     _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(i1, i0, 12), pick), opaque));
    _mm_storeu_si128(q + 2,
                     _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(i2, i1, 8), pick), opaque));
    _mm_storeu_si128(q + 3, _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(i2, 4), pick), opaque));
  }
  rowToRgba(in, width - x, out + x);
}

// Eight pixels a step with the wider registers.  A step stores 32 bytes of
// which 24 are pixels (the next step overwrites the rest), and reads 32
// bytes for 24: the steps stop while 11 pixels remain, so that neither
// leaves the row.
__attribute__((target("avx2"))) void rowToBgrAvx2(const uint32_t* in, int32_t width,
                                                  unsigned char* out) {
  const __m256i pick = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2,
                                        1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i pack = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  int32_t x = 0;
  for (; x + 11 <= width; x += 8, out += 24) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, pick), pack));
  }
  rowToBgrSsse3(in + x, width - x, out);
}

__attribute__((target("avx2"))) void rowToRgbaAvx2(const unsigned char* in, int32_t width,
                                                   uint32_t* out) {
  const __m256i pick = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2, 1,
                                        0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m256i spread = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
  const __m256i opaque = _mm256_set1_epi32(int32_t(0xFF000000u));
  int32_t x = 0;
  for (; x + 11 <= width; x += 8, in += 24) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i pixels = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, spread), pick);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(pixels, opaque));
  }
  rowToRgbaSsse3(in, width - x, out + x);
}

// Sixty-four pixels a step with byte permutations across whole registers,
// then sixteen a step with one permutation, the 48 bytes of the step's
// 24-bit side read or written under a mask so that no step touches anything
// past its pixels.
constexpr uint64_t kBytes48 = (uint64_t(1) << 48) - 1;
constexpr uint64_t kAll = ~uint64_t(0);  // (the masked form: GCC 12 warns about the plain one)

// The byte orders of the permutations, made once.  RGBA to BGR: `pick`
// packs sixteen pixels into the low 48 bytes; sixty-four pixels make three
// whole registers, output register k taking byte 64 k + i from the two
// input registers it spans (the index counts from the first of them).
struct ToBgrOrders {
  alignas(64) uint8_t pick[64] = {};
  alignas(64) uint8_t spans[3][64] = {};
  constexpr ToBgrOrders() {
    for (int j = 0; j < 48; ++j) pick[j] = uint8_t(4 * (j / 3) + 2 - j % 3);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 64; ++i) {
        const int j = 64 * k + i;
        spans[k][i] = uint8_t(4 * (j / 3) + 2 - j % 3 - 64 * k);
      }
  }
};
// BGR to RGBA: output register m takes the 48 bytes from 48 m on, the first
// two from input registers 0 and 1, the last two from 1 and 2; spans[0] also
// serves sixteen pixels in one register.  The alpha bytes are set by an OR,
// whatever they pick.
struct ToRgbaOrders {
  alignas(64) uint8_t spans[4][64] = {};
  constexpr ToRgbaOrders() {
    for (int m = 0; m < 4; ++m)
      for (int j = 0; j < 64; ++j)
        spans[m][j] =
            uint8_t(3 * (j / 4) + (j % 4 < 3 ? 2 - j % 4 : 0) + 48 * m - (m < 2 ? 0 : 64));
  }
};
constexpr ToBgrOrders kToBgr;
constexpr ToRgbaOrders kToRgba;

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void rowToBgrAvx512(const uint32_t* in,
                                                                           int32_t width,
                                                                           unsigned char* out) {
  const __m512i pick = _mm512_load_si512(kToBgr.pick);
  const __m512i span0 = _mm512_load_si512(kToBgr.spans[0]),
                span1 = _mm512_load_si512(kToBgr.spans[1]),
                span2 = _mm512_load_si512(kToBgr.spans[2]);
  int32_t x = 0;
  for (; x + 64 <= width; x += 64, out += 192) {
    const __m512i p0 = _mm512_loadu_si512(in + x), p1 = _mm512_loadu_si512(in + x + 16),
                  p2 = _mm512_loadu_si512(in + x + 32), p3 = _mm512_loadu_si512(in + x + 48);
    _mm512_storeu_si512(out, _mm512_permutex2var_epi8(p0, span0, p1));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi8(p1, span1, p2));
    _mm512_storeu_si512(out + 128, _mm512_permutex2var_epi8(p2, span2, p3));
  }
  for (; x + 16 <= width; x += 16, out += 48) {
    const __m512i pixels = _mm512_loadu_si512(in + x);
    _mm512_mask_storeu_epi8(out, kBytes48, _mm512_maskz_permutexvar_epi8(kAll, pick, pixels));
  }
  rowToBgrAvx2(in + x, width - x, out);
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void rowToRgbaAvx512(const unsigned char* in,
                                                                            int32_t width,
                                                                            uint32_t* out) {
  const __m512i pick = _mm512_load_si512(kToRgba.spans[0]);
  const __m512i opaque = _mm512_set1_epi32(int32_t(0xFF000000u));
  const __m512i span0 = pick, span1 = _mm512_load_si512(kToRgba.spans[1]),
                span2 = _mm512_load_si512(kToRgba.spans[2]),
                span3 = _mm512_load_si512(kToRgba.spans[3]);
  int32_t x = 0;
  for (; x + 64 <= width; x += 64, in += 192) {
    const __m512i b0 = _mm512_loadu_si512(in), b1 = _mm512_loadu_si512(in + 64),
                  b2 = _mm512_loadu_si512(in + 128);
    _mm512_storeu_si512(out + x, _mm512_or_si512(_mm512_permutex2var_epi8(b0, span0, b1), opaque));
    _mm512_storeu_si512(out + x + 16,
                        _mm512_or_si512(_mm512_permutex2var_epi8(b0, span1, b1), opaque));
    _mm512_storeu_si512(out + x + 32,
                        _mm512_or_si512(_mm512_permutex2var_epi8(b1, span2, b2), opaque));
    _mm512_storeu_si512(out + x + 48,
                        _mm512_or_si512(_mm512_permutex2var_epi8(b1, span3, b2), opaque));
  }
  for (; x + 16 <= width; x += 16, in += 48) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(kBytes48, in);
    const __m512i pixels = _mm512_maskz_permutexvar_epi8(kAll, pick, bytes);
    _mm512_storeu_si512(out + x, _mm512_or_si512(pixels, opaque));
  }
  rowToRgbaAvx2(in, width - x, out + x);
}

#endif

void toBgr(const uint32_t* in, int32_t width, unsigned char* out, RowPath way) {
  switch (way) {
#ifdef VTR_FRAMES_SSSE3
    case RowPath::Avx512: return rowToBgrAvx512(in, width, out);
    case RowPath::Avx2: return rowToBgrAvx2(in, width, out);
    case RowPath::Ssse3: return rowToBgrSsse3(in, width, out);
#endif
    default: return rowToBgr(in, width, out);
  }
}

void toRgba(const unsigned char* in, int32_t width, uint32_t* out, RowPath way) {
  switch (way) {
#ifdef VTR_FRAMES_SSSE3
    case RowPath::Avx512: return rowToRgbaAvx512(in, width, out);
    case RowPath::Avx2: return rowToRgbaAvx2(in, width, out);
    case RowPath::Ssse3: return rowToRgbaSsse3(in, width, out);
#endif
    default: return rowToRgba(in, width, out);
  }
}

}  // namespace

size_t dib24Bytes(int32_t width, int32_t height) {
  return DibLib::kHeaderSize + size_t(DibLib::rowStride(uint32_t(width))) * size_t(height);
}

void rgbaToDib24(const uint32_t* rgba, int32_t width, int32_t height, unsigned char* dib,
                 RowPath path) {
  const RowPath way = DibLib::resolve(path);
  const uint32_t stride = DibLib::rowStride(uint32_t(width));
  DibLib::DibHeader header{};
  header.biSize = DibLib::kHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = stride * uint32_t(height);
  DibLib::writeHeader(dib, header);
  const size_t padding = stride - 3 * size_t(width);
  for (int32_t y = 0; y < height; ++y) {
    unsigned char* row = dib + DibLib::kHeaderSize + size_t(height - 1 - y) * stride;
    toBgr(rgba + size_t(y) * size_t(width), width, row, way);
    std::memset(row + 3 * size_t(width), 0, padding);
  }
}

void dib24ToRgba(const unsigned char* rows, int32_t width, int32_t height, uint32_t* rgba,
                 RowPath path) {
  const RowPath way = DibLib::resolve(path);
  const uint32_t stride = DibLib::rowStride(uint32_t(width));
  for (int32_t y = 0; y < height; ++y)
    toRgba(rows + size_t(height - 1 - y) * stride, width, rgba + size_t(y) * size_t(width), way);
}

}  // namespace frei0r
