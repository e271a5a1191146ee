// RGBA8888 frames to 24-bit DIBs and back, against the layouts pixel by
// pixel, for widths that fill the wide steps, the narrow steps and the last
// few pixels of a row in every combination, each way the rows can go.  The buffers end at a guard
// page, and every row is checked after all rows are written, so a step
// that stores or reads past its row shows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DibFrames.h"
#include "GuardedBuffer.h"

namespace {

using testsupport::GuardedBuffer;

uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

std::vector<uint32_t> frame(int32_t width, int32_t height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) ^ 0x5A5A5A5Au;
  return pixels;
}

TEST(DibFrames, RgbaToDibAndBackFollowTheLayoutsForEveryWidth) {
  using frei0r::RowPath;
  for (RowPath path :
       {RowPath::Best, RowPath::Avx512, RowPath::Avx2, RowPath::Ssse3, RowPath::Plain})
    for (int32_t height : {1, 3}) {
      for (int32_t width = 1; width <= 150; ++width) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", way " +
                     std::to_string(int(path)));
        const std::vector<uint32_t> rgba = frame(width, height);
        const size_t stride = (3 * size_t(width) + 3) / 4 * 4;
        ASSERT_EQ(frei0r::dib24Bytes(width, height), 40 + stride * height);

        GuardedBuffer dib(std::vector<unsigned char>(frei0r::dib24Bytes(width, height), 0xEE));
        frei0r::rgbaToDib24(rgba.data(), width, height, dib.data(), path);
        const unsigned char* d = dib.data();
        EXPECT_EQ(le32(d), 40u);
        EXPECT_EQ(int32_t(le32(d + 4)), width);
        EXPECT_EQ(int32_t(le32(d + 8)), height);
        EXPECT_EQ(d[12] | d[13] << 8, 1);   // planes
        EXPECT_EQ(d[14] | d[15] << 8, 24);  // bits
        EXPECT_EQ(le32(d + 16), 0u);        // uncompressed
        EXPECT_EQ(le32(d + 20), stride * height);
        for (int32_t y = 0; y < height; ++y) {
          const unsigned char* row = d + 40 + (height - 1 - y) * stride;  // bottom-up
          for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = rgba[size_t(y) * width + x];
            ASSERT_EQ(row[3 * x], (p >> 16) & 255) << x << "," << y;  // blue
            ASSERT_EQ(row[3 * x + 1], (p >> 8) & 255) << x << "," << y;
            ASSERT_EQ(row[3 * x + 2], p & 255) << x << "," << y;  // red
          }
          for (size_t pad = 3 * size_t(width); pad < stride; ++pad) ASSERT_EQ(row[pad], 0) << pad;
        }

        GuardedBuffer back(std::vector<unsigned char>(rgba.size() * 4, 0xEE));
        frei0r::dib24ToRgba(d + 40, width, height, reinterpret_cast<uint32_t*>(back.data()), path);
        for (size_t i = 0; i < rgba.size(); ++i)
          ASSERT_EQ(le32(back.data() + 4 * i), rgba[i] | 0xFF000000u) << i;
      }
    }
}

}  // namespace
