/*
 * Compares Center Merge's two ways against slow reference models written pixel by pixel, then
 * checks single pixels of a 100 x 100 run, the start and end pictures, and the refusal of an
 * unreadable B. WipeRun owns both source pictures and the result handle, so the pixels stay valid
 * while a test reads them.
 */
#include <gtest/gtest.h>

#include "SameAsImage.h"
#include "Pictures.h"
#include "slides/CenterMerge.h"

namespace {

using CenterMerge::Way;
using numeric::Extended;
using numeric::Trunc;
using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::Origin;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

// Members are built in declaration order, so `a` and `b` exist before `out` calls render with
// their data.
struct WipeRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  WipeRun(Way way, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(CenterMerge::render(way, {a->data(), b->data(), p, 0, 0, 0})) {}
  Origin at(int32_t x, int32_t y) const { return testsupport::origin(testsupport::pixelOf(out.get(), x, y)); }
};

// The rules pixel by pixel: Center Merge In in place, from the middle row
// up, then from below the middle down; Center Merge Out reading B.
Image mergeInByPixel(int32_t w, int32_t h, double progress) {
  // The model works in place on a copy of A. Outside the rectangle a pixel takes B at its own
  // position. Inside, it copies the pixel sx columns and sy rows further out, unless that lies
  // outside the image. At 100 wide and p = 0.5: hxe = 49.5, hx = 49, and sx = 49 - Trunc(24.75) =
  // 25.
  Image out = testsupport::provenanceImage('A', w, h);
  const Extended q = 1 - Extended(progress), hxe = (w - 1) / Extended(2), hye = (h - 1) / Extended(2);
  const int64_t hx = Trunc(hxe), hy = Trunc(hye);
  const int64_t sx = hx - Trunc(hxe * q), sy = hy - Trunc(hye * q);
  const Extended mx = w / Extended(2), my = h / Extended(2);
  auto visit = [&](int64_t y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool inside = Trunc(mx - mx * q) < x && x < Trunc(mx * q + mx) && Trunc(my - my * q) < y &&
                          y < Trunc(my * q + my);
      const int64_t e = x > hx ? x + sx : x - sx, g = y > hy ? y + sy : y - sy;
      if (!inside)
        out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(x), int32_t(y));
      else if (testsupport::insideImage(out, e, g))
        out[size_t(y)][size_t(x)] = out[size_t(g)][size_t(e)];
    }
  };
  // Visiting rows from the middle outwards means each inside pixel reads a row farther out that
  // has not been written yet and still holds A.
  for (int64_t y = hy; y >= 0; --y) visit(y);
  for (int64_t y = hy + 1; y < h; ++y) visit(y);
  return out;
}

Image mergeOutByPixel(int32_t w, int32_t h, double progress) {
  Image out = testsupport::provenanceImage('A', w, h);
  const Extended p = progress, hxe = (w - 1) / Extended(2), hye = (h - 1) / Extended(2);
  const int64_t sx = Trunc(hxe) - Trunc(hxe * p), sy = Trunc(hye) - Trunc(hye * p);
  const Extended mx = w / Extended(2), my = h / Extended(2);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Unlike the in model, these bounds are not truncated, and the reads come from B, so the
      // order of the visits does not matter.
      const bool inside = mx - mx * p < x && x < mx * p + mx && my - my * p < y && y < my * p + my;
      const int64_t e = x <= hxe ? x - sx : x + sx, g = y <= hye ? y - sy : y + sy;
      if (inside && testsupport::insideImage(out, e, g)) out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(e), int32_t(g));
    }
  return out;
}

// p = 0.02 on 101 x 23 gives sx = 1 with sy = 0, where the left half reads
// pixels its own row has just written.
TEST(CenterMerge, MatchesTheRulesPixelByPixel) {
  for (auto [w, h, p] : testsupport::inPlaceCases()) {
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::In, w, h, p).out.get(), mergeInByPixel(w, h, p)), "")
        << "in " << w << "x" << h << " p " << p;
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::Out, w, h, p).out.get(), mergeOutByPixel(w, h, p)), "")
        << "out " << w << "x" << h << " p " << p;
  }
}

TEST(CenterMerge, HalfWayOnAHundredColumns) {
  // Both: columns 26..74 inside, sx = 49 - Trunc(49.5 * 0.5) = 25.
  WipeRun out(Way::Out, 100, 100, 0.5);
  EXPECT_EQ(out.at(25, 50), (Origin{'A', 25, 50}));
  // x = 26 lies left of hxe, so e = 26 - 25 = 1. y = 50 lies below 49.5, so g = 50 + sy with sy =
  // 49 - Trunc(24.75) = 25, giving 75.
  EXPECT_EQ(out.at(26, 50), (Origin{'B', 1, 75}));
  EXPECT_EQ(out.at(74, 50), (Origin{'B', 99, 75}));
  EXPECT_EQ(out.at(75, 50), (Origin{'A', 75, 50}));
  WipeRun in(Way::In, 100, 100, 0.5);
  EXPECT_EQ(in.at(25, 50), (Origin{'B', 25, 50}));
  // Row 75 is visited after row 50, and column 99 reads nothing (99 + 25 is outside the image), so
  // it still holds A.
  EXPECT_EQ(in.at(74, 50), (Origin{'A', 99, 75})) << "still A's column 99 when it is read";
  EXPECT_EQ(in.at(26, 26), (Origin{'A', 1, 1}));
}

TEST(CenterMerge, StartOnAAndEndOnB) {
  for (Way way : {Way::In, Way::Out})
    EXPECT_EQ(sourceMap(WipeRun(way, 7, 5, 0).out.get()), Rows(5, "aaaaaaa"));
  // At p = 1, q = 0 makes the inside test Trunc(mx) < x < Trunc(mx), which is never true, so every
  // pixel takes B for both odd and even sizes.
  EXPECT_EQ(sourceMap(WipeRun(Way::In, 7, 5, 1).out.get()), Rows(5, "BBBBBBB"));
  EXPECT_EQ(sourceMap(WipeRun(Way::In, 8, 6, 1).out.get()), Rows(6, "BBBBBBBB"));
  // The growing rectangle's bounds are strict: at p = 1 it is 0 < x < W and
  // 0 < y < H, so the top row and the left column keep A.
  EXPECT_EQ(sourceMap(WipeRun(Way::Out, 7, 5, 1).out.get()),
            (Rows{"aaaaaaa", "aBBBBBB", "aBBBBBB", "aBBBBBB", "aBBBBBB"}));
}

TEST(CenterMerge, RefuseBTheyCannotRead) {
  auto a = provenancePicture('A', 6, 4);
  auto low = provenancePicture('B', 6, 3);
  for (Way way : {Way::In, Way::Out}) {
    EXPECT_EQ(CenterMerge::render(way, {a->data(), low->data(), 0.5, 0, 0, 0}), nullptr);
    EXPECT_EQ(CenterMerge::render(way, {a->data(), nullptr, 0.5, 0, 0, 0}), nullptr);
    // At p = 0 nothing reads B, so a missing B still gives A's copy.
    GlobalHandle first(CenterMerge::render(way, {a->data(), nullptr, 0, 0, 0, 0}));
    EXPECT_EQ(sourceMap(first.get()), Rows(4, "aaaaaa"));
  }
}

}  // namespace
