#include <gtest/gtest.h>

#include "DialogRun.h"
#include "LineRuns.h"
#include "Pictures.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "bands/SlidingBoxes.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::lineRuns;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

bool alongRows(int32_t degree) { return degree == 90 || degree == 270; }

struct BoxesRun : testsupport::ProvenanceRun<SlidingBoxes::Settings> {
  // Boxes across an extent d: d rows (up, down) or d columns (left, right).
  BoxesRun(int32_t degree, bool in, int32_t boxes, int32_t d, double p, int32_t across = 3,
           Render render = SlidingBoxes::render)
      : ProvenanceRun(render, {degree, uint8_t(in), 0, boxes, 1}, alongRows(degree) ? across : d,
                      alongRows(degree) ? d : across, p) {}
};

struct BoxesCase {
  int32_t degree;
  bool in;
  int32_t boxes, extent;
  double p;
  std::string lines;  // rows from the top or columns from the left
};

class SlidingBoxesWipe : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(SlidingBoxesWipe, MovesWholeLinesOfBoxes) {
  const BoxesCase& c = GetParam();
  BoxesRun run(c.degree, c.in, c.boxes, c.extent, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(lineRuns(run.out.get(), alongRows(c.degree)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SlidingBoxesWipe,
    ::testing::Values(
        // One box: up, B's box has come half way in from the bottom; from p =
        // 0.5 on it is home.  Down it arrives only at p = 1: two rows short here.
        BoxesCase{90, true, 1, 100, 0.25, "A0..49 B0..49"},
        BoxesCase{90, true, 1, 100, 0.5, "B0..99"},
        BoxesCase{270, true, 1, 100, 0.99, "B2..99 A98..99"},
        // Three boxes land at rows 0, 33 and 66, 34 rows each, and cover B.
        BoxesCase{90, true, 3, 100, 1, "B0..99"}, BoxesCase{270, true, 3, 100, 1, "B0..99"},
        // A's box leaves upwards (or to the right, moved in place without
        // smearing) and uncovers B.
        BoxesCase{90, false, 1, 100, 0.75, "A50..99 B50..99"},
        BoxesCase{0, false, 1, 100, 0.75, "B0..49 A0..49"},
        // Several boxes at once, some arrived (one line longer), some on
        // their way, some not started; worked through from the motion.
        BoxesCase{90, true, 4, 23, 0.40625, "A0..3 B0..4 A9..14 B5..9 A20..22"},
        BoxesCase{180, true, 3, 20, 0.4375, "A0..1 B0..5 A8..14 B6..10"},
        BoxesCase{270, true, 6, 25, 0.59375, "B11 A1..3 B12..15 A8..12 B16..19 A17..19 B20..24"},
        BoxesCase{0, true, 3, 20, 0.6875, "B6..11 A6..12 B13..19"},
        BoxesCase{90, false, 3, 20, 0.6875, "B0..4 A13..18 A11 B12..19"},
        BoxesCase{180, false, 6, 25, 0.59375, "A12..14 B3..6 A16..19 B11..15 A20..23 B20..24"},
        BoxesCase{270, false, 4, 23, 0.40625, "A0..4 B5..6 A5..9 B12..17 A11..15"},
        BoxesCase{0, false, 3, 20, 0.4375, "A0..5 B6..9 A6..11 A16 B17..19"},
        // More boxes than lines: boxes thinner than a line move nothing, an
        // arrived box still brings its one line.
        BoxesCase{90, true, 40, 7, 0.6875, "B0..3 A4..6"},
        BoxesCase{0, false, 40, 7, 0.40625, "A0..4 B5..6"}));

TEST(SlidingBoxesWipe, StartsOnAAndEndsOnBInEveryForm) {
  for (int32_t degree : {0, 90, 180, 270})
    for (bool in : {false, true})
      for (int32_t boxes : {1, 2, 3, 10, 9999})
        for (auto [w, h] : {std::pair{7, 5}, {1, 3}, {3, 1}, {1, 1}, {64, 48}}) {
          testsupport::ProvenanceRun<SlidingBoxes::Settings> first(
              SlidingBoxes::render, {degree, uint8_t(in), 0, boxes, 1}, w, h, 0);
          testsupport::ProvenanceRun<SlidingBoxes::Settings> last(
              SlidingBoxes::render, {degree, uint8_t(in), 0, boxes, 1}, w, h, 1);
          EXPECT_EQ(first.rows(), Rows(h, std::string(w, 'a')));
          EXPECT_EQ(last.rows(), Rows(h, std::string(w, 'B')))
              << degree << (in ? " in " : " out ") << boxes << " boxes " << w << "x" << h;
        }
}

TEST(SlidingBoxesWipe, OtherDegreesLeaveAAndFewerThanOneBoxIsOne) {
  for (int32_t degree : {45, -90, 360, 1})
    EXPECT_EQ(BoxesRun(degree, true, 3, 9, 0.5).rows(), Rows(3, std::string(9, 'a')));
  for (int32_t boxes : {0, -7}) {
    BoxesRun fewer(90, false, boxes, 20, 0.6, 4);
    BoxesRun one(90, false, 1, 20, 0.6, 4);
    EXPECT_TRUE(testsupport::sameDib(fewer.out.get(), one.out.get())) << boxes;
  }
}

TEST(SlidingBoxesWipe, RefusesWhatItCannotReadAndBillionsOfBoxes) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  const SlidingBoxes::Settings settings = SlidingBoxes::kDefaults;
  EXPECT_EQ(SlidingBoxes::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(SlidingBoxes::render({a->data(), nullptr, 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(SlidingBoxes::render({nullptr, a->data(), 0.5, 0, 0, 0}, settings), nullptr);
  GlobalHandle first(SlidingBoxes::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa")) << "p = 0 reads no B";
  auto b = provenancePicture('B', 8, 6);
  SlidingBoxes::Settings many = settings;
  many.bands = SlidingBoxes::kMostBoxes + 1;
  EXPECT_EQ(SlidingBoxes::render({a->data(), b->data(), 0.5, 0, 0, 0}, many), nullptr);
  many.bands = 2147483647;
  EXPECT_EQ(SlidingBoxes::render({a->data(), b->data(), 0.5, 0, 0, 0}, many), nullptr);
}

// Rows and runs moved in place must give what copying every box aside and
// then pixel by pixel gives.
TEST(SlidingBoxesWipe, InPlaceMovesEqualCopyingAside) {
  for (int32_t degree : {0, 90, 180, 270})
    for (bool in : {false, true})
      for (int32_t boxes : {1, 2, 3, 7, 10, 64, 300, 1000})
        for (auto [d, across] : {std::pair{257, 13}, {131, 1}, {1, 5}, {97, 30}})
          for (double p : {0.01, 0.13, 1.0 / 3.0, 0.5, 0.61, 0.9, 1.0}) {
            BoxesRun fast(degree, in, boxes, d, p, across);
            BoxesRun plain(degree, in, boxes, d, p, across, SlidingBoxes::renderCopyingAside);
            ASSERT_NE(fast.out.get(), nullptr);
            ASSERT_TRUE(testsupport::sameDib(fast.out.get(), plain.out.get()))
                << degree << (in ? " in " : " out ") << boxes << " boxes over " << d << " p " << p;
          }
}

TEST(SlidingBoxesSettings, LinesAndName) {
  WipeInstance boxes(36);
  EXPECT_EQ(boxes.name(), "Sliding Boxes Out (270\xB0,10)");
  EXPECT_EQ(testsupport::savedLines(boxes),
            (std::vector<std::string>{"DEGREE=270", "BANDS=10", "REVERSE=0"}));
  EXPECT_FALSE(boxes.load(3, "REVERSE=1"));
  EXPECT_TRUE(boxes.load(2, "REVERSE=1"));
  EXPECT_TRUE(boxes.load(0, "DEGREE=45"));  // loaded values are not checked
  EXPECT_TRUE(boxes.load(1, "BANDS=3"));
  EXPECT_EQ(boxes.name(), "Sliding Boxes In (45\xB0,3)");
  // The flag is set exactly when the value is 1.
  EXPECT_TRUE(boxes.load(2, "REVERSE=257"));
  EXPECT_EQ(boxes.save(2), "REVERSE=0");
}

// Fewer than one box is drawn as one, and a frame that moves boxes writes
// the one back into the record; the first frame of a run (p = 0) does not.
TEST(SlidingBoxesSettings, AFrameWithProgressRepairsFewerThanOneBox) {
  auto a = provenancePicture('A', 3, 100);
  auto b = provenancePicture('B', 3, 100);
  WipeInstance boxes(36);
  ASSERT_TRUE(boxes.load(0, "DEGREE=90"));
  ASSERT_TRUE(boxes.load(1, "BANDS=0"));
  ASSERT_TRUE(boxes.load(2, "REVERSE=1"));
  GlobalHandle first(boxes.render(a->data(), b->data(), 5, 0));
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(boxes.save(1), "BANDS=0");
  GlobalHandle second(boxes.render(a->data(), b->data(), 5, 1));  // p = 0.25
  ASSERT_NE(second.get(), nullptr);
  EXPECT_EQ(lineRuns(second.get(), true), "A0..49 B0..49");
  EXPECT_EQ(boxes.save(1), "BANDS=1");
  EXPECT_EQ(boxes.name(), "Sliding Boxes In (90\xB0,1)");
}

}  // namespace
