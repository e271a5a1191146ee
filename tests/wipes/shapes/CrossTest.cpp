/*
 * Tests the four cross and diamond shapes drawn by Cross::render. A parameterised suite checks
 * fixed 8 x 6 pictures at p = 0, 0.5 and 1, and single tests cover odd sizes, the first moving
 * frame and extended precision. showsB restates each shape as a per-pixel rule, and the renderer
 * must match it over the shared rule sizes and a run's progress values. Missing or short pictures
 * must make render return null. The render helper builds provenance pictures A and B and turns the
 * output into one letter per pixel showing its source.
 */
#include "shapes/Cross.h"

#include <gtest/gtest.h>

#include "Numeric.h"
#include "Pictures.h"
#include "SameAsRule.h"

namespace {

using Cross::Shape;
using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;

// Returns no rows when render gives null, after the failed EXPECT, so the comparison fails instead
// of sourceMap reading a null handle.
std::vector<std::string> render(Shape shape, int32_t w, int32_t h, double p) {
  auto a = provenancePicture('A', w, h);
  auto b = provenancePicture('B', w, h);
  GlobalHandle out(Cross::render(shape, {a->data(), b->data(), p, 0, 0, 0}));
  EXPECT_NE(out.get(), nullptr);
  return out.get() ? sourceMap(out.get()) : std::vector<std::string>{};
}

using Rows = std::vector<std::string>;

struct ShapeCase {
  Shape shape;
  double p;
  Rows rows;
};

class CrossAndDiamond : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CrossAndDiamond, EightBySix) {
  EXPECT_EQ(render(GetParam().shape, 8, 6, GetParam().p), GetParam().rows);
}

const Rows kAllA(6, "aaaaaaaa");
// DiamondOut at 0.5 on 8 x 6: cx = 4, cy = 3, (cx + cy) * 0.5 = 3.5. Row 3 has d = 0, bounds
// Round(0.5) = 0 and Round(7.5) = 8, giving columns 1 to 7; row 1 has d = 2, bounds Round(2.5) = 2
// and Round(5.5) = 6, giving columns 3 to 5.
const Rows kDiamondHalf = {"aaaaaaaa", "aaaBBBaa", "aaaBBBaa", "aBBBBBBB", "aaaBBBaa", "aaaBBBaa"};
// At p = 0.5 both diamonds use s = 0.5 and the same bounds, and In keeps the pixels Out leaves, so
// this is the exact complement of the row above.
const Rows kDiamondInHalf = {"BBBBBBBB", "BBBaaaBB", "BBBaaaBB", "Baaaaaaa", "BBBaaaBB", "BBBaaaBB"};

const ShapeCase kExamples[] = {
        // At p = 0 every shape leaves picture A.
        ShapeCase{Shape::CrossIn, 0, kAllA}, ShapeCase{Shape::CrossOut, 0, kAllA},
        ShapeCase{Shape::DiamondOut, 0, kAllA}, ShapeCase{Shape::DiamondIn, 0, kAllA},
        // p = 0.5: the A band of Cross Wipe In spans columns 2-6 and rows 2-4.
        ShapeCase{Shape::CrossIn, 0.5,
                  {"BBaaaaaB", "BBaaaaaB", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "BBaaaaaB"}},
        ShapeCase{Shape::CrossOut, 0.5,
                  {"aaaBBBaa", "aaaBBBaa", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "aaaBBBaa"}},
        ShapeCase{Shape::DiamondOut, 0.5, kDiamondHalf},
        ShapeCase{Shape::DiamondIn, 0.5, kDiamondInHalf},
        // p = 1: the closed bands keep column 4 and row 3; the open ones keep
        // only (0, 0); the strict diamond keeps column 0.
        ShapeCase{Shape::CrossIn, 1,
                  {"BBBBaBBB", "BBBBaBBB", "BBBBaBBB", "aaaaaaaa", "BBBBaBBB", "BBBBaBBB"}},
        ShapeCase{Shape::CrossOut, 1,
                  {"aBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"}},
        ShapeCase{Shape::DiamondOut, 1,
                  {"aBBBBBBB", "aBBBBBBB", "aBBBBBBB", "aBBBBBBB", "aBBBBBBB", "aBBBBBBB"}},
        ShapeCase{Shape::DiamondIn, 1, Rows(6, "BBBBBBBB")},
};

INSTANTIATE_TEST_SUITE_P(Examples, CrossAndDiamond, ::testing::ValuesIn(kExamples));

// With q = 0 the band shrinks to x = cx = 3.5 and y = cy = 2.5, which no integer pixel equals, so
// every pixel turns B.
TEST(CrossWipeIn, OddSizesKeepNoColumnOrRowAtTheEnd) {
  EXPECT_EQ(render(Shape::CrossIn, 7, 5, 1), Rows(5, "BBBBBBB"));
}

// left is clamped to at least 0, so x = 0 always passes x <= left once p is not 0.
TEST(DiamondWipeIn, ReplacesTheLeftColumnFromTheFirstMovingFrame) {
  Rows rows = render(Shape::DiamondIn, 8, 6, 0.01);
  for (const std::string& row : rows) EXPECT_EQ(row[0], 'B');
}

// (cx + cy) x 0.7 on a 6 x 4 picture is just below 3.5 when the product
// keeps the extended mantissa: rows 1 and 3 then round their bounds to
// 1 and 5 instead of the halves 0.5 and 5.5 a double product would give.
TEST(DiamondWipeOut, BoundsAreFormedInExtendedPrecision) {
  EXPECT_EQ(render(Shape::DiamondOut, 6, 4, 0.7), (Rows{"aaaBaa", "aaBBBa", "aBBBBB", "aaBBBa"}));
}

// Each pixel tested on its own, as the shapes define it.
bool showsB(Shape shape, int32_t w, int32_t h, double progress, int32_t x, int32_t y) {
  using numeric::Extended;
  const Extended cx = Extended(w) / 2, cy = Extended(h) / 2, p = progress, q = 1 - p;
  const Extended fx = x, fy = y;
  switch (shape) {
    case Shape::CrossIn:
      // CrossIn needs both the column and the row outside the band of half-widths q * cx and q *
      // cy; at p = 1 only x = cx or y = cy stay A.
      return (fx < cx - q * cx || fx > q * cx + cx) && (fy < cy - q * cy || fy > q * cy + cy);
    case Shape::CrossOut:
      // CrossOut uses strict bounds, so at p = 1 the open bands miss only column 0 and row 0
      // together, which leaves just (0, 0) as A.
      return (cx - cx * p < fx && fx < cx * p + cx) || (cy - cy * p < fy && fy < cy * p + cy);
    case Shape::DiamondOut:
    case Shape::DiamondIn: {
      const Extended s = shape == Shape::DiamondOut ? p : q;
      const Extended d = cy > fy ? cy - fy : fy - cy;
      // Bounds are rounded and then clamped to 0 to w, so they stay inside the picture at any
      // progress, negative ones included.
      const int64_t left = numeric::clampTo<int64_t>(numeric::Round(d + (cx - (cx + cy) * s)), 0, w);
      const int64_t right = numeric::clampTo<int64_t>(numeric::Round(((cx + cy) * s + cx) - d), 0, w);
      // Out takes the open interval and In its closed complement, which is why DiamondIn covers
      // column 0 and DiamondOut never does.
      return shape == Shape::DiamondOut ? left < x && x < right : x <= left || x >= right;
    }
  }
  // Reached only for a value outside the four shapes.
  return false;
}

TEST(CrossWipes, EqualTheTestOfEveryPixel) {
  // The progress values of a seven-frame run, plus values just off 0 and 1 where rounding of the
  // bounds is closest.
  std::vector<double> progress = testsupport::progressOfRun(7);
  for (double p : {1e-9, 0.3, 0.7, 0.999}) progress.push_back(p);
  for (auto [w, h] : testsupport::kRuleSizes) {
    auto a = provenancePicture('A', w, h), b = provenancePicture('B', w, h);
    for (Shape shape : {Shape::CrossIn, Shape::CrossOut, Shape::DiamondOut, Shape::DiamondIn})
      for (double p : progress) {
        GlobalHandle out(Cross::render(shape, {a->data(), b->data(), p, 0, 0, 0}));
        // firstDifference gives an empty string when every pixel's source matches showsB.
        EXPECT_EQ(testsupport::firstDifference(out.get(), w, h,
                                               [&](int32_t x, int32_t y) { return showsB(shape, w, h, p, x, y); }),
                  "")
            << "shape " << int(shape) << ", " << w << "x" << h << ", p = " << p;
      }
  }
}

TEST(CrossWipes, RefuseMissingOrSmallerPictureB) {
  auto a = provenancePicture('A', 8, 6);
  auto small = provenancePicture('B', 8, 5);
  for (Shape shape : {Shape::CrossIn, Shape::CrossOut, Shape::DiamondOut, Shape::DiamondIn}) {
    // B one row shorter than A is refused at p = 0.5, as is a null B or a null A.
    EXPECT_EQ(Cross::render(shape, {a->data(), small->data(), 0.5, 0, 0, 0}), nullptr);
    EXPECT_EQ(Cross::render(shape, {a->data(), nullptr, 0.5, 0, 0, 0}), nullptr);
    EXPECT_EQ(Cross::render(shape, {nullptr, small->data(), 0.5, 0, 0, 0}), nullptr);
  }
}

}  // namespace
