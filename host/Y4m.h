// A YUV4MPEG2 stream of 24-bit frames, as video tools read it: full-range
// BT.601 YCbCr, either 4:4:4 (C444) or 4:2:0 with centred chroma (420jpeg).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "RowPath.h"

namespace host {

enum class Chroma { k444, k420 };

// One frame converted: its size and its planes, Y then Cb then Cr.
struct Y4mFrame {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> planes;
  std::vector<uint8_t> rows;  // room for the work of a conversion
};

class Y4mWriter {
 public:
  Y4mWriter(std::FILE* out, Chroma chroma, int32_t framesPerSecond = 25);

  // Writes one 24-bit packed DIB; the first one fixes the stream's size.
  // Throws HostError for a frame of another size or a failed write.
  void write(const void* dib);
  // The two halves of write: the conversion (safe to run on several
  // threads at once, each with a frame of its own) and the writing of
  // converted frames, in order.
  void convert(const void* dib, Y4mFrame& frame) const;
  // convert in bands: shape sizes the frame for `bands` bands, and then
  // each convertBand (0 .. bands - 1, on any threads, at once) converts its
  // share of the rows.
  void shape(const void* dib, Y4mFrame& frame, int32_t bands) const;
  void convertBand(const void* dib, Y4mFrame& frame, int32_t band, int32_t bands) const;
  void put(const Y4mFrame& frame);
  // Flushes the stream; throws HostError when any of it could not be written.
  void finish();

 private:
  void writeHeader(int32_t width, int32_t height);

  std::FILE* out_;
  Chroma chroma_;
  int32_t framesPerSecond_;
  int32_t width_ = 0, height_ = 0;
  Y4mFrame frame_;
};

// Full-range BT.601 of one pixel, rounded and clamped to 0..255.
struct YCbCr {
  uint8_t y, cb, cr;
};
// Exact: the rational value rounded half up, so that a value exactly
// halfway between two steps always goes up.
YCbCr toYCbCr(int red, int green, int blue);
// One row of 24-bit pixels (blue, green, red) to its three planes; `path`
// chooses the instructions (the tests try each).
void convertRow(const unsigned char* pixels, int32_t width, uint8_t* luma, uint8_t* cb,
                uint8_t* cr, DibLib::RowPath path = DibLib::RowPath::Best);

}  // namespace host
