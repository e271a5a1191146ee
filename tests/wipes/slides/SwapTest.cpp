/*
 * Checks the Swap wipe, which writes its frame over a copy of A, against swapTwoBuffers, a
 * reference that reads only the untouched pictures, and against worked frames. Directions 90 and
 * 270 move rows and 0 and 180 columns; 90 and 180 are timed by f = 1 - p, the other two by p.
 * Further tests cover the end frame, frames that stand still, unreadable B pictures, an A of
 * another depth, and index 30 through the exports.
 */
#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "SameAsImage.h"
#include "Pictures.h"
#include "PlugHdr.h"
#include "WipeInstance.h"
#include "slides/Swap.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

struct SwapRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  SwapRun(int32_t degree, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(Swap::render({a->data(), b->data(), p, 0, 0, 0}, {degree})) {}
};

// The rule with two buffers: every position reads picture A or picture B,
// never the output.
Image swapTwoBuffers(int32_t degree, int32_t w, int32_t h, double progress) {
  // Every position is overwritten below; starting from A's provenance image only gives the result
  // its size.
  Image out = testsupport::provenanceImage('A', w, h);
  const bool rows = degree == 90 || degree == 270;
  // sm is the last index along the moving axis, so T = Trunc(sm * progress) lies between 0 and sm
  // for progress in [0, 1].
  const int64_t sm = (rows ? h : w) - 1;
  const Extended p = progress, f = 1 - p, half = 0.5;
  // Where position t comes from: picture ('A' or 'B') and position.
  auto source = [&](int64_t t) -> std::pair<char, int64_t> {
    if (degree == 90 || degree == 180) {
      const int64_t T = Trunc(sm * f);
      // As in the 101-row test below: sm = 100 and f = 0.75 give T = 75, so row 10 reads A row 35
      // and row 80 reads B row 80 - 50 + 25 = 55.
      if (f >= 0.5) return t < T ? std::pair{'A', t + sm - T} : std::pair{'B', t - Trunc(sm * half) + Trunc(sm * (f - half))};
      return t < T ? std::pair{'A', t + T} : std::pair{'B', t - T};
    }
    const int64_t T = Trunc(sm * p);
    // At degree 0 with p = 0.5 on 4 columns, sm = 3 and T = 1: this branch is skipped, column 0
    // reads B column 0 + 3 - 1 = 2 and column 2 reads A column 2 - 1 + 0 = 1.
    if (p < 0.5) return t < T ? std::pair{'B', t + T} : std::pair{'A', t - T};
    return t < T ? std::pair{'B', t + sm - T} : std::pair{'A', t - Trunc(sm * half) + Trunc(sm * (p - half))};
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      auto [picture, s] = source(rows ? y : x);
      out[size_t(y)][size_t(x)] = rows ? testsupport::provenance(picture, x, int32_t(s))
                                       : testsupport::provenance(picture, int32_t(s), y);
    }
  return out;
}

// The in-place copies of A read each source before overwriting it.
TEST(Swap, MatchesTheTwoBufferForm) {
  for (auto [w, h, p] : testsupport::inPlaceCases()) {
    // Cases with p at or below 0 are skipped here; the standing-still test checks p = 0 on its
    // own.
    if (p <= 0) continue;
    auto a = provenancePicture('A', w, h);
    auto b = provenancePicture('B', w, h);
    for (int32_t degree : {0, 90, 180, 270}) {
      GlobalHandle out(Swap::render({a->data(), b->data(), p, 0, 0, 0}, {degree}));
      EXPECT_EQ(testsupport::differenceFrom(out.get(), swapTwoBuffers(degree, w, h, p)), "")
          << w << "x" << h << " degree " << degree << " p " << p;
    }
  }
}

TEST(Swap, UpOnAHundredAndOneRows) {
  // p = 0.25, f = 0.75: T = 75; rows 0-74 show A's rows 25-99, rows 75-100
  // B's rows 50-75 (t - 50 + 25).
  SwapRun first(90, 3, 101, 0.25);
  std::string expected;
  for (int32_t t = 0; t <= 100; ++t)
    expected += (t ? " " : "") + (t < 75 ? "A" + std::to_string(t + 25) : "B" + std::to_string(t - 25));
  EXPECT_EQ(columnOrigins(first.out.get(), 1), expected);
  // p = 0.75, f = 0.25: T = 25; rows 0-24 show A's rows 25-49, rows 25-100
  // B's rows 0-75.
  SwapRun second(90, 3, 101, 0.75);
  expected.clear();
  for (int32_t t = 0; t <= 100; ++t)
    expected += (t ? " " : "") + (t < 25 ? "A" + std::to_string(t + 25) : "B" + std::to_string(t - 25));
  EXPECT_EQ(columnOrigins(second.out.get(), 1), expected);
}

// At p = 1, degree 270 has sm = 3 and T = 3: rows 0 to 2 read B rows 0 to 2, but row 3 reads A row
// 3 - 1 + 1 = 3, so the last row stays A. Degree 0 keeps A's last column the same way, while 90
// and 180 use f = 0, T = 0 and show all B.
TEST(Swap, EndsOnBExceptTheLastLineTowardsWhichALeaves) {
  EXPECT_EQ(sourceMap(SwapRun(90, 5, 4, 1).out.get()), Rows(4, "BBBBB"));
  EXPECT_EQ(sourceMap(SwapRun(180, 5, 4, 1).out.get()), Rows(4, "BBBBB"));
  EXPECT_EQ(sourceMap(SwapRun(270, 5, 4, 1).out.get()), (Rows{"BBBBB", "BBBBB", "BBBBB", "aaaaa"}));
  EXPECT_EQ(sourceMap(SwapRun(0, 5, 4, 1).out.get()), Rows(4, "BBBBa"));
}

TEST(Swap, StandsStillAtZeroAndForOtherDegrees) {
  EXPECT_EQ(sourceMap(SwapRun(90, 5, 4, 0).out.get()), Rows(4, "aaaaa"));
  for (int32_t degree : {45, -90, 360})
    EXPECT_EQ(sourceMap(SwapRun(degree, 5, 4, 0.5).out.get()), Rows(4, "aaaaa")) << degree;
  auto a = provenancePicture('A', 5, 4);
  // With no B, a negative progress at a valid degree still yields the copy of A rather than
  // nullptr, unlike the refusals below at p = 0.5.
  GlobalHandle noB(Swap::render({a->data(), nullptr, -2, 0, 0, 0}, {270}));
  EXPECT_EQ(sourceMap(noB.get()), Rows(4, "aaaaa"));
}

TEST(Swap, RefusesBItCannotRead) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (int32_t degree : {0, 90, 180, 270})
    for (const void* b : {static_cast<const void*>(narrow->data()), static_cast<const void*>(grey.data()),
                          static_cast<const void*>(nullptr)})
      EXPECT_EQ(Swap::render({a->data(), b, 0.5, 0, 0, 0}, {degree}), nullptr) << degree;
}

TEST(Swap, ReadsAOfAnyDepthThroughItsCopy) {
  // A is 8-bit with palette entries 0x000001 to 0x000004 and each pixel's index equal to its
  // column, so an output of 0x000001 shows that A's column 0 was read through its palette.
  auto a = testsupport::makeDib(4, 1, 8, [](int32_t x, int32_t) { return uint32_t(x); },
                                {0x000001, 0x000002, 0x000003, 0x000004});
  auto b = testsupport::makeDib24(4, 1, [](int32_t, int32_t) { return 0x0000FFu; });
  // Degree 0, p = 0.5: T = Trunc(1.5) = 1; column 0 shows B's column 2,
  // columns 1-3 show A's columns 0-2.
  GlobalHandle out(Swap::render({a.data(), b.data(), 0.5, 0, 0, 0}, {0}));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 0, 0), 0x0000FFu);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 1, 0), 0x000001u);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 3, 0), 0x000003u);
}

// ---- index 30 through the exports ----

TEST(SwapExports, NameLinesAndUncheckedDegrees) {
  WipeInstance swap(30);
  EXPECT_EQ(piFlags(30), 0x10032A01u);
  EXPECT_EQ(piLocalFlags(30, swap.handle), 0x10032A01u);
  EXPECT_EQ(swap.name(), "Swap (0\xB0)");
  EXPECT_STREQ(piLocalName(30, nullptr), "Swap");
  EXPECT_TRUE(swap.load(0, "DEGREE=90"));
  EXPECT_EQ(swap.name(), "Swap (90\xB0)");
  // The line is written for every index, true only for index 0.
  EXPECT_EQ(swap.save(0), "DEGREE=90");
  char buffer[32] = "";
  EXPECT_EQ(piLocalSaveData(30, swap.handle, 1, buffer), 0);
  EXPECT_STREQ(buffer, "DEGREE=90");
  // Other indices are refused and leave the host's line alone.
  char line[] = "DEGREE=180";
  EXPECT_EQ(piLocalLoadData(30, swap.handle, 1, line), 0);
  EXPECT_STREQ(line, "DEGREE=180");
  EXPECT_TRUE(swap.load(0, "degree=45"));
  EXPECT_EQ(swap.name(), "Swap (45\xB0)");
  for (int32_t f = 0; f < 9; ++f) {
    ASSERT_EQ(piInit(30), 1);
    EXPECT_EQ(vtrIconId(piIcon(30, f)), uint32_t(3001 + f)) << "static icons";
  }
  piDone(30);
}

TEST(SwapExports, ADegreeOutsideTheFourRendersA) {
  auto a = provenancePicture('A', 5, 3);
  auto b = provenancePicture('B', 5, 3);
  WipeInstance swap(30);
  ASSERT_TRUE(swap.load(0, "DEGREE=45"));
  // Because 45 loads unchecked, the frame comes out as the copy of A, the same as a direct
  // Swap::render call with an unsupported degree.
  GlobalHandle frame(swap.render(a->data(), b->data(), 3, 1));
  EXPECT_EQ(sourceMap(frame.get()), Rows(3, "aaaaa"));
}

}  // namespace
