/*
 * Checks the windshield wipe, a wiper swept about a pivot at one of eight frame points, by
 * rendering provenance pictures through WiperRun and reading which pixels came from A or B. The
 * first tests fix the last frame for several pivots and a half-way corner sweep, and check that
 * the run-based renderer agrees with renderPixelByPixel. They also check that an origin outside
 * 101 to 108, or p = 0, gives a copy of A. The settings tests cover saved lines, names and the
 * dialog reset through export index 29. againstTheRule then rebuilds the per-pixel angle test from
 * a table of pivots, sweep angles and start points, and compares every pixel of render against it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Pictures.h"
#include "ProvenanceRun.h"
#include "angular/WindshW.h"
#include "WipeInstance.h"
#include "SameAsRule.h"
#include "Numeric.h"
#include "core/Geometry.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

// Settings are the origin code and the clockwise flag, in that order.
struct WiperRun : testsupport::ProvenanceRun<WindshW::Settings> {
  WiperRun(int32_t origin, bool clockwise, int32_t w, int32_t h, double p,
           Render render = WindshW::render)
      : ProvenanceRun(render, {origin, uint8_t(clockwise)}, w, h, p) {}
};

TEST(WindshieldWipe, BottomCentreAtTheEndKeepsTheFinalRayAndThePivot) {
  // W = 9: hx = 4.  The wiper ends lying along the bottom row right of the
  // pivot; the comparison is strict, so that ray keeps A.
  Rows last = Rows(5, "BBBBBBBBB");
  last.push_back("BBBBaaaaa");
  EXPECT_EQ(WiperRun(WindshW::kBottomCenter, true, 9, 6, 1).rows(), last);
  // Counter-clockwise it starts right (the pivot's own bearing, 90) and
  // ends along the bottom row left of the pivot.
  last.back() = "aaaaBBBBB";
  EXPECT_EQ(WiperRun(WindshW::kBottomCenter, false, 9, 6, 1).rows(), last);
}

TEST(WindshieldWipe, TopRightCornerHalfwayCoversDownToFortyFiveDegreesLeft) {
  const int32_t w = 9, h = 7;
  WiperRun run(WindshW::kTopRightCorner, true, w, h, 0.5);
  ASSERT_NE(run.out.get(), nullptr);
  const Rows rows = run.rows();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // left is the column's distance from the right edge. Together with y it gives the pixel's
      // offset from the corner pivot (w - 1, 0).
      const int32_t left = w - 1 - x;
      if (left == y) continue;  // on the 45-degree limit: decided by the last bits
      // B is expected below the top row wherever the pixel lies steeper than the diagonal. For
      // example, (8, 3) has left 0 < 3 and shows B, while (2, 3) has left 6 and keeps A.
      EXPECT_EQ(rows[y][x], y > 0 && left < y ? 'B' : 'a') << x << "," << y;
    }
}

TEST(WindshieldWipe, EveryPivotEndsOnBExceptItsFinalRay) {
  // At p = 1 only the pixels on the final ray keep A: a line through the
  // pivot along one frame edge.
  struct Case {
    int32_t origin;
    bool clockwise;
    Rows rows;
  } cases[] = {
      // The pivot (5, 2) has the bearing 90, a half turn from the start
      // ray pointing down: it stays with the final ray.
      {WindshW::kRightCenter, true, {"BBBBBa", "BBBBBa", "BBBBBa", "BBBBBB", "BBBBBB"}},
      {WindshW::kRightCenter, false, {"BBBBBB", "BBBBBB", "BBBBBa", "BBBBBa", "BBBBBa"}},
      {WindshW::kTopLeftCorner, true, {"BBBBBB", "aBBBBB", "aBBBBB", "aBBBBB", "aBBBBB"}},
      {WindshW::kTopLeftCorner, false, {"aaaaaa", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}},
      // R' is the pivot itself: the wiper starts pointing right.
      {WindshW::kBottomLeftCorner, false, {"aBBBBB", "aBBBBB", "aBBBBB", "aBBBBB", "BBBBBB"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WiperRun(c.origin, c.clockwise, 6, 5, 1).rows(), c.rows)
        << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise");
}

// The row walk tests one column per run between the wiper, the start ray
// and the pivot's column; the runs must answer what every pixel would.
TEST(WindshieldWipe, RowWalkEqualsTheTestOfEveryPixel) {
  // The sizes include a one-pixel-wide and a one-pixel-tall frame.
  const std::pair<int32_t, int32_t> sizes[] = {{9, 6}, {8, 8}, {7, 5}, {1, 4}, {4, 1}, {33, 17}};
  // Every origin code from kRightCenter to kBottomRightCorner is rendered in both senses.
  for (auto [w, h] : sizes)
    for (int32_t origin = WindshW::kRightCenter; origin <= WindshW::kBottomRightCorner; ++origin)
      for (double p : {0.01, 0.2, 0.25, 1.0 / 3.0, 0.5, 0.7, 0.75, 1.0})
        for (bool clockwise : {false, true}) {
          WiperRun byRuns(origin, clockwise, w, h, p);
          WiperRun everyPixel(origin, clockwise, w, h, p, WindshW::renderPixelByPixel);
          ASSERT_NE(byRuns.out.get(), nullptr);
          ASSERT_TRUE(testsupport::sameDib(byRuns.out.get(), everyPixel.out.get()))
              << w << "x" << h << " origin " << origin << " p " << p << " cw " << clockwise;
        }
}

TEST(WindshieldWipe, UnknownOriginOrFirstFrameIsTheCopyOfAWithoutReadingB) {
  auto a = provenancePicture('A', 6, 4);
  auto low = provenancePicture('B', 6, 3);
  // Origins 100, 109 and 0 lie outside the table. Even at p = 1 and with a null B, the output is A
  // unchanged.
  for (int32_t origin : {100, 109, 0}) {
    GlobalHandle out(WindshW::render({a->data(), nullptr, 1, 0, 0, 0}, {origin, 1}));
    EXPECT_EQ(sourceMap(out.get()), Rows(4, "aaaaaa")) << origin;
  }
  // Origin 107 at p = 0 gives A without reading a B that is one row short. At p = 0.5 that B is
  // refused, and so is a null B.
  GlobalHandle first(WindshW::render({a->data(), low->data(), 0, 0, 0, 0}, {107, 0}));
  EXPECT_EQ(sourceMap(first.get()), Rows(4, "aaaaaa"));
  EXPECT_EQ(WindshW::render({a->data(), low->data(), 0.5, 0, 0, 0}, {107, 0}), nullptr);
  EXPECT_EQ(WindshW::render({a->data(), nullptr, 0.5, 0, 0, 0}, {107, 0}), nullptr);
}

TEST(WindshieldWipeSettings, LinesAndName) {
  WipeInstance wiper(29);
  EXPECT_EQ(wiper.name(), "Windshield Wipe counterclockwise (Bottom center)");
  // Two lines are saved. Index 2 gives no line and cannot be loaded.
  EXPECT_EQ(wiper.save(0), "ORIGIN=107");
  EXPECT_EQ(wiper.save(1), "REVERSE=0");
  EXPECT_EQ(wiper.save(2), std::nullopt);
  EXPECT_TRUE(wiper.load(1, "REVERSE=1"));
  EXPECT_TRUE(wiper.load(0, "ORIGIN=102"));
  EXPECT_FALSE(wiper.load(2, "ORIGIN=101"));
  EXPECT_EQ(wiper.name(), "Windshield Wipe closewise (Top rigth corner)");
  EXPECT_EQ(wiper.save(0), "ORIGIN=102");
  EXPECT_EQ(wiper.save(1), "REVERSE=1");
  // REVERSE=2 is accepted but saves back as 0.
  EXPECT_TRUE(wiper.load(1, "REVERSE=2"));
  EXPECT_EQ(wiper.save(1), "REVERSE=0");
  // An origin outside the table names nothing after the parenthesis.
  EXPECT_TRUE(wiper.load(0, "ORIGIN=100"));
  EXPECT_EQ(wiper.name(), "Windshield Wipe counterclockwise (");
  const char* names[] = {"Right center)",    "Top rigth corner)",   "Top center)",
                         "Top left corner)", "Left center)",        "Bottom left corner)",
                         "Bottom center)",   "Bottom right corner)"};
  // Origins 101 to 108 pick names[origin - 101]. The default, 107, is Bottom center.
  for (int32_t origin = 101; origin <= 108; ++origin) {
    ASSERT_TRUE(wiper.load(0, ("ORIGIN=" + std::to_string(origin)).c_str()));
    EXPECT_EQ(wiper.name(),
              std::string("Windshield Wipe counterclockwise (") + names[origin - 101]);
  }
}

TEST(WindshieldWipeSettings, DialogResetGivesBottomCentreCounterClockwise) {
  struct Case {
    WindshW::Settings before, after;
  } cases[] = {{{100, 1}, {107, 0}},
               {{109, 1}, {107, 0}},
               {{-5, 0}, {107, 0}},
               {{101, 1}, {101, 1}},
               {{108, 1}, {108, 1}}};
  for (Case c : cases) {
    // Origins 100, 109 and -5 are reset to 107 with the clockwise flag cleared, while 101 and 108
    // keep both fields.
    WindshW::resetOutOfRange(c.before);
    EXPECT_EQ(c.before.origin, c.after.origin);
    EXPECT_EQ(c.before.clockwise, c.after.clockwise) << c.after.origin;
  }
}

TEST(WindshieldWipeExports, AnOriginOutsideTheTableRendersCopiesOfA) {
  auto a = provenancePicture('A', 5, 4);
  auto b = provenancePicture('B', 5, 4);
  WipeInstance wiper(29);
  // Origin 100 is outside the table, so the frame rendered through the exports is A unchanged.
  ASSERT_TRUE(wiper.load(0, "ORIGIN=100"));
  GlobalHandle out(wiper.render(a->data(), b->data(), 3, 2));
  ASSERT_NE(out.get(), nullptr) << "processing still answers true";
  EXPECT_EQ(sourceMap(out.get()), Rows(4, "aaaaa"));
}

}  // namespace

// The fast path against the rule it shortens, pixel by pixel.
namespace againstTheRule {
namespace {

using numeric::Extended;
using testsupport::firstDifference;
using testsupport::GlobalHandle;
using testsupport::progressOfRun;
using testsupport::provenancePicture;
using Size = testsupport::FrameSize;
constexpr auto& kSizes = testsupport::kRuleSizes;

TEST(WindshieldWipe, RowWalkGivesThePerPixelFormula) {
  for (Size s : kSizes) {
    auto a = provenancePicture('A', s.w, s.h);
    auto b = provenancePicture('B', s.w, s.h);
    // hx and hy are half of w - 1 and h - 1, truncated: w = 9 gives 4 and w = 8 gives 3.
    const int32_t right = s.w - 1, bottom = s.h - 1;
    const int32_t hx = int32_t(numeric::Trunc(Extended(s.w - 1) / 2));
    const int32_t hy = int32_t(numeric::Trunc(Extended(s.h - 1) / 2));
    // Rows are indexed by origin - 101. (cx, cy) is the pivot, and phi is the full sweep in
    // degrees: 180 for an edge centre and 90 for a corner. (rx, ry) is the point measured from
    // when clockwise, and (rpx, rpy) the point measured to when counter-clockwise.
    struct Row {
      int32_t cx, cy, phi, rx, ry, rpx, rpy;
    } const table[] = {
        {right, hy, 180, right, bottom, right, 0}, {right, 0, 90, right, bottom, 0, 0},
        {hx, 0, 180, right, 0, 0, 0},              {0, 0, 90, right, 0, 0, bottom},
        {0, hy, 180, 0, 0, 0, bottom},             {0, bottom, 90, 0, 0, 0, bottom},
        {hx, bottom, 180, 0, bottom, right, bottom}, {right, bottom, 90, 0, bottom, right, 0},
    };
    for (int32_t origin = 101; origin <= 108; ++origin)
      for (bool clockwise : {false, true})
        for (double p : progressOfRun(6)) {
          const Row& r = table[origin - 101];
          GlobalHandle out(WindshW::render({a->data(), b->data(), p, 0, 0, 0},
                                           {origin, uint8_t(clockwise)}));
          // An empty string from firstDifference means no pixel of out differs from the predicate.
          const std::string diff = firstDifference(out.get(), s.w, s.h, [&](int32_t x, int32_t y) {
            // t is the pixel's angle about the pivot measured from the start ray. The argument
            // order is swapped for the counter-clockwise sense.
            const double t = clockwise ? Geometry::AngleBetween(r.rx, r.ry, x, y, r.cx, r.cy)
                                       : Geometry::AngleBetween(x, y, r.rpx, r.rpy, r.cx, r.cy);
            // A pixel shows B only when p * phi strictly exceeds t, so a pixel exactly on the
            // wiper keeps A. At a corner pivot, p = 0.5 sweeps 45 degrees.
            return Extended(p) * r.phi > t;
          });
          ASSERT_EQ(diff, "") << s.w << "x" << s.h << " origin " << origin << " cw " << clockwise
                              << " p " << p;
        }
  }
}

}  // namespace
}  // namespace againstTheRule
