#include <gtest/gtest.h>

#include <climits>

#include "DialogRun.h"
#include "LineRuns.h"
#include "Pictures.h"
#include "WipeInstance.h"
#include "bands/VanishingBands.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::lineRuns;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

bool alongRows(int32_t degree) { return degree == 90 || degree == 270; }

using Render = HGLOBAL (*)(const wipes::Frame&, const VanishingBands::Settings&);

// Stripes across an extent d: d rows (up, down) or d columns (left, right).
struct StripesRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  StripesRun(int32_t degree, int32_t length, int32_t d, double p, int32_t across = 2,
             Render render = VanishingBands::render)
      : a(provenancePicture('A', alongRows(degree) ? across : d, alongRows(degree) ? d : across)),
        b(provenancePicture('B', alongRows(degree) ? across : d, alongRows(degree) ? d : across)),
        out(render({a->data(), b->data(), p, 0, length, 0}, {degree})) {}
  std::string lines(int32_t degree) const { return lineRuns(out.get(), alongRows(degree)); }
};

struct StripesCase {
  int32_t degree, length, extent;
  double p;
  std::string lines;  // rows from the top or columns from the left
};

class VanishingBandsWipe : public ::testing::TestWithParam<StripesCase> {};

TEST_P(VanishingBandsWipe, ShowsBInTheStripes) {
  const StripesCase& c = GetParam();
  StripesRun run(c.degree, c.length, c.extent, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(run.lines(c.degree), c.lines);
}

// Length 11 over 100 lines: spacing 20; half way the stripes from the
// leading edge are 0, 4, 8, 13 and 17 lines thick, the sixth starts at 100.
const std::string kUpHalfWay =
    "A0..19 B20..23 A24..39 B40..47 A48..59 B60..72 A73..79 B80..96 A97..99";
const std::string kDownHalfWay =
    "A0..2 B3..19 A20..26 B27..39 A40..51 B52..59 A60..75 B76..79 A80..99";

INSTANTIATE_TEST_SUITE_P(
    Examples, VanishingBandsWipe,
    ::testing::Values(StripesCase{90, 11, 100, 0.5, kUpHalfWay},
                      StripesCase{180, 11, 100, 0.5, kUpHalfWay},
                      StripesCase{270, 11, 100, 0.5, kDownHalfWay},
                      StripesCase{0, 11, 100, 0.5, kDownHalfWay},
                      // At the end the full stripes, 21 lines each, cover the picture.
                      StripesCase{90, 11, 100, 1, "B0..99"}, StripesCase{270, 11, 100, 1, "B0..99"},
                      // Twice the frames: twice the stripes, half as thick.
                      StripesCase{90, 21, 100, 0.5,
                                  "A0..9 B10 A11..19 B20..21 A22..29 B30..32 A33..39 B40..43 "
                                  "A44..49 B50..54 A55..59 B60..65 A66..69 B70..76 A77..79 "
                                  "B80..87 A88..89 B90..98 A99"},
                      // One or two frames end on B; with three the middle frame is A.
                      // No frames at all count as one step, like two frames.
                      StripesCase{90, 1, 9, 1, "B0..8"}, StripesCase{0, 2, 9, 1, "B0..8"},
                      StripesCase{270, 3, 9, 0.5, "A0..8"}, StripesCase{180, 0, 9, 0.5, "B0..8"}));

TEST(VanishingBandsWipe, StartsOnAAndOtherDegreesStayOnA) {
  for (int32_t degree : {0, 90, 180, 270})
    EXPECT_EQ(StripesRun(degree, 11, 9, 0).lines(degree), "A0..8");
  for (int32_t degree : {45, -90, 360})
    EXPECT_EQ(StripesRun(degree, 11, 9, 1).lines(0), "A0..8") << degree;
}

TEST(VanishingBandsWipe, RefusesBItCannotReadOnceStripesShow) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  EXPECT_EQ(VanishingBands::render({a->data(), low->data(), 0.5, 0, 11, 0}, {90}), nullptr);
  EXPECT_EQ(VanishingBands::render({a->data(), nullptr, 0.5, 0, 11, 0}, {90}), nullptr);
  EXPECT_EQ(VanishingBands::render({nullptr, a->data(), 0.5, 0, 11, 0}, {90}), nullptr);
  GlobalHandle first(VanishingBands::render({a->data(), nullptr, 0, 0, 11, 0}, {90}));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa")) << "p = 0 reads no B";
}

// Billions of stripes, each at most a line thick, still make a frame: the
// repeats are skipped.  At the end they cover the picture; half way the
// full ones have not come in yet.
TEST(VanishingBandsWipe, AnyFrameCountMakesAFrame) {
  EXPECT_EQ(StripesRun(90, INT_MAX, 9, 1).lines(90), "B0..8");
  EXPECT_EQ(StripesRun(0, INT_MAX, 9, 0.5).lines(0), "A0..8");
  EXPECT_EQ(StripesRun(270, INT_MIN, 9, 1).lines(270), "B0..8");
}

// Marking lines and skipping repeats must give what copying every stripe in
// turn gives.
TEST(VanishingBandsWipe, MarkedLinesEqualEveryStripeInTurn) {
  for (int32_t degree : {0, 90, 180, 270})
    for (int32_t length : {0, 1, 2, 3, 4, 5, 11, 24, 100, 257, 600, 5001})
      for (auto [d, across] : {std::pair{257, 3}, {131, 1}, {1, 5}, {97, 30}})
        for (double p : {0.01, 0.13, 0.25, 1.0 / 3.0, 0.5, 0.61, 0.75, 0.9, 0.999, 1.0}) {
          StripesRun fast(degree, length, d, p, across);
          StripesRun plain(degree, length, d, p, across, VanishingBands::renderStripeByStripe);
          ASSERT_NE(fast.out.get(), nullptr);
          ASSERT_TRUE(testsupport::sameDib(fast.out.get(), plain.out.get()))
              << degree << " length " << length << " over " << d << " p " << p;
        }
}

TEST(VanishingBandsSettings, LinesAndName) {
  WipeInstance stripes(37);
  EXPECT_EQ(stripes.name(), "Vanishing Bands (0\xB0)");
  EXPECT_EQ(testsupport::savedLines(stripes), std::vector<std::string>{"DEGREE=0"});
  EXPECT_FALSE(stripes.load(1, "DEGREE=90"));
  EXPECT_TRUE(stripes.load(0, "DEGREE=90"));
  EXPECT_EQ(stripes.name(), "Vanishing Bands (90\xB0)");
}

// Through the exports the frame count is the instance's length: frame 5 of
// 11 is p = 0.5, spacing 20.
TEST(VanishingBandsSettings, TheLengthSetsTheStripes) {
  auto a = provenancePicture('A', 2, 100);
  auto b = provenancePicture('B', 2, 100);
  WipeInstance stripes(37);
  ASSERT_TRUE(stripes.load(0, "DEGREE=90"));
  GlobalHandle out(stripes.render(a->data(), b->data(), 11, 5));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(lineRuns(out.get(), true), kUpHalfWay);
}

}  // namespace
