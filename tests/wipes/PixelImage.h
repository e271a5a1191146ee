// A picture as a plain grid of colour values, for references that draw a
// frame by its definition, loop by loop, and compare it with a renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "DibLib.h"
#include "Pictures.h"

namespace testsupport {

using PixelImage = std::vector<std::vector<uint32_t>>;  // [y][x]

inline PixelImage blankImage(int32_t w, int32_t h) {
  return PixelImage(static_cast<size_t>(h), std::vector<uint32_t>(static_cast<size_t>(w), 0));
}

// Every pixel of a packed 24-bit DIB.
inline PixelImage imageOf(const void* dib, int32_t w, int32_t h) {
  PixelImage img = blankImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = DibLib::getPixel(dib, x, y);
  return img;
}

// Every pixel of a 24-bit DIB handle.
inline PixelImage imageOf(HGLOBAL dib, int32_t w, int32_t h) {
  PixelImage img = blankImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = pixelOf(dib, x, y);
  return img;
}

}  // namespace testsupport
