#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "Pictures.h"
#include "ProvenanceRun.h"
#include "WipeInstance.h"
#include "angular/KitchenZink.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::originGrid;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

struct ZinkRun : testsupport::ProvenanceRun<KitchenZink::Settings> {
  ZinkRun(int32_t origin, int32_t w, int32_t h, double p, Render render = KitchenZink::render,
          bool clockwise = false)
      : ProvenanceRun(render, {origin, uint8_t(clockwise)}, w, h, p) {}
};

TEST(KitchenZink, StartsOnA) { EXPECT_EQ(ZinkRun(0, 7, 5, 0).rows(), Rows(5, "aaaaaaa")); }

// Worked through from the swirl for the centre (3, 2) of 7 x 5, where the
// reach is twice p times the length of (4, 3).  Half way every pixel but
// the centre is caught and drawn in by r / R; later pixels cover earlier
// ones; B shows where none lands.
TEST(KitchenZink, SwirlsAIntoTheDrainPoint) {
  EXPECT_EQ(originGrid(ZinkRun(0, 7, 5, 0.5).out.get()),
            Rows({"B0,0 B1,0 B2,0 B3,0 B4,0 B5,0 B6,0", "B0,1 A0,1 A1,0 A4,0 A5,0 A6,1 B6,1",
                  "B0,2 A0,2 A1,3 A4,3 A5,3 A6,2 B6,2", "B0,3 A0,4 A1,4 A4,4 A5,4 A6,4 B6,3",
                  "B0,4 B1,4 B2,4 B3,4 B4,4 B5,4 B6,4"}));
  // Past half way the swirl contracts: a quarter of the radius is left.
  EXPECT_EQ(originGrid(ZinkRun(0, 7, 5, 0.75).out.get()),
            Rows({"B0,0 B1,0 B2,0 B3,0 B4,0 B5,0 B6,0", "B0,1 B1,1 B2,1 B3,1 B4,1 B5,1 B6,1",
                  "B0,2 B1,2 A6,4 A5,4 A0,4 B5,2 B6,2", "B0,3 B1,3 B2,3 B3,3 B4,3 B5,3 B6,3",
                  "B0,4 B1,4 B2,4 B3,4 B4,4 B5,4 B6,4"}));
  // Right centre of 6 x 6 lies at (6, 2), just outside: what swirls away
  // from the left columns leaves the picture.
  EXPECT_EQ(ZinkRun(4, 6, 6, 0.3).rows(),
            Rows({"aaaBBB", "aaBBBB", "aaBBBB", "aaBBBB", "aaaBBB", "aaaBBB"}));
}

// At the end every pixel of A lands on the drain point, which shows A's
// last pixel; so one frame shows where each drain point lies.  The top
// points are inset by a tenth of the width, the bottom ones by a tenth of
// the height; any other origin is the centre.
TEST(KitchenZink, AtTheEndOnlyTheDrainPointShowsA) {
  struct Case {
    int32_t origin, w, h, x, y;
  } cases[] = {{2, 720, 576, 359, 72}, {0, 130, 100, 64, 49},  {1, 130, 100, 13, 13},
               {2, 130, 100, 64, 13},  {3, 130, 100, 117, 13}, {4, 130, 100, 117, 49},
               {5, 130, 100, 117, 90}, {6, 130, 100, 64, 90},  {7, 130, 100, 13, 90},
               {8, 130, 100, 13, 49},  {11, 130, 100, 64, 49}, {-1, 130, 100, 64, 49}};
  for (const Case& c : cases) {
    ZinkRun run(c.origin, c.w, c.h, 1);
    ASSERT_NE(run.out.get(), nullptr);
    const Rows rows = run.rows();
    int32_t shown = 0;
    for (const std::string& row : rows) shown += int32_t(std::count(row.begin(), row.end(), 'B'));
    EXPECT_EQ(shown, c.w * c.h - 1) << c.origin;
    EXPECT_EQ(describe(testsupport::origin(testsupport::pixelOf(run.out.get(), c.x, c.y))),
              "A(" + std::to_string(c.w - 1) + "," + std::to_string(c.h - 1) + ")")
        << c.origin;
  }
  // Narrower than ten pixels the right-hand points lie just outside.
  EXPECT_EQ(ZinkRun(3, 5, 4, 1).rows(), Rows(4, "BBBBB"));
}

// Early on only the pixels within the reach of the drain point move; the
// rest of A covers B unchanged.
TEST(KitchenZink, BeyondTheReachAStaysInPlace) {
  const int32_t w = 61, h = 41;  // centre (30, 20), full reach sqrt(31^2 + 21^2) = 37.4
  const Rows rows = ZinkRun(0, w, h, 0.1).rows();  // reach 7.5
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = x - 30, dy = y - 20;
      if (dx * dx + dy * dy > 9 * 9) {
        ASSERT_EQ(rows[y][x], 'a') << x << "," << y;
      }
    }
  EXPECT_NE(rows, Rows(h, std::string(w, 'a')));
}

// Offsets of exactly half a pixel round to the even neighbour.  On 1534 x
// 2046 the centre is (766, 1022) and the reach at p = 0.25 is exactly
// 0.5 * sqrt(768^2 + 1024^2) = 640.  The pixel 120 rows below the centre
// turns by exactly 180 degrees and is drawn in to 120 * 120 / 640 = 22.5:
// it lands 22 rows above the centre, not 23.  No later pixel reaches there.
TEST(KitchenZink, HalfAPixelRoundsToEven) {
  ZinkRun run(0, 1534, 2046, 0.25);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(describe(testsupport::origin(testsupport::pixelOf(run.out.get(), 766, 1000))),
            "A(766,1142)");
}

TEST(KitchenZink, ClockwiseSwirlsTheSameWay) {
  ZinkRun counter(2, 40, 30, 0.4), clockwise(2, 40, 30, 0.4, KitchenZink::render, true);
  EXPECT_TRUE(testsupport::sameDib(counter.out.get(), clockwise.out.get()));
}

TEST(KitchenZink, RefusesWhatItCannotRead) {
  auto a = provenancePicture('A', 8, 6);
  auto low = provenancePicture('B', 8, 5);
  const KitchenZink::Settings settings{0, 0};
  EXPECT_EQ(KitchenZink::render({a->data(), low->data(), 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(KitchenZink::render({a->data(), nullptr, 0.5, 0, 0, 0}, settings), nullptr);
  EXPECT_EQ(KitchenZink::render({nullptr, a->data(), 0.5, 0, 0, 0}, settings), nullptr);
  GlobalHandle first(KitchenZink::render({a->data(), nullptr, 0, 0, 0, 0}, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa")) << "p = 0 reads no B";
  // A is read pixel by pixel once it swirls: 24 bits only.
  const auto grey = testsupport::makeDib(8, 6, 8, [](int32_t x, int32_t) { return uint32_t(x); },
                                         {0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(KitchenZink::render({grey.data(), a->data(), 0.5, 0, 0, 0}, settings), nullptr);
  GlobalHandle greyFirst(KitchenZink::render({grey.data(), a->data(), 0, 0, 0, 0}, settings));
  EXPECT_NE(greyFirst.get(), nullptr);
}

// The output is B's copy: a larger B keeps its size, and A swirls within
// A's own size.
TEST(KitchenZink, ALargerBKeepsItsSize) {
  auto a = provenancePicture('A', 6, 4);
  auto b = provenancePicture('B', 8, 5);
  GlobalHandle out(KitchenZink::render({a->data(), b->data(), 1, 0, 0, 0}, {0, 0}));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::sizeOf(out.get()), std::make_pair(8, 5));
  EXPECT_EQ(describe(testsupport::origin(testsupport::pixelOf(out.get(), 2, 1))), "A(5,3)");
}

// The carried rotation must land every pixel where the full formula does,
// ties at half a pixel included.
TEST(KitchenZink, RowsEqualTheFullFormulaForEveryPixel) {
  struct Size {
    int32_t w, h;
    std::vector<int32_t> origins;
    std::vector<double> ps;
  };
  const std::vector<int32_t> allOrigins = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
  const std::vector<double> manyPs = {0.01, 0.1, 0.3, 0.5, 0.5000001, 0.7, 0.93, 0.999, 1};
  const Size sizes[] = {
      {1001, 601, {5}, {0.8}},         {321, 203, {0, 2, 7}, {0.1, 0.5, 0.77}},
      // Long rows far from the drain point: whole stretches, large radii.
      {9000, 24, {1, 4}, {0.45, 0.9}},
      {203, 321, {4, 8}, {0.3, 0.62}}, {64, 48, allOrigins, manyPs},
      {10, 10, allOrigins, manyPs},    {1, 7, allOrigins, manyPs},
      {7, 1, allOrigins, manyPs},      {1, 1, {0, 3}, manyPs},
  };
  for (const Size& size : sizes)
    for (int32_t origin : size.origins)
      for (double p : size.ps) {
        ZinkRun fast(origin, size.w, size.h, p);
        ZinkRun full(origin, size.w, size.h, p, KitchenZink::renderPixelByPixel);
        ASSERT_NE(fast.out.get(), nullptr);
        ASSERT_TRUE(testsupport::sameDib(fast.out.get(), full.out.get()))
            << size.w << "x" << size.h << " origin " << origin << " p " << p;
      }
}

}  // namespace
