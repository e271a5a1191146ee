#include <gtest/gtest.h>

#include "SameAsImage.h"
#include "Pictures.h"
#include "slides/Ripple.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using Ripple::Way;
using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::Origin;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

struct WipeRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  WipeRun(Way way, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(Ripple::render(way, {a->data(), b->data(), p, 0, 0, 0})) {}
  Origin at(int32_t x, int32_t y) const { return testsupport::origin(testsupport::pixelOf(out.get(), x, y)); }
};

// Both rules pixel by pixel, in place, each in its row order; a source
// outside the picture (negative progress) leaves the pixel.
Image rippleInByPixel(int32_t w, int32_t h, double progress) {
  Image out = testsupport::provenanceImage('A', w, h);
  const Extended q = 1 - Extended(progress), hxe = (w - 1) / Extended(2), hye = (h - 1) / Extended(2);
  const int64_t hy = Trunc(hye);
  const int64_t sx = Trunc(hxe) - Trunc(hxe * q), sy = hy - Trunc(hye * q);
  const Extended mx = w / Extended(2), my = h / Extended(2);
  auto visit = [&](int64_t y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool inside = mx - mx * q < x && x < mx * q + mx - 1 && my - my * q < y && y < my * q + my - 1;
      const int64_t e = x <= hxe ? x - sx : x + sx, g = y <= hye ? y - sy : y + sy;
      if (!inside)
        out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(x), int32_t(y));
      else if (testsupport::insideImage(out, e, g))
        out[size_t(y)][size_t(x)] = out[size_t(g)][size_t(e)];
    }
  };
  for (int64_t y = 0; y <= hy; ++y) visit(y);
  for (int64_t y = h - 1; y >= hy; --y) visit(y);
  return out;
}

Image rippleOutByPixel(int32_t w, int32_t h, double progress) {
  Image out = testsupport::provenanceImage('A', w, h);
  const Extended p = progress, hxe = (w - 1) / Extended(2), hye = (h - 1) / Extended(2);
  const int64_t hy = Trunc(hye);
  const int64_t tx = Trunc((w - 1) * p / 2), ty = Trunc((h - 1) * p / 2);
  const Extended mx = w / Extended(2), my = h / Extended(2);
  auto visit = [&](int64_t y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool cross = (mx - mx * p < x && x < mx * p + mx) || (my - my * p < y && y < my * p + my);
      const int64_t e = x <= hxe ? x + tx : x - tx, g = y <= hye ? y + ty : y - ty;
      if (cross)
        out[size_t(y)][size_t(x)] = testsupport::provenance('B', int32_t(x), int32_t(y));
      else if (testsupport::insideImage(out, e, g))
        out[size_t(y)][size_t(x)] = out[size_t(g)][size_t(e)];
    }
  };
  for (int64_t y = hy; y >= 0; --y) visit(y);
  for (int64_t y = hy; y < h; ++y) visit(y);
  return out;
}

// Small p leaves one of the shifts 0 on these sizes, so rows read
// themselves; the middle row is written twice.
TEST(Ripple, MatchesTheRulesPixelByPixel) {
  for (auto [w, h, p] : testsupport::inPlaceCases()) {
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::In, w, h, p).out.get(), rippleInByPixel(w, h, p)), "")
        << "in " << w << "x" << h << " p " << p;
    EXPECT_EQ(testsupport::differenceFrom(WipeRun(Way::Out, w, h, p).out.get(), rippleOutByPixel(w, h, p)), "")
        << "out " << w << "x" << h << " p " << p;
  }
}

// W = H = 100, p = 0.1: tx = ty = Trunc(4.95) = 4.  The cross bounds are
// formed in extended precision, where 50 x 0.1 lies a little above 5: the
// cross is 44.99.. < x < 55.00.., so lines 45 and 55 are in it.  Row 44,
// written after rows 49 to 45, copies its left region from row 48 at x + 4:
// B, which the cross put there.
TEST(RippleOut, RepeatsTheCrossInTheRowsItWrites) {
  WipeRun run(Way::Out, 100, 100, 0.1);
  EXPECT_EQ(run.at(45, 0), (Origin{'B', 45, 0}));
  EXPECT_EQ(run.at(55, 0), (Origin{'B', 55, 0}));
  EXPECT_EQ(run.at(0, 45), (Origin{'B', 0, 45}));
  EXPECT_EQ(run.at(0, 44), (Origin{'B', 4, 48}));
  EXPECT_EQ(run.at(44, 44), (Origin{'B', 48, 48}));
  // Row 40 copies row 44, which holds row 48's B four columns on.
  EXPECT_EQ(run.at(0, 40), (Origin{'B', 8, 48}));
}

TEST(RippleIn, HalfWayOnAHundredColumns) {
  // Inside columns satisfy 25 < x < 74: column 74 shows B.
  WipeRun run(Way::In, 100, 100, 0.5);
  EXPECT_EQ(run.at(74, 50), (Origin{'B', 74, 50}));
  EXPECT_EQ(run.at(25, 50), (Origin{'B', 25, 50}));
  // Column 73 is inside and copies row 75, written earlier, 25 columns out.
  EXPECT_EQ(run.at(73, 50), (Origin{'B', 98, 75}));
}

TEST(Ripple, StartOnAAndEndOnB) {
  for (Way way : {Way::In, Way::Out})
    EXPECT_EQ(sourceMap(WipeRun(way, 7, 5, 0).out.get()), Rows(5, "aaaaaaa"));
  EXPECT_EQ(sourceMap(WipeRun(Way::In, 7, 5, 1).out.get()), Rows(5, "BBBBBBB"));
  EXPECT_EQ(sourceMap(WipeRun(Way::In, 8, 6, 1).out.get()), Rows(6, "BBBBBBBB"));
  // At p = 1 the open cross leaves only (0, 0) outside; it copies the pixel
  // (Trunc(6 / 2), Trunc(4 / 2)) = (3, 2), which the cross has made B's.
  WipeRun end(Way::Out, 7, 5, 1);
  Rows rows = sourceMap(end.out.get());
  EXPECT_EQ(end.at(0, 0), (Origin{'B', 3, 2}));
  rows[0][0] = 'B';
  EXPECT_EQ(rows, Rows(5, "BBBBBBB"));
}

TEST(Ripple, RefuseBTheyCannotRead) {
  auto a = provenancePicture('A', 6, 4);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (Way way : {Way::In, Way::Out}) {
    EXPECT_EQ(Ripple::render(way, {a->data(), grey.data(), 0.5, 0, 0, 0}), nullptr);
    EXPECT_EQ(Ripple::render(way, {a->data(), nullptr, -1, 0, 0, 0}), nullptr);
  }
}

}  // namespace
