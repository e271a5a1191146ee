#include <gtest/gtest.h>

#include "Pictures.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "shapes/CircleW.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

constexpr bool kIn = false, kOut = true;  // REVERSE

struct CircleRun : testsupport::ProvenanceRun<CircleW::Settings> {
  CircleRun(int32_t origin, bool out, int32_t w, int32_t h, double p,
            Render render = CircleW::render)
      : ProvenanceRun(render, {0, uint8_t(out), origin}, w, h, p) {}
};

struct CircleCase {
  int32_t origin;
  bool out;
  int32_t w, h;
  double p;
  Rows rows;
};

class CircleWipe : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleWipe, ShowsBInsideTheGrowingOrOutsideTheShrinkingCircle) {
  const CircleCase& c = GetParam();
  EXPECT_EQ(CircleRun(c.origin, c.out, c.w, c.h, c.p).rows(), c.rows);
}

// 9 x 7, centre (4, 3): half way the radius is 0.5 * sqrt(4^2 + 3^2) = 2.5,
// so the squared distances up to 6 are inside.
const Rows kCentreHalfWay = {"aaaaaaaaa", "aaaBBBaaa", "aaBBBBBaa", "aaBBBBBaa",
                             "aaBBBBBaa", "aaaBBBaaa", "aaaaaaaaa"};

INSTANTIATE_TEST_SUITE_P(
    Examples, CircleWipe,
    ::testing::Values(CircleCase{0, kIn, 9, 7, 0.5, kCentreHalfWay},
                      // An origin outside 0 to 8 is the centre.
                      CircleCase{12, kIn, 9, 7, 0.5, kCentreHalfWay},
                      CircleCase{-1, kIn, 9, 7, 0.5, kCentreHalfWay},
                      // 8 x 6: centre (3, 2), full radius sqrt(13); the far side is one
                      // pixel farther, so its column and corner keep A at the end.
                      CircleCase{
                          0,
                          kIn,
                          8,
                          6,
                          1,
                          {"BBBBBBBa", "BBBBBBBa", "BBBBBBBa", "BBBBBBBa", "BBBBBBBa", "aBBBBBaa"}},
                      // Bottom right, wipe out, p = 0.75: radius 0.25 * 10 = 2.5 around (8, 6).
                      CircleCase{5,
                                 kOut,
                                 9,
                                 7,
                                 0.75,
                                 {"BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", "BBBBBBBaa",
                                  "BBBBBBaaa", "BBBBBBaaa"}},
                      // A corner's extent reaches the opposite corner: B everywhere at the end.
                      CircleCase{7, kIn, 6, 4, 1, Rows(4, "BBBBBB")},
                      // Wipe out at the end: radius 0, only the origin pixel keeps A.
                      CircleCase{2, kOut, 5, 3, 1, {"BBaBB", "BBBBB", "BBBBB"}},
                      CircleCase{8, kOut, 5, 3, 1, {"BBBBB", "aBBBB", "BBBBB"}},
                      // Nothing at p = 0, in either form.
                      CircleCase{3, kIn, 5, 3, 0, Rows(3, "aaaaa")},
                      CircleCase{3, kOut, 5, 3, 0, Rows(3, "aaaaa")}));

// Top left on 101 x 51 half way: r = 0.5 * sqrt(100^2 + 50^2) is exactly the
// distance of (50, 25), which is within; (51, 25) is not.
TEST(CircleWipe, ADistanceEqualToTheRadiusIsInside) {
  CircleRun run(1, kIn, 101, 51, 0.5);
  const Rows rows = run.rows();
  EXPECT_EQ(rows[25][50], 'B');
  EXPECT_EQ(rows[25][51], 'a');
}

// Only p = 0 is the plain copy: a negative p still has a radius.
TEST(CircleWipe, ANegativeProgressStillDrawsItsCircle) {
  EXPECT_EQ(CircleRun(0, kIn, 9, 7, -0.5).rows(), kCentreHalfWay);
}

TEST(CircleWipe, RefusesBItCannotReadUnlessProgressIsZero) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  const CircleW::Settings settings{0, 0, 0};
  EXPECT_EQ(CircleW::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(CircleW::render({a->data(), nullptr, 1, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(CircleW::render({nullptr, a->data(), 1, 0, 0, 0}, settings), nullptr);
  GlobalHandle first(CircleW::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa"));
}

// One run per row from the integer threshold must equal comparing every
// pixel's distance with the radius.
TEST(CircleWipe, RowRunsEqualTheTestOfEveryPixel) {
  for (auto [w, h] : {std::pair{257, 131}, {1, 9}, {9, 1}, {64, 48}, {1000, 3}})
    for (int32_t origin = -1; origin <= 9; ++origin)
      for (bool out : {kIn, kOut})
        for (double p : {-0.25, 0.01, 0.25, 1.0 / 3.0, 0.5, 0.7, 1.0}) {
          CircleRun runs(origin, out, w, h, p);
          CircleRun everyPixel(origin, out, w, h, p, CircleW::renderPixelByPixel);
          ASSERT_NE(runs.out.get(), nullptr);
          ASSERT_TRUE(testsupport::sameDib(runs.out.get(), everyPixel.out.get()))
              << w << "x" << h << " origin " << origin << (out ? " out" : " in") << " p " << p;
        }
}

}  // namespace
