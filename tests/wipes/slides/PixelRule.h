// A plain form of an in-place wipe for tests: pictures A, B and the output
// as arrays of colour values, read and written one pixel at a time in the
// order a rule states, to hold a renderer's output against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Numeric.h"
#include "Pictures.h"

namespace testsupport {

struct Grid {
  int32_t w = 0, h = 0;
  std::vector<uint32_t> px;
  Grid(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * height) {}
  uint32_t& at(int64_t x, int64_t y) { return px[size_t(y) * w + size_t(x)]; }
  bool inside(int64_t x, int64_t y) const { return x >= 0 && x < w && y >= 0 && y < h; }
};

// The provenance picture of one source as a grid.
inline Grid provenanceGrid(char source, int32_t w, int32_t h) {
  Grid grid(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) grid.at(x, y) = provenance(source, x, y);
  return grid;
}

// Whether a rendered 24-bit DIB holds exactly the grid; names the first
// pixel that differs.
inline ::testing::AssertionResult holdsGrid(HGLOBAL dib, Grid& expected) {
  if (!dib) return ::testing::AssertionFailure() << "no output";
  auto [w, h] = sizeOf(dib);
  if (w != expected.w || h != expected.h) return ::testing::AssertionFailure() << "size differs";
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(dib));
  const size_t stride = (3 * size_t(w) + 3) & ~size_t(3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const unsigned char* p = bytes + 40 + (size_t(h) - 1 - y) * stride + 3 * size_t(x);
      const uint32_t actual = p[0] * 65536u + p[1] * 256u + p[2];
      if (actual != expected.at(x, y)) {
        GlobalUnlock(dib);
        return ::testing::AssertionFailure()
               << "pixel (" << x << "," << y << ") is " << describe(origin(actual)) << ", expected "
               << describe(origin(expected.at(x, y)));
      }
    }
  GlobalUnlock(dib);
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
