/*
 * Checks the host's RGB to YCbCr conversion and its Y4M writer against exact integer arithmetic.
 * exactOf works out each component in millionths from weights scaled by a million, and
 * exactRounded rounds that half up and clamps it to 0..255. Together they are the reference that
 * host::convertRow, on every RowPath, and host::toYCbCr must match over all 2^24 colours. The last
 * test writes two frames of a 5 x 3 picture through one Y4mWriter, once in 4:4:4 and once in
 * 4:2:0, into a temporary file. It then reads the planes back and checks them pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "DibLib.h"
#include "GuardedBuffer.h"
#include "RowPath.h"
#include "Y4m.h"

namespace {

// The exact value rounded half up, in plain 64-bit rationals: millionths.
uint8_t exactRounded(int64_t millionths) {
  // Adding half a million before the truncating division rounds half up: a luma of 22.5 is
  // 22500000, plus 500000 is 23000000, giving 23.
  int64_t rounded = (millionths + 500000) / 1000000;  // never below 0 but by clamping
  return uint8_t(std::clamp<int64_t>(rounded, 0, 255));
}

// Each component scaled by a million, so the decimal weights become whole numbers and nothing is
// rounded before exactRounded.
struct Exact {
  int64_t y, cb, cr;  // millionths
};

// The chroma offset of 128 becomes 128000000. Pure blue (0,0,255) gives cb = 128000000 + 127500000
// = 255500000, that is 255.5, which rounds to 256 and clamps to 255.
Exact exactOf(int64_t r, int64_t g, int64_t b) {
  return {299000 * r + 587000 * g + 114000 * b,
          128000000 - 168736 * r - 331264 * g + 500000 * b,
          128000000 + 500000 * r - 418688 * g - 81312 * b};
}

// C++ % keeps the sign of the dividend, so adding 1000000 and taking % again makes the remainder
// nonnegative: -500000 leads to 500000, and -0.5 counts as halfway too.
bool isHalfway(int64_t millionths) { return ((millionths % 1000000) + 1000000) % 1000000 == 500000; }

TEST(Y4m, EveryColourConvertsToTheExactValueRoundedHalfUp) {
  // A row of all 2^24 colours, through the row conversion and the
  // single-pixel one.
  const int32_t count = 1 << 24;
  std::vector<unsigned char> pixels(size_t(count) * 3);
  // Colour c packs red in bits 16-23, green in 8-15 and blue in 0-7, stored blue first: c =
  // 0x123456 is red 0x12, green 0x34, blue 0x56.
  for (int32_t c = 0; c < count; ++c) {
    pixels[3 * size_t(c)] = uint8_t(c);             // blue
    pixels[3 * size_t(c) + 1] = uint8_t(c >> 8);    // green
    pixels[3 * size_t(c) + 2] = uint8_t(c >> 16);   // red
  }
  std::vector<uint8_t> luma(count), cb(count), cr(count);
  host::convertRow(pixels.data(), count, luma.data(), cb.data(), cr.data());
  // Mismatches from both checks add to wrong; only the first five are reported, but the final
  // EXPECT_EQ sees them all.
  int64_t wrong = 0, halfway = 0;
  for (int32_t c = 0; c < count; ++c) {
    int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
    Exact e = exactOf(r, g, b);
    uint8_t want[3] = {exactRounded(e.y), exactRounded(e.cb), exactRounded(e.cr)};
    uint8_t got[3] = {luma[c], cb[c], cr[c]};
    // toYCbCr takes red, green, blue, the reverse of the byte order in the row.
    host::YCbCr one = host::toYCbCr(r, g, b);
    uint8_t single[3] = {one.y, one.cb, one.cr};
    for (int k = 0; k < 3; ++k) {
      if (got[k] != want[k] || single[k] != want[k]) {
        if (++wrong <= 5)
          ADD_FAILURE() << "colour " << r << "," << g << "," << b << " plane " << k << ": "
                        << int(got[k]) << " / " << int(single[k]) << ", want " << int(want[k]);
      }
    }
    halfway += isHalfway(e.y) + isHalfway(e.cb) + isHalfway(e.cr);
    // Floating point with decimal weights agrees everywhere but on some of
    // the values exactly halfway, where the weights' binary error decides.
    double floating[3] = {0.299 * r + 0.587 * g + 0.114 * b,
                          128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                          128 + 0.5 * r - 0.418688 * g - 0.081312 * b};
    int64_t millionths[3] = {e.y, e.cb, e.cr};
    for (int k = 0; k < 3; ++k) {
      long rounded = std::clamp(std::lround(floating[k]), 0L, 255L);
      // Off a halfway value, double arithmetic must agree with the exact result; on one, the
      // binary error of weights such as 0.299 may tip std::lround either way.
      if (rounded != want[k] && !isHalfway(millionths[k]) && ++wrong <= 5)
        ADD_FAILURE() << "floating point disagrees off the edges at " << r << "," << g << "," << b;
    }
  }
  EXPECT_EQ(wrong, 0);
  // Over ten thousand exactly halfway values ensure the half-up rule is really exercised.
  EXPECT_GT(halfway, 10000);  // the rounding edges are among them
}

// Rows are converted eight pixels a step where the processor can: every
// way must give every colour the value of the single-pixel conversion, and
// every row width its tail, reading nothing past the row.
TEST(Y4m, EveryPathConvertsEveryColourAndEveryRowWidthAlike) {
  using DibLib::RowPath;
  const RowPath paths[] = {RowPath::Best, RowPath::Avx512, RowPath::Avx2, RowPath::Sse2,
                           RowPath::Plain};
  // The reference comes from toYCbCr on the plain vector `bytes`, while convertRow reads `pixels`,
  // which may be a separate guarded copy of the same bytes.
  auto check = [&](const std::vector<unsigned char>& bytes, const unsigned char* pixels,
                   int32_t count, const char* what) {
    std::vector<uint8_t> want(3 * size_t(count));
    for (int32_t c = 0; c < count; ++c) {
      const host::YCbCr one = host::toYCbCr(bytes[3 * size_t(c) + 2], bytes[3 * size_t(c) + 1],
                                             bytes[3 * size_t(c)]);
      want[3 * size_t(c)] = one.y;
      want[3 * size_t(c) + 1] = one.cb;
      want[3 * size_t(c) + 2] = one.cr;
    }
    for (RowPath path : paths) {
      std::vector<uint8_t> luma(count), cb(count), cr(count);
      host::convertRow(pixels, count, luma.data(), cb.data(), cr.data(), path);
      // first stays -1 only if every pixel matches; otherwise the loop stops at the first
      // differing index, which the failure message reports.
      int32_t first = -1;
      for (int32_t c = 0; c < count && first < 0; ++c)
        if (luma[c] != want[3 * size_t(c)] || cb[c] != want[3 * size_t(c) + 1] ||
            cr[c] != want[3 * size_t(c) + 2])
          first = c;
      EXPECT_EQ(first, -1) << what << " " << count << " pixels, path " << int(path);
    }
  };
  const int32_t count = 1 << 24;
  std::vector<unsigned char> all(size_t(count) * 3);
  for (int32_t c = 0; c < count; ++c) {
    // A different byte arrangement from the first test: blue takes c's middle byte, green the high
    // one and red the low one, still covering every colour once.
    all[3 * size_t(c)] = uint8_t(c >> 8);
    all[3 * size_t(c) + 1] = uint8_t(c >> 16);
    all[3 * size_t(c) + 2] = uint8_t(c);
  }
  check(all, all.data(), count, "every colour,");
  uint32_t seed = 99;
  // Widths 1 to 70 give rows shorter than one eight-pixel step and every remainder of eight
  // several times over.
  for (int32_t width = 1; width <= 70; ++width) {
    std::vector<unsigned char> row(3 * size_t(width));
    // A linear congruential step whose top byte is kept, so the rows look random but are the same
    // on every run.
    for (unsigned char& byte : row) byte = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    testsupport::GuardedBuffer guarded(row);
    check(row, guarded.data(), width, "a row of");
  }
}

TEST(Y4m, ValuesHalfwayBetweenStepsGoUpAndTheEndsClamp) {
  struct Case {
    int r, g, b;
    uint8_t y, cb, cr;
  } cases[] = {
      {0, 36, 12, 23, 122, 112},     // luma exactly 22.5
      {0, 21, 21, 15, 132, 118},     // red difference exactly 117.5
      {133, 133, 0, 118, 62, 139},   // blue difference exactly 61.5
      {0, 0, 0, 0, 128, 128},
      {255, 255, 255, 255, 128, 128},
      {0, 0, 255, 29, 255, 107},     // blue difference 255.5: clamped
      {255, 0, 0, 76, 85, 255},      // red difference 255.5: clamped
  };
  for (const Case& c : cases) {
    host::YCbCr got = host::toYCbCr(c.r, c.g, c.b);
    Exact e = exactOf(c.r, c.g, c.b);
    // Luma is also checked against exactRounded, which verifies that part of the table; the chroma
    // expectations rest on the table alone.
    EXPECT_EQ(exactRounded(e.y), c.y) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(got.y, c.y) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(got.cb, c.cb) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(got.cr, c.cr) << c.r << "," << c.g << "," << c.b;
  }
}

// Frames of odd sizes through both chroma layouts, the planes reused from
// frame to frame: each chroma sample of 4:2:0 is the rounded mean of its
// block, fewer pixels at an odd edge.
TEST(Y4m, FramesOfOddSizeCarryTheMeanOfEachChromaBlock) {
  // A 5 x 3 frame has a 3 x 2 chroma grid in 4:2:0: the last column's blocks have two pixels, the
  // last row's have two, and the corner block has one.
  const int32_t width = 5, height = 3;
  for (host::Chroma chroma : {host::Chroma::k444, host::Chroma::k420}) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    host::Y4mWriter writer(file, chroma);
    std::vector<std::vector<host::YCbCr>> frames;
    for (int frame = 0; frame < 2; ++frame) {
      DibLib::DibHandle dib(DibLib::allocDib24(width, height));
      DibLib::GlobalLockGuard lock(dib.get());
      DibLib::Dib24View view(lock.get());
      std::vector<host::YCbCr> expected;
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
          unsigned char* p = view.at(x, y);
          // uint8_t wraps the sums: at x 4, y 2, frame 1, blue is 148 + 182 + 50 = 380, stored as
          // 124. The frame terms make the second frame differ, so planes reused from the first
          // cannot pass.
          p[0] = uint8_t(37 * x + 91 * y + 50 * frame);
          p[1] = uint8_t(201 * x + 13 * y + 7 * frame);
          p[2] = uint8_t(255 - 60 * x - 17 * y);
          expected.push_back(host::toYCbCr(p[2], p[1], p[0]));
        }
      writer.write(lock.get());
      frames.push_back(expected);
    }
    writer.finish();
    long size = std::ftell(file);
    std::vector<unsigned char> bytes(size_t(size) + 1);
    std::rewind(file);
    ASSERT_EQ(std::fread(bytes.data(), 1, size_t(size), file), size_t(size));
    std::fclose(file);
    std::string text(bytes.begin(), bytes.begin() + size);
    // Skips the stream header up to its first newline; its contents are not checked here.
    size_t at = text.find('\n') + 1;
    for (const auto& expected : frames) {
      ASSERT_EQ(text.substr(at, 6), "FRAME\n");
      at += 6;
      for (int i = 0; i < width * height; ++i) EXPECT_EQ(bytes[at + i], expected[i].y) << i;
      at += width * height;
      for (int plane = 0; plane < 2; ++plane) {
        auto sample = [&](int32_t x, int32_t y) {
          const host::YCbCr& c = expected[size_t(y) * width + x];
          return plane == 0 ? c.cb : c.cr;
        };
        if (chroma == host::Chroma::k444) {
          for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) EXPECT_EQ(bytes[at++], sample(x, y));
          continue;
        }
        // (n + 1) / 2 rounds up, so 3 rows give 2 chroma rows and 5 columns give 3.
        for (int32_t y = 0; y < (height + 1) / 2; ++y)
          for (int32_t x = 0; x < (width + 1) / 2; ++x) {
            int sum = 0, count = 0;
            for (int32_t dy = 0; dy < 2 && 2 * y + dy < height; ++dy)
              for (int32_t dx = 0; dx < 2 && 2 * x + dx < width; ++dx, ++count)
                sum += sample(2 * x + dx, 2 * y + dy);
            // (sum + count / 2) / count rounds the mean half up: samples 10 and 11 give (21 + 1) /
            // 2 = 11.
            EXPECT_EQ(bytes[at++], (sum + count / 2) / count) << x << "," << y;
          }
      }
    }
    // Every byte has been accounted for, so the writer adds nothing after the last frame's planes.
    EXPECT_EQ(at, size_t(size));
  }
}

}  // namespace
