// The harness of the tests that hold a fast renderer against the rule it
// shortens: pictures as [y][x] tables of colour values, the first pixel
// where a frame differs from a per-pixel rule, and the sizes and progress
// values a host uses.
#pragma once

#include <string>
#include <vector>

#include "DibLib.h"
#include "Pictures.h"

namespace testsupport {

using Image = std::vector<std::vector<uint32_t>>;  // [y][x]

inline Image imageOf(const void* dib, int32_t w, int32_t h) {
  Image img(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = DibLib::getPixel(dib, x, y);
  return img;
}

inline Image imageOf(HGLOBAL dib, int32_t w, int32_t h) {
  Image img(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = pixelOf(dib, x, y);
  return img;
}

// The first pixel of a frame over provenance pictures where the source
// differs from showsB(x, y) (B, else A), or "".  Provenance keeps 11 bits of
// a coordinate: compared as far as it goes.
template <class ShowsB>
std::string firstDifference(HGLOBAL out, int32_t w, int32_t h, ShowsB showsB) {
  if (!out) return "null output";
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const Origin want{showsB(x, y) ? 'B' : 'A', x & 0x7FF, y & 0x7FF};
      const Origin got = origin(pixelOf(out, x, y));
      if (!(got == want))
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + describe(got);
    }
  return "";
}

struct FrameSize {
  int32_t w, h;
};
// Odd and even frames, and long thin ones up to the largest height.
inline constexpr FrameSize kRuleSizes[] = {{160, 120}, {161, 121}, {3, 4001}, {4000, 3}, {2, 30000}};

// The progress values of a run of `length` frames after the first.
inline std::vector<double> progressOfRun(int32_t length) {
  std::vector<double> ps;
  for (int32_t i = 1; i < length; ++i) ps.push_back(double(i) / double(length - 1));
  return ps;
}

}  // namespace testsupport
