#include "DibFrames.h"

#include <cstring>

#include "DibLib.h"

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

}  // namespace

size_t dib24Bytes(int32_t width, int32_t height) {
  return DibLib::kHeaderSize + size_t(DibLib::rowStride(uint32_t(width))) * size_t(height);
}

void rgbaToDib24(const uint32_t* rgba, int32_t width, int32_t height, unsigned char* dib) {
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
    rowToBgr(rgba + size_t(y) * size_t(width), width, row);
    std::memset(row + 3 * size_t(width), 0, padding);
  }
}

void dib24ToRgba(const unsigned char* rows, int32_t width, int32_t height, uint32_t* rgba) {
  const uint32_t stride = DibLib::rowStride(uint32_t(width));
  for (int32_t y = 0; y < height; ++y)
    rowToRgba(rows + size_t(height - 1 - y) * stride, width, rgba + size_t(y) * size_t(width));
}

}  // namespace frei0r
