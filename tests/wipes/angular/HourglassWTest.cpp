/*
 * Checks the hourglass wipe by rendering provenance pictures and comparing their rows of 'a' and
 * 'B' letters with maps that expectedMap builds from the wedge geometry. Each output pixel records
 * which picture it came from. HourglassRun wraps ProvenanceRun, so each test gives only the needle
 * count, inversion, size, progress and, if needed, the renderer. Beyond single frames it checks
 * the two ends of the run and needle counts that open nothing. It also checks that the run-based
 * renderer matches renderPixelByPixel, that an unreadable B is refused, how out-of-range settings
 * are reset, and the exported instance at index 21.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DialogRun.h"
#include "Pictures.h"
#include "ProvenanceRun.h"
#include "angular/HourglassW.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

// Settings are built in the order reverse, needles, then a third field left at zero. The later
// tests spell this out as {0, 2, 0} for two needles, not inverted.
struct HourglassRun : testsupport::ProvenanceRun<HourglassW::Settings> {
  HourglassRun(int32_t needles, bool reverse, int32_t w, int32_t h, double p,
               Render render = HourglassW::render)
      : ProvenanceRun(render, {uint8_t(reverse), needles, 0}, w, h, p) {}
};

// A 9 x 8 picture has its centre at (4.5, 4): no pixel lies on a diagonal
// through it, so no pixel sits on a 45-degree wedge edge.  `showsB` says
// from dx and dy (y down) which pixels show B.
Rows expectedMap(const std::function<bool(double dx, double dy)>& showsB) {
  Rows rows;
  for (int32_t y = 0; y < 8; ++y) {
    std::string row;
    // dx and dy are the pixel's offsets from (4.5, 4). For pixel (0, 0) they are -4.5 and -4,
    // nearer the horizontal than the vertical, so the two-needle map marks it 'a' and the inverted
    // map marks it 'B'.
    for (int32_t x = 0; x < 9; ++x) row += showsB(x - 4.5, y - 4.0) ? 'B' : 'a';
    rows.push_back(row);
  }
  return rows;
}

// Pixel (4, 0) has dx = -0.5 and dy = -4, so |dx| < |dy| and it shows B.
TEST(HourglassWipe, TwoNeedlesOpenAnHourglassAboutTheVertical) {
  // w = 45: within 45 degrees of up or down; the centre row (90 and 270)
  // keeps A.
  EXPECT_EQ(HourglassRun(2, false, 9, 8, 0.5).rows(),
            expectedMap([](double dx, double dy) { return std::fabs(dx) < std::fabs(dy); }));
}

TEST(HourglassWipe, InvertedTheNeedlesPointLeftAndRight) {
  // o = 90: within 45 degrees of the horizontal, the centre row included.
  EXPECT_EQ(HourglassRun(2, true, 9, 8, 0.5).rows(),
            expectedMap([](double dx, double dy) { return std::fabs(dx) > std::fabs(dy); }));
}

// Pixel (4, 1) has dx = -0.5 and dy = -3: it lies above the centre and within 45 degrees of up, so
// it shows B. Any pixel with dy >= 0 keeps A.
TEST(HourglassWipe, OneNeedleOpensAWedgeUpwards) {
  // p = 0.25: 0 to 45 and 315 to 360.
  EXPECT_EQ(HourglassRun(1, false, 9, 8, 0.25).rows(),
            expectedMap([](double dx, double dy) { return dy < 0 && std::fabs(dx) < -dy; }));
  // Inverted, the needle points down.
  EXPECT_EQ(HourglassRun(1, true, 9, 8, 0.25).rows(),
            expectedMap([](double dx, double dy) { return dy > 0 && std::fabs(dx) < dy; }));
}

// The counts include 2000000000, so both ends are also checked for a needle count near the int32_t
// limit. The sizes 9 x 6 and 8 x 7 give both an odd and an even width.
TEST(HourglassWipe, StartsOnAAndTheWedgesCloseUpOnB) {
  for (int32_t needles : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 100, 2000000000})
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << needles << " " << reverse);
      EXPECT_EQ(HourglassRun(needles, reverse, 9, 6, 0).rows(), Rows(6, "aaaaaaaaa"));
      EXPECT_EQ(HourglassRun(needles, reverse, 9, 6, 1).rows(), Rows(6, "BBBBBBBBB"));
      EXPECT_EQ(HourglassRun(needles, reverse, 8, 7, 1).rows(), Rows(7, "BBBBBBBB"));
    }
}

// Even at p = 1, zero and negative needle counts leave every pixel on A.
TEST(HourglassWipe, NoNeedlesNoWedges) {
  for (int32_t needles : {0, -2})
    EXPECT_EQ(HourglassRun(needles, false, 6, 4, 1).rows(), Rows(4, "aaaaaa")) << needles;
}

// The row walk tests one column per run between wedge edges; it must give
// exactly the picture the test of every pixel against every wedge gives.
TEST(HourglassWipe, RowWalkEqualsTheTestOfEveryPixel) {
  // The sizes include a single column and a single row.
  const std::pair<int32_t, int32_t> sizes[] = {{8, 8},   {7, 7}, {9, 6}, {16, 9},
                                               {31, 20}, {1, 5}, {5, 1}, {64, 48}};
  for (auto [w, h] : sizes)
    for (int32_t needles : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 40, 100})
      for (double p : {0.01, 0.1, 0.25, 1.0 / 3.0, 0.5, 0.6, 0.75, 0.999, 1.0})
        for (bool reverse : {false, true}) {
          HourglassRun byRuns(needles, reverse, w, h, p);
          HourglassRun everyPixel(needles, reverse, w, h, p, HourglassW::renderPixelByPixel);
          ASSERT_NE(byRuns.out.get(), nullptr);
          ASSERT_TRUE(testsupport::sameDib(byRuns.out.get(), everyPixel.out.get()))
              << w << "x" << h << " needles " << needles << " p " << p << " reverse " << reverse;
        }
  for (int32_t needles : {2, 7})
    for (bool reverse : {false, true}) {
      HourglassRun byRuns(needles, reverse, 333, 217, 0.4);
      HourglassRun everyPixel(needles, reverse, 333, 217, 0.4, HourglassW::renderPixelByPixel);
      ASSERT_TRUE(testsupport::sameDib(byRuns.out.get(), everyPixel.out.get())) << needles;
    }
}

TEST(HourglassWipe, RefusesPictureBItCannotReadOnceAWedgeOpens) {
  auto a = provenancePicture('A', 8, 6);
  // This B is one row shorter than A, and render must refuse it once B is needed.
  auto low = provenancePicture('B', 8, 5);
  const HourglassW::Settings settings{0, 2, 0};
  // At p = 0.5 a B of another height gives nullptr, and so does a null B.
  EXPECT_EQ(HourglassW::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(HourglassW::render({a->data(), nullptr, 0.5, 0, 0, 0}, settings), nullptr);
  // At p = 0 nothing is read from B, so a null B is accepted and the output is A. GlobalHandle
  // owns the returned picture.
  GlobalHandle first(HourglassW::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa")) << "p = 0 reads no B";
}

TEST(HourglassWipe, DialogResetGivesTwoNeedlesNotInverted) {
  struct Case {
    HourglassW::Settings before, after;
  } cases[] = {{{1, 0, 0}, {0, 2, 0}},   {{1, 11, 0}, {0, 2, 0}}, {{1, -1, 0}, {0, 2, 0}},
               {{1, 10, 0}, {1, 10, 0}}, {{1, 1, 0}, {1, 1, 0}},  {{0, 5, 0}, {0, 5, 0}}};
  for (Case c : cases) {
    // resetOutOfRange changes the settings in place. Needle counts 0, 11 and -1 become two needles
    // with the inversion cleared, while counts 1 and 10 keep both fields.
    HourglassW::resetOutOfRange(c.before);
    EXPECT_EQ(c.before.needles, c.after.needles);
    EXPECT_EQ(c.before.reverse, c.after.reverse) << c.after.needles;
  }
}

// ---- through the library's exports ----

using testsupport::WipeInstance;
constexpr uint32_t kHourglass = 21;

TEST(HourglassWipeExports, LinesAndName) {
  WipeInstance hourglass(kHourglass);
  // A fresh instance saves two lines, needles first, then the inversion. Loading index 2 is
  // refused because only indices 0 and 1 exist.
  EXPECT_EQ(testsupport::savedLines(hourglass), (Rows{"NEEDLES=2", "REVERSE=0"}));
  EXPECT_EQ(hourglass.name(), "Hourglass Wipe (2)");
  EXPECT_FALSE(hourglass.load(2, "NEEDLES=3"));
  ASSERT_TRUE(hourglass.load(0, "NEEDLES=4"));
  ASSERT_TRUE(hourglass.load(1, "REVERSE=1"));
  // The name adds "inverted" for REVERSE=1 and puts the needle count in parentheses.
  EXPECT_EQ(hourglass.name(), "Hourglass Wipe inverted (4)");
  // The flag is set by 1 alone; the number is stored unchecked.
  ASSERT_TRUE(hourglass.load(1, "REVERSE=2"));
  ASSERT_TRUE(hourglass.load(0, "NEEDLES=-1"));
  EXPECT_EQ(testsupport::savedLines(hourglass), (Rows{"NEEDLES=-1", "REVERSE=0"}));
  EXPECT_STREQ(piLocalName(kHourglass, nullptr), "Hourglass Wipe");
}

TEST(HourglassWipeExports, RendersARunThroughIndexTwentyOne) {
  auto a = provenancePicture('A', 9, 8);
  auto b = provenancePicture('B', 9, 8);
  WipeInstance hourglass(kHourglass);
  ASSERT_TRUE(hourglass.load(1, "REVERSE=1"));
  // With REVERSE=1 and the default two needles, the half-way frame matches the inverted map of
  // InvertedTheNeedlesPointLeftAndRight.
  GlobalHandle out(hourglass.render(a->data(), b->data(), 3, 1));  // p = 0.5
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(sourceMap(out.get()),
            expectedMap([](double dx, double dy) { return std::fabs(dx) > std::fabs(dy); }));
}

}  // namespace
