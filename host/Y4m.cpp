#include "Y4m.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "DibLib.h"
#include "PluginLibrary.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define Y4M_X86 1
#endif

namespace host {
namespace {

[[noreturn]] void writeFailed() {
  throw HostError(std::string("cannot write the Y4M stream to stdout: ") + std::strerror(errno));
}

// Full-range BT.601 in exact integer arithmetic, rounded half up.  Luma is
// (299 R + 587 G + 114 B) / 1000; each chroma is 128 plus its weights in
// millionths, which share the factor 32, so the numerators below are in
// units of 1/31250.  Each division is a multiplication by a rounded-up
// reciprocal and a shift, exact for every numerator the three bytes of a
// pixel can give (the error of the reciprocal times the largest numerator
// stays below one unit of the shift).
inline uint8_t lumaOf(uint32_t red, uint32_t green, uint32_t blue) {
  uint32_t numerator = 299 * red + 587 * green + 114 * blue + 500;  // < 2^18
  return uint8_t((uint64_t(numerator) * 274877907u) >> 38);         // / 1000
}

inline uint8_t chromaOf(uint32_t numerator) {  // 0 .. 8000000, in 1/31250
  uint32_t value = uint32_t((uint64_t(numerator) * 2251799814u) >> 46);  // / 31250
  return uint8_t(value > 255 ? 255 : value);
}

inline uint8_t blueDifferenceOf(uint32_t red, uint32_t green, uint32_t blue) {
  return chromaOf(4015625 + 15625 * blue - 5273 * red - 10352 * green);
}

inline uint8_t redDifferenceOf(uint32_t red, uint32_t green, uint32_t blue) {
  return chromaOf(4015625 + 15625 * red - 13084 * green - 2541 * blue);
}

}  // namespace

YCbCr toYCbCr(int red, int green, int blue) {
  uint32_t r = uint32_t(std::clamp(red, 0, 255)), g = uint32_t(std::clamp(green, 0, 255)),
           b = uint32_t(std::clamp(blue, 0, 255));
  return {lumaOf(r, g, b), blueDifferenceOf(r, g, b), redDifferenceOf(r, g, b)};
}

namespace {

void convertRowPlain(const unsigned char* pixels, int32_t width, uint8_t* luma, uint8_t* cb,
                     uint8_t* cr) {
  for (int32_t x = 0; x < width; ++x, pixels += 3) {
    uint32_t blue = pixels[0], green = pixels[1], red = pixels[2];
    luma[x] = lumaOf(red, green, blue);
    cb[x] = blueDifferenceOf(red, green, blue);
    cr[x] = redDifferenceOf(red, green, blue);
  }
}

#ifdef Y4M_X86

// (n × reciprocal) >> shift for the eight 32-bit lanes of n, each product
// formed in 64 bits: the same arithmetic as lumaOf and chromaOf.
template <int kShift>
__attribute__((target("avx2"))) inline __m256i divideLanes(__m256i n, __m256i reciprocal) {
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(n, reciprocal), kShift);
  const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(n, 32), reciprocal), kShift);
  return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

// Eight pixels a step, in 32-bit lanes: the numerators are sums of
// products of 16-bit pairs (blue with red, green alone), the divisions the
// reciprocal products of the plain loop.  A step reads 32 bytes for 24, so
// the steps stop while 11 pixels remain; the rest go the plain way.
__attribute__((target("avx2"))) void convertRowAvx2(const unsigned char* pixels, int32_t width,
                                                    uint8_t* luma, uint8_t* cb, uint8_t* cr) {
  const __m256i spread = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
  const __m256i pick = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1,
                                        2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), lowByte = _mm256_set1_epi32(0xFF);
  // (blue, red) and (green, 0) pairs of weights.
  const __m256i lumaBlueRed = _mm256_set1_epi32(114 | 299 << 16);
  const __m256i lumaGreen = _mm256_set1_epi32(587);
  const __m256i cbBlueRed = _mm256_set1_epi32(15625 | int32_t(uint32_t(-5273) << 16));
  const __m256i cbGreen = _mm256_set1_epi32(-10352 & 0xFFFF);
  const __m256i crBlueRed = _mm256_set1_epi32((-2541 & 0xFFFF) | 15625 << 16);
  const __m256i crGreen = _mm256_set1_epi32(-13084 & 0xFFFF);
  const __m256i lumaBias = _mm256_set1_epi32(500), chromaBias = _mm256_set1_epi32(4015625);
  const __m256i lumaReciprocal = _mm256_set1_epi64x(274877907);
  const __m256i chromaReciprocal = _mm256_set1_epi64x(2251799814);
  const __m256i most = _mm256_set1_epi32(255);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int32_t x = 0;
  for (; x + 11 <= width; x += 8, pixels += 24) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    const __m256i bgr = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, spread), pick);
    const __m256i blueRed = _mm256_and_si256(bgr, lowBytes);
    const __m256i green = _mm256_and_si256(_mm256_srli_epi32(bgr, 8), lowByte);
    const __m256i y = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_madd_epi16(blueRed, lumaBlueRed), _mm256_madd_epi16(green, lumaGreen)),
        lumaBias);
    const __m256i u = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_madd_epi16(blueRed, cbBlueRed), _mm256_madd_epi16(green, cbGreen)),
        chromaBias);
    const __m256i v = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_madd_epi16(blueRed, crBlueRed), _mm256_madd_epi16(green, crGreen)),
        chromaBias);
    const __m256i y8 = divideLanes<38>(y, lumaReciprocal);
    const __m256i u8 = _mm256_min_epu32(divideLanes<46>(u, chromaReciprocal), most);
    const __m256i v8 = _mm256_min_epu32(divideLanes<46>(v, chromaReciprocal), most);
    // Bytes per 128-bit half: Y0-3 Cb0-3 Cr0-3 and Y4-7 Cb4-7 Cr4-7; then
    // the dwords in plane order.
    const __m256i packed = _mm256_packus_epi16(_mm256_packus_epi32(y8, u8),
                                               _mm256_packus_epi32(v8, _mm256_setzero_si256()));
    const __m256i planes = _mm256_permutevar8x32_epi32(packed, order);
    const __m128i yCb = _mm256_castsi256_si128(planes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(luma + x), yCb);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cb + x), _mm_srli_si128(yCb, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cr + x), _mm256_extracti128_si256(planes, 1));
  }
  convertRowPlain(pixels, width - x, luma + x, cb + x, cr + x);
}

#endif

}  // namespace

void convertRow(const unsigned char* pixels, int32_t width, uint8_t* luma, uint8_t* cb,
                uint8_t* cr, DibLib::RowPath path) {
#ifdef Y4M_X86
  const DibLib::RowPath way = DibLib::resolve(path);
  if (way == DibLib::RowPath::Avx512 || way == DibLib::RowPath::Avx2)
    return convertRowAvx2(pixels, width, luma, cb, cr);
#else
  (void)path;
#endif
  convertRowPlain(pixels, width, luma, cb, cr);
}

Y4mWriter::Y4mWriter(std::FILE* out, Chroma chroma, int32_t framesPerSecond)
    : out_(out), chroma_(chroma), framesPerSecond_(framesPerSecond) {}

void Y4mWriter::writeHeader(int32_t width, int32_t height) {
  std::string header = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) +
                       " F" + std::to_string(framesPerSecond_) + ":1 Ip A1:1 " +
                       (chroma_ == Chroma::k444 ? "C444" : "C420jpeg") + " XCOLORRANGE=FULL\n";
  if (std::fwrite(header.data(), 1, header.size(), out_) != header.size()) writeFailed();
  width_ = width;
  height_ = height;
}

void Y4mWriter::convert(const void* dib, Y4mFrame& frame) const {
  shape(dib, frame, 1);
  convertBand(dib, frame, 0, 1);
}

void Y4mWriter::shape(const void* dib, Y4mFrame& frame, int32_t bands) const {
  DibLib::Dib24View view(dib);
  const int32_t width = view.width(), height = view.height();
  frame.width = width;
  frame.height = height;
  const size_t pixels = size_t(width) * height;
  const size_t chromaSize = chroma_ == Chroma::k444
                                ? pixels
                                : size_t((width + 1) / 2) * size_t((height + 1) / 2);
  // Every byte is written anew, so a frame's planes are reused from frame
  // to frame.
  frame.planes.resize(pixels + 2 * chromaSize);
  if (chroma_ == Chroma::k420) frame.rows.resize(4 * size_t(width) * size_t(bands));
}

// Band `band` of `bands`: a share of the rows (of the row pairs for 4:2:0),
// written into the planes alone, so that bands may run at once.
void Y4mWriter::convertBand(const void* dib, Y4mFrame& frame, int32_t band, int32_t bands) const {
  DibLib::Dib24View view(dib);
  const int32_t width = view.width(), height = view.height();
  const size_t pixels = size_t(width) * height;
  const int32_t halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
  const size_t chromaSize =
      chroma_ == Chroma::k444 ? pixels : size_t(halfWidth) * halfHeight;
  uint8_t* luma = frame.planes.data();
  uint8_t* cb = luma + pixels;
  uint8_t* cr = cb + chromaSize;
  if (chroma_ == Chroma::k444) {
    const int32_t first = int32_t(int64_t(height) * band / bands);
    const int32_t end = int32_t(int64_t(height) * (band + 1) / bands);
    for (int32_t y = first; y < end; ++y) {
      size_t at = size_t(y) * width;
      convertRow(view.row(y), width, luma + at, cb + at, cr + at);
    }
    return;
  }
  // 4:2:0: each chroma sample is the mean of its 2 x 2 block (fewer at an
  // odd edge), rounded half up; two rows are converted at a time.
  uint8_t* cbRows = frame.rows.data() + 4 * size_t(width) * size_t(band);
  uint8_t* crRows = cbRows + 2 * size_t(width);
  const int32_t pairs = width / 2;
  const int32_t first = int32_t(int64_t(halfHeight) * band / bands);
  const int32_t end = int32_t(int64_t(halfHeight) * (band + 1) / bands);
  for (int32_t y = first; y < end; ++y) {
    const bool two = 2 * y + 1 < height;
    convertRow(view.row(2 * y), width, luma + size_t(2 * y) * width, cbRows, crRows);
    if (two)
      convertRow(view.row(2 * y + 1), width, luma + size_t(2 * y + 1) * width, cbRows + width,
                 crRows + width);
    for (int k = 0; k < 2; ++k) {
      const uint8_t* top = k == 0 ? cbRows : crRows;
      const uint8_t* bottom = top + width;
      uint8_t* out = (k == 0 ? cb : cr) + size_t(y) * halfWidth;
      if (two) {
        for (int32_t x = 0; x < pairs; ++x)
          out[x] = uint8_t(
              (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 2) / 4);
        if (pairs < halfWidth) out[pairs] = uint8_t((top[width - 1] + bottom[width - 1] + 1) / 2);
      } else {
        for (int32_t x = 0; x < pairs; ++x) out[x] = uint8_t((top[2 * x] + top[2 * x + 1] + 1) / 2);
        if (pairs < halfWidth) out[pairs] = top[width - 1];
      }
    }
  }
}

void Y4mWriter::put(const Y4mFrame& frame) {
  if (width_ == 0) writeHeader(frame.width, frame.height);
  if (frame.width != width_ || frame.height != height_)
    throw HostError("a frame of " + std::to_string(frame.width) + " x " +
                    std::to_string(frame.height) + " pixels in a Y4M stream of " +
                    std::to_string(width_) + " x " + std::to_string(height_));
  if (std::fputs("FRAME\n", out_) == EOF) writeFailed();
  if (std::fwrite(frame.planes.data(), 1, frame.planes.size(), out_) != frame.planes.size())
    writeFailed();
}

void Y4mWriter::write(const void* dib) {
  convert(dib, frame_);
  put(frame_);
}

}  // namespace host

namespace host {

void Y4mWriter::finish() {
  if (std::fflush(out_) != 0 || std::ferror(out_)) writeFailed();
}

}  // namespace host
