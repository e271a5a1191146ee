/*
 * Tests for the ClockW clock wipe. Each case renders picture A and picture B and compares the
 * result against a row map, with 'B' where B shows and 'a' where A stays. ClockRun feeds those
 * pictures through testsupport::ProvenanceRun with ClockW settings. The example cases fix the
 * bearings and the sector limits. Another test requires the run-based render to match
 * ClockW::renderPixelByPixel across sizes, needle counts, progress values and directions. Further
 * tests cover refusing a short or missing B, the settings lines and name of wipe index 9, the
 * dialog's range reset and rendering through WipeInstance. The againstTheRule part recomputes each
 * pixel's bearing and sector membership independently and compares with ClockW::render.
 */
#include <gtest/gtest.h>

#include "angular/ClockW.h"
#include "Pictures.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "SameAsRule.h"
#include "Numeric.h"
#include <cmath>

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

// Settings are built as {clockwise flag, needles}, the same field order the reset test reads as
// clockwise then needles. The render parameter lets a test swap in ClockW::renderPixelByPixel for
// the same inputs.
struct ClockRun : testsupport::ProvenanceRun<ClockW::Settings> {
  ClockRun(int32_t needles, bool clockwise, int32_t w, int32_t h, double p,
           Render render = ClockW::render)
      : ProvenanceRun(render, {uint8_t(clockwise), needles}, w, h, p) {}
};

// One example frame; rows holds the expected map, one string per row of h, each of w characters.
struct ClockCase {
  int32_t needles;
  bool clockwise;
  int32_t w, h;
  double p;
  Rows rows;
};

class ClockWipe : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockWipe, ShowsBInTheSweptSectors) {
  const ClockCase& c = GetParam();
  EXPECT_EQ(ClockRun(c.needles, c.clockwise, c.w, c.h, c.p).rows(), c.rows);
}

// One clockwise needle at p = 0.25 sweeps bearings 0..90 around the centre (4, 4) of an 8x8 frame.
// The column above the centre has bearing 0, and the centre row's right half, centre included, has
// bearing 90, so rows 0..4 of columns 4..7 are B.
const Rows kTopRightQuarter = {"aaaaBBBB", "aaaaBBBB", "aaaaBBBB", "aaaaBBBB",
                               "aaaaBBBB", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"};
// Counterclockwise the sector is 270..360. The column above the centre has bearing 0, not 360, so
// column 4 stays A here while the centre row's left half (bearing 270) turns B.
const Rows kTopLeftQuarter = {"BBBBaaaa", "BBBBaaaa", "BBBBaaaa", "BBBBaaaa",
                              "BBBBaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"};
// p = 0.5 with two needles gives a sweep of 0.5 * 360 / 2 = 90, so the sectors are 0..90 and
// 180..270. The whole centre row is B (bearings 90 and 270), and below it columns 0..4 are B,
// column 4 having bearing 180.
const Rows kTwoOppositeQuarters = {"aaaaBBBB", "aaaaBBBB", "aaaaBBBB", "aaaaBBBB",
                                   "BBBBBBBB", "BBBBBaaa", "BBBBBaaa", "BBBBBaaa"};

// With p = 0 every sector shrinks to its single bound, so the three-needle 7x5 case expects no
// pixel bearing to equal 120, 240 or 360 exactly.
INSTANTIATE_TEST_SUITE_P(Examples, ClockWipe,
                         ::testing::Values(
                             // Centre (4, 4): bearings 0 to 90 inclusive, the centre row's right
                             // half (bearing 90) with them.
                             ClockCase{1, true, 8, 8, 0.25, kTopRightQuarter},
                             // Counter-clockwise the needle starts at 360 and turns back to 270.
                             ClockCase{1, false, 8, 8, 0.25, kTopLeftQuarter},
                             // Centre (3.5, 3.5) lies between pixels: the right half is 0..180.
                             ClockCase{1, true, 7, 7, 0.5, Rows(7, "aaaaBBB")},
                             // Two needles from 0 and 180, a quarter turn each; the column below
                             // the centre has the bearing 180.
                             ClockCase{2, true, 8, 8, 0.5, kTwoOppositeQuarters},
                             ClockCase{3, false, 7, 5, 0, Rows(5, "aaaaaaa")},
                             // Both limits inclusive: the sectors close up at p = 1, for any
                             // number of needles (more than ten come only from settings lines).
                             ClockCase{1, true, 9, 6, 1, Rows(6, "BBBBBBBBB")},
                             ClockCase{3, false, 9, 6, 1, Rows(6, "BBBBBBBBB")},
                             ClockCase{12, true, 9, 6, 1, Rows(6, "BBBBBBBBB")},
                             ClockCase{1000, false, 9, 6, 1, Rows(6, "BBBBBBBBB")},
                             ClockCase{2000000000, true, 9, 6, 1, Rows(6, "BBBBBBBBB")},
                             // No needle, no sector.
                             ClockCase{0, true, 6, 4, 0.5, Rows(4, "aaaaaa")},
                             ClockCase{-3, false, 6, 4, 1, Rows(4, "aaaaaa")}));

// The row walk tests one column per run between limits; it must give
// exactly the picture the pixel-by-pixel test gives, ties included.
TEST(ClockWipe, RowWalkEqualsTheTestOfEveryPixel) {
  // The sizes mix even frames, odd frames whose centre falls between pixels, and single-row and
  // single-column frames.
  const std::pair<int32_t, int32_t> sizes[] = {{8, 8},   {7, 7}, {9, 6}, {16, 9},
                                               {31, 20}, {1, 5}, {5, 1}, {64, 48}};
  // 8 sizes x 12 needle counts x 9 progress values x 2 directions give 1728 comparisons, each
  // against a fresh pair of renders.
  for (auto [w, h] : sizes)
    for (int32_t needles : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 40})
      for (double p : {0.01, 0.1, 0.25, 1.0 / 3.0, 0.5, 0.6, 0.75, 0.999, 1.0})
        for (bool clockwise : {false, true}) {
          ClockRun byRuns(needles, clockwise, w, h, p);
          ClockRun everyPixel(needles, clockwise, w, h, p, ClockW::renderPixelByPixel);
          // The run-based render must produce a frame before the two are compared at all.
          ASSERT_NE(byRuns.out.get(), nullptr);
          // ASSERT stops at the first mismatch; the streamed values name the failing size, needle
          // count, progress and direction.
          ASSERT_TRUE(testsupport::sameDib(byRuns.out.get(), everyPixel.out.get()))
              << w << "x" << h << " needles " << needles << " p " << p << " cw " << clockwise;
        }
}

// B is one row shorter than A. Once p is above 0 the render needs B and returns null for it, just
// as for a null B; at p = 0 it still renders, all from A.
TEST(ClockWipe, RefusesPictureBItCannotReadOnceANeedleMoves) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  const ClockW::Settings settings{0, 3};
  EXPECT_EQ(ClockW::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(ClockW::render({a->data(), nullptr, 0.5, 0, 0, 0}, settings), nullptr);
  GlobalHandle first(ClockW::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa")) << "p = 0 reads no B";
}

TEST(ClockWipeSettings, LinesAndName) {
  WipeInstance clock(9);
  EXPECT_EQ(clock.name(), "Clock Wipe counterclockwise (3)");
  EXPECT_EQ(clock.save(0), "NEEDLES=3");
  EXPECT_EQ(clock.save(1), "REVERSE=0");
  EXPECT_EQ(clock.save(2), std::nullopt);
  // REVERSE=1 is what turns the name to clockwise, so REVERSE is the clockwise flag.
  EXPECT_TRUE(clock.load(1, "REVERSE=1"));
  EXPECT_TRUE(clock.load(0, "NEEDLES=7"));
  EXPECT_FALSE(clock.load(2, "NEEDLES=2"));
  EXPECT_EQ(clock.name(), "Clock Wipe clockwise (7)");
  EXPECT_EQ(clock.save(1), "REVERSE=1");
  // The flag is set exactly when the value is 1.
  EXPECT_TRUE(clock.load(1, "REVERSE=2"));
  EXPECT_EQ(clock.save(1), "REVERSE=0");
  // 257 cut to a byte would be 1; saving REVERSE=0 shows the flag is decided on the whole loaded
  // value.
  EXPECT_TRUE(clock.load(1, "REVERSE=257"));
  EXPECT_EQ(clock.save(1), "REVERSE=0");
  // Loaded values are not checked.
  EXPECT_TRUE(clock.load(0, "NEEDLES=-2"));
  EXPECT_EQ(clock.name(), "Clock Wipe counterclockwise (-2)");
}

// Needle counts outside 1..10 (0, 11, -1) become 4 and clear the clockwise flag; in-range settings
// keep both fields.
TEST(ClockWipeSettings, DialogResetGivesFourCounterClockwiseNeedles) {
  struct Case {
    ClockW::Settings before, after;
  } cases[] = {{{1, 0}, {0, 4}},   {{1, 11}, {0, 4}}, {{1, -1}, {0, 4}},
               {{1, 10}, {1, 10}}, {{1, 1}, {1, 1}},  {{0, 3}, {0, 3}}};
  // Each Case is copied, so resetOutOfRange changes only the local copy that is then checked.
  for (Case c : cases) {
    ClockW::resetOutOfRange(c.before);
    EXPECT_EQ(c.before.needles, c.after.needles);
    EXPECT_EQ(c.before.clockwise, c.after.clockwise) << c.after.needles;
  }
}

// Load two settings lines, render through the instance, and expect the same map as the direct
// clockwise example at p = 0.25.
TEST(ClockWipeExports, RendersARunThroughIndexNine) {
  auto a = provenancePicture('A', 8, 8);
  auto b = provenancePicture('B', 8, 8);
  WipeInstance clock(9);
  // REVERSE=1 makes the single needle clockwise, matching kTopRightQuarter.
  ASSERT_TRUE(clock.load(0, "NEEDLES=1"));
  ASSERT_TRUE(clock.load(1, "REVERSE=1"));
  GlobalHandle out(clock.render(a->data(), b->data(), 5, 1));  // p = 0.25
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(sourceMap(out.get()), kTopRightQuarter);
}

}  // namespace

// The fast path against the rule it shortens, pixel by pixel.
namespace againstTheRule {
namespace {

using numeric::Extended;
using numeric::kPi;
using testsupport::firstDifference;
using testsupport::GlobalHandle;
using testsupport::progressOfRun;
using testsupport::provenancePicture;
using Size = testsupport::FrameSize;
constexpr auto& kSizes = testsupport::kRuleSizes;

// Bearing in degrees clockwise from straight up around (w/2, h/2): 0 up, 90 right, 180 down, 270
// left, and (270, 360) for the upper-left quadrant. s is the cosine of the angle from the downward
// vertical; the h/2 factor cancels in it. Example on 8x8, pixel (7, 1): dx = 3, dy = -3, s =
// -0.7071, atan(0.7071 / -0.7071) = -45 degrees, upper right returns 45.
double clockBearing(int32_t x, int32_t y, int32_t w, int32_t h) {
  const double dx = static_cast<double>(x - Extended(w) / 2);
  const double dy = static_cast<double>(y - Extended(h) / 2);
  const double dyS = static_cast<double>(Extended(dy) * h / 2);
  const double len =
      static_cast<double>(std::sqrt(Extended(dx) * dx + Extended(dy) * dy) * h / 2);
  // dyS is zero only on the centre row; the centre itself (dx = 0) counts as 90.
  if (dyS == 0) return dx < 0 ? 270.0 : 90.0;
  const Extended s = Extended(dyS) / len;
  double phi = static_cast<double>(std::atan(std::sqrt(1 - s * s) / s));
  phi = static_cast<double>(phi / (2 * kPi) * 360);
  if (dx >= 0 && dy < 0) return -phi;
  if (dx >= 0 && dy > 0) return static_cast<double>(180 - Extended(phi));
  if (dx < 0 && dy > 0) return static_cast<double>(Extended(phi) + 180);
  return static_cast<double>(Extended(phi) + 360);
}

// Sector k runs clockwise from (k-1)*360/n over p*360/n degrees, or counterclockwise back from
// k*360/n; both limits are inclusive. For n <= 0 the loop never runs and nothing is B. Example: n
// = 2, clockwise, p = 0.5 gives [0, 90] and [180, 270].
bool clockShowsB(double b, int32_t n, bool clockwise, double p) {
  const Extended sweep = Extended(p) * 360 / n;
  // k is 64-bit so k * 360 cannot overflow for needle counts up to 2000000000.
  for (int64_t k = 1; k <= n; ++k) {
    double start, end;
    if (clockwise) {
      start = static_cast<double>(Extended((k - 1) * 360) / n);
      end = static_cast<double>(sweep + start);
    } else {
      end = static_cast<double>(Extended(k * 360) / n);
      start = static_cast<double>(end - sweep);
    }
    if (start <= b && b <= end) return true;
  }
  return false;
}

// ClockW::render is checked against clockBearing and clockShowsB on the shared rule sizes, with 7
// or 9 progress steps for odd or even needle counts.
TEST(ClockWipe, RowWalkGivesThePerPixelFormula) {
  for (Size s : kSizes) {
    auto a = provenancePicture('A', s.w, s.h);
    auto b = provenancePicture('B', s.w, s.h);
    for (int32_t needles : {1, 2, 3, 7, 10})
      for (bool clockwise : {false, true})
        for (double p : progressOfRun(needles % 2 ? 7 : 9)) {
          GlobalHandle out(ClockW::render({a->data(), b->data(), p, 0, 0, 0},
                                          {uint8_t(clockwise), needles}));
          // firstDifference returns an empty string when every pixel matches the rule.
          const std::string diff = firstDifference(out.get(), s.w, s.h, [&](int32_t x, int32_t y) {
            return clockShowsB(clockBearing(x, y, s.w, s.h), needles, clockwise, p);
          });
          ASSERT_EQ(diff, "") << s.w << "x" << s.h << " needles " << needles << " cw "
                              << clockwise << " p " << p;
        }
  }
}

}  // namespace
}  // namespace againstTheRule
