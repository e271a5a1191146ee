#include <gtest/gtest.h>

#include "Pictures.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "angular/OpenBookW.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

constexpr bool kOut = false, kIn = true;  // REVERSE

struct BookRun : testsupport::ProvenanceRun<OpenBookW::Settings> {
  BookRun(int32_t origin, bool in, int32_t w, int32_t h, double p,
          Render render = OpenBookW::render)
      : ProvenanceRun(render, {0, uint8_t(in), uint8_t(origin)}, w, h, p) {}
};

// The rows with every pixel the pattern marks '.' replaced by '.': pixels
// lying exactly on an oblique limit, which the arithmetic alone decides.
Rows masked(Rows rows, const Rows& pattern) {
  for (size_t y = 0; y < rows.size() && y < pattern.size(); ++y)
    for (size_t x = 0; x < rows[y].size() && x < pattern[y].size(); ++x)
      if (pattern[y][x] == '.') rows[y][x] = '.';
  return rows;
}

struct BookCase {
  int32_t origin;
  bool in;
  int32_t w, h;
  double p;
  Rows rows;
};

class OpenBookWipe : public ::testing::TestWithParam<BookCase> {};

TEST_P(OpenBookWipe, ShowsBInTheOpenedSectors) {
  const BookCase& c = GetParam();
  EXPECT_EQ(masked(BookRun(c.origin, c.in, c.w, c.h, c.p).rows(), c.rows), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, OpenBookWipe,
    ::testing::Values(
        // Centre (4, 4), a quarter of the way: out, the sectors within 45
        // degrees of straight up; in, those within 45 degrees of straight
        // down, the ray itself included.  The centre's row has the bearings
        // 90 and 270, the centre 90.
        BookCase{0,
                 kOut,
                 9,
                 9,
                 0.25,
                 {".BBBBBBB.", "a.BBBBB.a", "aa.BBB.aa", "aaa.B.aaa", "aaaaaaaaa", "aaaaaaaaa",
                  "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa"}},
        BookCase{0,
                 kIn,
                 9,
                 9,
                 0.25,
                 {"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaa.B.aaa",
                  "aa.BBB.aa", "a.BBBBB.a", ".BBBBBBB."}},
        // Top left of a square: 45 degrees either side of the diagonal; half
        // way, 22.5 degrees either side.
        BookCase{1,
                 kOut,
                 9,
                 9,
                 0.5,
                 {"aaaaaaaaa", "aBBaaaaaa", "aBBBBaaaa", "aaBBBBBBa", "aaBBBBBBB", "aaaBBBBBB",
                  "aaaBBBBBB", "aaaBBBBBB", "aaaaBBBBB"}},
        // Bottom right of 9 x 7, in: f1 = 53.13 and f2 = 36.87 degrees,
        // closing in from the edges; 60 % of each is left open.
        BookCase{5,
                 kIn,
                 9,
                 7,
                 0.4,
                 {"aaaaaaBBB", "aaaaaaaBB", "aaaaaaaBB", "aaaaaaaBB", "BaaaaaaaB", "BBBBBaaaB",
                  "BBBBBBBBB"}},
        BookCase{3,
                 kOut,
                 8,
                 6,
                 0.7,
                 {"aaaaaaaa", "aaBBBBBa", "BBBBBBBa", "BBBBBBBa", "BBBBBBaa", "BBBBBBaa"}},
        // Right centre, looking left: 27 degrees either side.
        BookCase{4, kOut, 7, 5, 0.3, {"BBBaaaa", "BBBBBaa", "BBBBBBa", "BBBBBaa", "BBBaaaa"}},
        // Nothing at p = 0; a viewpoint above 8 opens nothing at all.
        BookCase{6, kOut, 5, 3, 0, Rows(3, "aaaaa")}, BookCase{9, kOut, 5, 3, 1, Rows(3, "aaaaa")},
        BookCase{255, kIn, 5, 3, 0.5, Rows(3, "aaaaa")}));

// At the end the in form covers every pixel.  The out form covers every
// pixel but, for some viewpoints, the viewpoint itself: its bearing counts
// as 90, half a turn from a leftward ray and far from a corner's limits.
TEST(OpenBookWipe, AtTheEndEveryPixelButSomeViewpointsShowsB) {
  for (int32_t origin = 0; origin <= 8; ++origin)
    EXPECT_EQ(BookRun(origin, kIn, 7, 5, 1).rows(), Rows(5, "BBBBBBB")) << origin;
  for (int32_t origin : {0, 2, 6, 8})
    EXPECT_EQ(BookRun(origin, kOut, 7, 5, 1).rows(), Rows(5, "BBBBBBB")) << origin;
  EXPECT_EQ(BookRun(4, kOut, 7, 5, 1).rows(),
            Rows({"BBBBBBB", "BBBBBBB", "BBBBBBa", "BBBBBBB", "BBBBBBB"}));
  EXPECT_EQ(BookRun(3, kOut, 7, 5, 1).rows()[0][6], 'a');
  EXPECT_EQ(BookRun(5, kOut, 7, 5, 1).rows()[4][6], 'a');
}

TEST(OpenBookWipe, RefusesBItCannotReadOnceASectorOpens) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  const OpenBookW::Settings settings{0, 0, 6};
  EXPECT_EQ(OpenBookW::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(OpenBookW::render({a->data(), nullptr, 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(OpenBookW::render({nullptr, a->data(), 0.5, 0, 0, 0}, settings), nullptr);
  GlobalHandle first(OpenBookW::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa"));
  GlobalHandle nowhere(OpenBookW::render({a->data(), nullptr, 1, 0, 0, 0}, {0, 0, 9}));
  EXPECT_EQ(sourceMap(nowhere.get()), Rows(6, "aaaaaaaa"));
}

// The row walk tests one column per run between the limits; it must give
// exactly the picture the test of every pixel gives, ties included.
TEST(OpenBookWipe, RowWalkEqualsTheTestOfEveryPixel) {
  for (auto [w, h] : {std::pair{201, 103}, {64, 64}, {1, 9}, {9, 1}, {2, 2}, {1, 1}})
    for (int32_t origin = 0; origin <= 9; ++origin)
      for (bool in : {kOut, kIn})
        for (double p : {-0.1, 0.01, 0.25, 1.0 / 3.0, 0.5, 0.75, 0.999, 1.0}) {
          BookRun runs(origin, in, w, h, p);
          BookRun everyPixel(origin, in, w, h, p, OpenBookW::renderPixelByPixel);
          ASSERT_NE(runs.out.get(), nullptr);
          ASSERT_TRUE(testsupport::sameDib(runs.out.get(), everyPixel.out.get()))
              << w << "x" << h << " origin " << origin << (in ? " in" : " out") << " p " << p;
        }
}

}  // namespace
