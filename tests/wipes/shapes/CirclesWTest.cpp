#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Numeric.h"
#include "Pictures.h"
#include "PixelImage.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "shapes/CirclesW.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::GlobalHandle;
using testsupport::imageOf;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Image = testsupport::PixelImage;
using Rows = std::vector<std::string>;

constexpr bool kIn = true, kOut = false;

struct CirclesRun : testsupport::ProvenanceRun<CirclesW::Settings> {
  CirclesRun(int32_t circles, bool in, int32_t w, int32_t h, double p)
      : ProvenanceRun(CirclesW::render, {circles, uint8_t(in), 0}, w, h, p) {}
};

// Where B shows along row y: the columns, as text.
std::string columnsOfB(const Rows& rows, int32_t y) {
  std::string text;
  for (size_t x = 0; x < rows[size_t(y)].size(); ++x)
    if (rows[size_t(y)][x] == 'B') text += (text.empty() ? "" : " ") + std::to_string(x);
  return text;
}

TEST(CirclesWipe, StartsOnAAndEndsOnBForAnyGrid) {
  for (auto [w, h] : {std::pair{9, 7}, {1, 1}, {10, 3}, {33, 20}})
    for (int32_t circles : {1, 2, 3, 4, 10})
      for (bool in : {kIn, kOut}) {
        EXPECT_EQ(CirclesRun(circles, in, w, h, 0).rows(), Rows(size_t(h), std::string(w, 'a')));
        // Wiping out the cell's corner pixel lies exactly on the radius;
        // wiping in every distance is at least 0.
        EXPECT_EQ(CirclesRun(circles, in, w, h, 1).rows(), Rows(size_t(h), std::string(w, 'B')))
            << w << "x" << h << " circles " << circles << (in ? " in" : " out");
      }
}

// W = 100, 3 circles: cells 33, 33 and 34 wide, 10 high.  Early in the
// wipe out only the pixels nearest each centre show B: the two middle
// columns of an odd cell, the middle column of an even one, on the middle
// row of every cell.
TEST(CirclesWipe, TheLastCellOfARowTakesTheRest) {
  const Rows rows = CirclesRun(3, kOut, 100, 30, 0.04).rows();
  for (int32_t y = 0; y < 30; ++y)
    EXPECT_EQ(columnsOfB(rows, y), y % 10 == 5 ? "16 17 49 50 83" : "") << y;
}

// 10 x 10 in 4 circles: cells 2 pixels square, and since two more cells fit
// after the fourth, the walk lays out five in each direction.
TEST(CirclesWipe, ACountThatDoesNotDivideThePictureCanGiveMoreCells) {
  const Rows rows = CirclesRun(4, kOut, 10, 10, 0.1).rows();
  for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(columnsOfB(rows, y), y % 2 ? "1 3 5 7 9" : "") << y;
}

// 720 x 576 in 4 circles: cells 180 x 144; at p = 0.5 the radius is
// sqrt(45^2 + 36^2), about 57.63, about the centre (90, 72) of the top left
// cell.  Wiping in, the same radius about (1 - p) leaves A inside it.
TEST(CirclesWipe, TheRadiusIsProgressTimesTheHalfDiagonal) {
  const Rows out = CirclesRun(4, kOut, 720, 576, 0.5).rows();
  const Rows in = CirclesRun(4, kIn, 720, 576, 0.5).rows();
  struct Probe {
    int32_t x, y;
    char out;
  };
  for (Probe probe : {Probe{147, 72, 'B'}, {148, 72, 'a'}, {33, 72, 'B'}, {32, 72, 'a'},
                      {90, 15, 'B'}, {90, 14, 'a'}, {90 + 180, 72 + 144, 'B'}, {0, 0, 'a'}}) {
    EXPECT_EQ(out[size_t(probe.y)][size_t(probe.x)], probe.out) << probe.x << "," << probe.y;
    EXPECT_NE(in[size_t(probe.y)][size_t(probe.x)], probe.out) << probe.x << "," << probe.y;
  }
}

// Counts a dialog never gives, from settings lines: below 1 the picture is
// one cell, beyond the shorter side one pixel per cell across it.  Every
// frame ends, and the wipe still ends on B.
TEST(CirclesWipe, CountsWithoutAGridDrawTheNearestGrid) {
  for (auto [w, h] : {std::pair{9, 7}, {7, 9}, {1, 5}})
    for (bool in : {kIn, kOut})
      for (double p : {0.3, 0.8, 1.0}) {
        const Rows one = CirclesRun(1, in, w, h, p).rows();
        const Rows finest = CirclesRun(std::min(w, h), in, w, h, p).rows();
        for (int32_t circles : {0, -1, INT32_MIN})
          EXPECT_EQ(CirclesRun(circles, in, w, h, p).rows(), one) << circles;
        for (int32_t circles : {std::min(w, h) + 1, std::max(w, h) + 1, INT32_MAX})
          EXPECT_EQ(CirclesRun(circles, in, w, h, p).rows(), finest) << circles;
      }
  EXPECT_EQ(CirclesRun(100, kOut, 9, 7, 1).rows(), Rows(7, "BBBBBBBBB"));
}

// A run of length 0 counts p = 0, -1, -2, ...: only p = 0 is left alone,
// the circles of negative p have the radius of its magnitude.
TEST(CirclesWipe, NegativeProgressGrowsTheCirclesByItsMagnitude) {
  EXPECT_EQ(CirclesRun(2, kOut, 8, 6, -1).rows(), Rows(6, "BBBBBBBB"));
  EXPECT_EQ(CirclesRun(2, kOut, 8, 6, -0.5).rows(), CirclesRun(2, kOut, 8, 6, 0.5).rows());
}

TEST(CirclesWipe, RefusesPictureBItCannotReadOnceBShows) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 6, 3);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (const void* b : {static_cast<const void*>(narrow->data()), static_cast<const void*>(grey.data()),
                        static_cast<const void*>(nullptr)}) {
    EXPECT_EQ(CirclesW::render({a->data(), b, 0.5, 0, 0, 0}, {2, 0, 0}), nullptr);
    GlobalHandle start(CirclesW::render({a->data(), b, 0, 0, 0, 0}, {2, 0, 0}));
    EXPECT_EQ(sourceMap(start.get()), Rows(4, "aaaaaa"));
  }
}

TEST(CirclesWipe, DialogResetTakesCountsOutsideOneToTen) {
  for (auto [before, after] :
       {std::pair{CirclesW::Settings{12, 1, 0}, CirclesW::Settings{4, 0, 0}},
        {CirclesW::Settings{0, 1, 0}, CirclesW::Settings{4, 0, 0}},
        {CirclesW::Settings{1, 1, 0}, CirclesW::Settings{1, 1, 0}},
        {CirclesW::Settings{10, 1, 0}, CirclesW::Settings{10, 1, 0}}}) {
    CirclesW::resetOutOfRange(before);
    EXPECT_EQ(before.circles, after.circles);
    EXPECT_EQ(before.reverse, after.reverse);
  }
}

// ---- every pixel tested on its own ----

Image circlesByTheBook(const Image& a, const Image& b, int32_t circles, bool in, double pd) {
  Image o = a;
  if (pd == 0) return o;
  const int32_t width = int32_t(a[0].size()), height = int32_t(a.size());
  circles = std::clamp(circles, 1, std::min(width, height));
  const int32_t cw = int32_t(Trunc(Extended(width) / circles));
  const int32_t ch = int32_t(Trunc(Extended(height) / circles));
  const Extended p = pd;
  int32_t x0 = 0, y0 = 0;
  while (y0 <= height - ch) {
    int32_t w = cw, h = ch;
    if (x0 + 2 * cw > width) w += width - x0 - cw;
    if (y0 + 2 * ch > height) h += height - y0 - ch;
    const Extended q = in ? 1 - p : p;
    const Extended radius = std::sqrt((Extended(w) / 2 * q) * (Extended(w) / 2 * q) +
                                      (Extended(h) / 2 * q) * (Extended(h) / 2 * q));
    for (int32_t y = y0; y < y0 + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x) {
        const Extended dx = (x - x0) - Extended(w) / 2, dy = (y - y0) - Extended(h) / 2;
        const Extended d = std::sqrt(dx * dx + dy * dy);
        if (in ? d >= radius : d <= radius) o[size_t(y)][size_t(x)] = b[size_t(y)][size_t(x)];
      }
    x0 += cw;
    if (x0 > width - cw) {
      x0 = 0;
      y0 += ch;
    }
  }
  return o;
}

// The renderer settles each row of a cell at the two ends of its run; that
// must give exactly the picture the test of every pixel gives, ties included.
TEST(CirclesWipeReview, RowRunsEqualTheTestOfEveryPixel) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 3}, {9, 7}, {16, 9},
                                               {31, 20}, {100, 30}, {641, 123}, {5, 480}};
  for (auto [w, h] : sizes) {
    auto a = provenancePicture('A', w, h);
    auto b = provenancePicture('B', w, h);
    const Image ia = imageOf(a->data(), w, h), ib = imageOf(b->data(), w, h);
    for (int32_t circles : {1, 2, 3, 4, 7, 10, 13})
      for (bool in : {kIn, kOut})
        for (double p : {0.001, 0.04, 0.25, 1.0 / 3.0, 0.5, 0.7071, 0.9, 0.999, 1.0}) {
          GlobalHandle out(CirclesW::render({a->data(), b->data(), p, 0, 0, 0}, {circles, in, 0}));
          ASSERT_NE(out.get(), nullptr);
          ASSERT_EQ(imageOf(out.get(), w, h), circlesByTheBook(ia, ib, circles, in, p))
              << w << "x" << h << " circles " << circles << (in ? " in" : " out") << " p " << p;
        }
  }
}

}  // namespace
