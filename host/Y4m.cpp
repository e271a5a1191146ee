#include "Y4m.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "DibLib.h"
#include "PluginLibrary.h"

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

void convertRow(const unsigned char* pixels, int32_t width, uint8_t* luma, uint8_t* cb,
                uint8_t* cr) {
  for (int32_t x = 0; x < width; ++x, pixels += 3) {
    uint32_t blue = pixels[0], green = pixels[1], red = pixels[2];
    luma[x] = lumaOf(red, green, blue);
    cb[x] = blueDifferenceOf(red, green, blue);
    cr[x] = redDifferenceOf(red, green, blue);
  }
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
  DibLib::Dib24View view(dib);
  const int32_t width = view.width(), height = view.height();
  frame.width = width;
  frame.height = height;
  const size_t pixels = size_t(width) * height;
  const int32_t halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
  const size_t chromaSize =
      chroma_ == Chroma::k444 ? pixels : size_t(halfWidth) * halfHeight;
  // Every byte is written anew, so a frame's planes are reused from frame
  // to frame.
  frame.planes.resize(pixels + 2 * chromaSize);
  uint8_t* luma = frame.planes.data();
  uint8_t* cb = luma + pixels;
  uint8_t* cr = cb + chromaSize;
  if (chroma_ == Chroma::k444) {
    for (int32_t y = 0; y < height; ++y) {
      size_t at = size_t(y) * width;
      convertRow(view.row(y), width, luma + at, cb + at, cr + at);
    }
    return;
  }
  // 4:2:0: each chroma sample is the mean of its 2 x 2 block (fewer at an
  // odd edge), rounded half up; two rows are converted at a time.
  frame.rows.resize(4 * size_t(width));
  uint8_t* cbRows = frame.rows.data();
  uint8_t* crRows = cbRows + 2 * size_t(width);
  const int32_t pairs = width / 2;
  for (int32_t y = 0; y < halfHeight; ++y) {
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
