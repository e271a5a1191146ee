/*
 * Checks the Cross Slide renderer, both ways, against pixel-by-pixel reference models and
 * hand-worked pixels. WipeRun renders one frame from provenance pictures A and B, whose pixels
 * record their picture and position, so at() can tell where an output pixel came from.
 * slideOutByPixel replays Cross Slide Out as in-place passes over a copy of A, so its visit order
 * decides what is read; slideInByPixel reads B directly. A comparison passes when differenceFrom
 * returns an empty string.
 */
#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "SameAsImage.h"
#include "Pictures.h"
#include "PlugHdr.h"
#include "WipeInstance.h"
#include "slides/CrossSlide.h"

namespace {

using CrossSlide::Way;
using numeric::Extended;
using numeric::Trunc;
using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::Origin;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

struct WipeRun {
  // Declared before out, so both pictures exist when out's initializer hands their data to render;
  // members initialize in declaration order.
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  WipeRun(Way way, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(CrossSlide::render(way, {a->data(), b->data(), p, 0, 0, 0})) {}
  Origin at(int32_t x, int32_t y) const { return testsupport::origin(testsupport::pixelOf(out.get(), x, y)); }
};

// The rules pixel by pixel, on arrays: Cross Slide Out writes in place in
// its two passes, reading the output as it stands; Cross Slide In reads B.
// A source outside the picture (negative progress) leaves the pixel.
Image slideOutByPixel(int32_t w, int32_t h, double progress) {
  Image out = testsupport::provenanceImage('A', w, h);
  const Extended p = progress, cx = Extended(w) / 2, cy = Extended(h) / 2;
  // At 720 x 576 and p = 0.5 the shifts are Trunc(179.75) = 179 and Trunc(143.75) = 143.
  const int64_t sx = Trunc((w - 1) * p / 2), sy = Trunc((h - 1) * p / 2);
  auto visit = [&](int32_t y) {
    for (int32_t x = 0; x < w; ++x) {
      // Columns compare with untruncated bounds and rows with truncated ones: at 720 x 576, p =
      // 0.5, that keeps columns 181..539 and rows 145..431.
      const bool cross = (cx - cx * p < x && x < cx * p + cx) ||
                         (Trunc(cy - cy * p) < y && y < Trunc(cy * p + cy));
      // Left of the centre a pixel reads sx further right, right of it sx further left, so A's
      // quadrants move outwards.
      const int64_t e = x <= (w - 1) / Extended(2) ? x + sx : x - sx;
      const int64_t g = y <= (h - 1) / Extended(2) ? y + sy : y - sy;
      if (cross)
        out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(x), int32_t(y));
      else if (testsupport::insideImage(out, e, g))
        out[size_t(y)][size_t(x)] = out[size_t(g)][size_t(e)];
    }
  };
  // Each pass reads rows its own pass has not yet written; the middle row, 287 for h = 576, is
  // visited by both passes.
  const int32_t middle = int32_t(Trunc((h - 1) / Extended(2)));
  for (int32_t y = 0; y <= middle; ++y) visit(y);
  for (int32_t y = h - 1; y >= middle; --y) visit(y);
  return out;
}

Image slideInByPixel(int32_t w, int32_t h, double progress) {
  Image out = testsupport::provenanceImage('A', w, h);
  // At p = 1, q = 0 empties the band and zeroes the shift, so every pixel is B in place.
  const Extended q = 1 - Extended(progress), cx = Extended(w) / 2, cy = Extended(h) / 2;
  const int64_t sx = Trunc((w - 1) * q / 2), sy = Trunc((h - 1) * q / 2);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool cross = (cx - cx * q < x && x < cx * q + cx) || (cy - cy * q < y && y < cy * q + cy);
      const int64_t e = x <= (w - 1) / Extended(2) ? x + sx : x - sx;
      const int64_t g = y <= (h - 1) / Extended(2) ? y + sy : y - sy;
      if (!cross && testsupport::insideImage(out, e, g)) out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(e), int32_t(g));
    }
  return out;
}

// Odd and even sizes; p = 0.05 on 101 x 23 gives sx = 2 with sy = 0, where
// the right half reads pixels its own row has just written; negative
// progress comes from a run of length 0.
TEST(CrossSlide, MatchesTheRulesPixelByPixel) {
  for (auto [w, h, p] : testsupport::inPlaceCases()) {
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::Out, w, h, p).out.get(), slideOutByPixel(w, h, p)), "")
        << "out " << w << "x" << h << " p " << p;
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::In, w, h, p).out.get(), slideInByPixel(w, h, p)), "")
        << "in " << w << "x" << h << " p " << p;
  }
}

TEST(CrossSlideOut, FullFrameAtHalfWay) {
  WipeRun run(Way::Out, 720, 576, 0.5);
  ASSERT_NE(run.out.get(), nullptr);
  // B's vertical band spans columns 181..539, its horizontal band rows 145..431.
  EXPECT_EQ(run.at(180, 0), (Origin{'A', 359, 143}));
  EXPECT_EQ(run.at(181, 0), (Origin{'B', 181, 0}));
  EXPECT_EQ(run.at(539, 144), (Origin{'B', 539, 144}));
  EXPECT_EQ(run.at(540, 0), (Origin{'A', 361, 143}));
  EXPECT_EQ(run.at(0, 145), (Origin{'B', 0, 145}));
  EXPECT_EQ(run.at(719, 431), (Origin{'B', 719, 431}));
  EXPECT_EQ(run.at(0, 432), (Origin{'A', 179, 289}));
  // The top-left quadrant shows A shifted up and left by (179, 143).
  EXPECT_EQ(run.at(0, 0), (Origin{'A', 179, 143}));
  EXPECT_EQ(run.at(180, 144), (Origin{'A', 359, 287}));
}

TEST(CrossSlideOut, AtTheEndOnlyTheCornerReadsACentre) {
  // At p = 1 the strict bounds cover columns 1..8 and rows 1..6, so only (0, 0) keeps A, read from
  // (0 + 4, 0 + 3).
  WipeRun run(Way::Out, 9, 7, 1);
  Rows rows = sourceMap(run.out.get());
  EXPECT_EQ(run.at(0, 0), (Origin{'A', 4, 3}));
  rows[0][0] = 'B';
  EXPECT_EQ(rows, Rows(7, "BBBBBBBBB"));
}

TEST(CrossSlideIn, EndsOnBAndStartsFromBsCentre) {
  EXPECT_EQ(sourceMap(WipeRun(Way::In, 9, 7, 1).out.get()), Rows(7, "BBBBBBBBB"));
  // q = 0.9: the corner shows B's (Trunc(8 * 0.9 / 2), Trunc(6 * 0.9 / 2)).
  EXPECT_EQ(WipeRun(Way::In, 9, 7, 0.1).at(0, 0), (Origin{'B', 3, 2}));
}

TEST(CrossSlide, StandStillAtZeroAndRefuseBTheyCannotRead) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (Way way : {Way::Out, Way::In}) {
    // Progress 0 leaves A both ways, even with no B; at p = 0.5 a narrower, 8-bit or missing B, or
    // a missing A, gives nullptr.
    EXPECT_EQ(sourceMap(WipeRun(way, 6, 4, 0).out.get()), Rows(4, "aaaaaa"));
    GlobalHandle first(CrossSlide::render(way, {a->data(), nullptr, 0, 0, 0, 0}));
    EXPECT_EQ(sourceMap(first.get()), Rows(4, "aaaaaa"));
    for (const void* b : {static_cast<const void*>(narrow->data()), static_cast<const void*>(grey.data()),
                          static_cast<const void*>(nullptr)})
      EXPECT_EQ(CrossSlide::render(way, {a->data(), b, 0.5, 0, 0, 0}), nullptr);
    EXPECT_EQ(CrossSlide::render(way, {nullptr, a->data(), 0.5, 0, 0, 0}), nullptr);
  }
}

}  // namespace
