#include <gtest/gtest.h>

#include <vector>

#include "DibLib.h"
#include "LineOrigins.h"
#include "Numeric.h"
#include "Pictures.h"
#include "PixelImage.h"
#include "WipeInstance.h"
#include "slides/CurtainP.h"
#include "slides/CurtainW.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;
using Render = HGLOBAL (*)(const wipes::Frame&, const Curtains::Settings&);

enum class Effect { Wipe, Push };
constexpr bool kIn = true, kOut = false;

Render renderOf(Effect effect) { return effect == Effect::Wipe ? CurtainW::render : CurtainP::render; }

struct CurtainRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  CurtainRun(Effect effect, bool in, int32_t degree, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(renderOf(effect)({a->data(), b->data(), p, 0, 0, 0}, {degree, uint8_t(in)})) {}
};

// One line of lines: every row of a horizontal curtain (every column of a
// vertical one, the same frame turned) shows the same columns (rows).
struct LineCase {
  Effect effect;
  bool in;
  int32_t lines;
  double p;
  std::string line;
};

class CurtainLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CurtainLines, EveryRowOrColumnShowsTheseLines) {
  const LineCase& c = GetParam();
  CurtainRun across(c.effect, c.in, 0, c.lines, 3, c.p);
  CurtainRun down(c.effect, c.in, 90, 3, c.lines, c.p);
  ASSERT_NE(across.out.get(), nullptr);
  ASSERT_NE(down.out.get(), nullptr);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rowOrigins(across.out.get(), i), c.line) << "row " << i;
    EXPECT_EQ(columnOrigins(down.out.get(), i), c.line) << "column " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CurtainLines,
    ::testing::Values(
        // (L - 1) / 2 = 3 at L = 7, p = 0.5: m = k = 1.
        LineCase{Effect::Wipe, kOut, 7, 0.5, "A0 B1 B2 B3 B4 B5 A6"},
        LineCase{Effect::Wipe, kIn, 7, 0.5, "B0 B1 A2 A3 A4 B5 B6"},
        // p = 1 / 5 (frame 1 of 6): (1 - p) * 5 lies just below 4 in extended
        // precision, so m = 3; rounded to a double it would be 4.
        LineCase{Effect::Wipe, kOut, 11, 1.0 / 5.0, "A0 A1 A2 B3 B4 B5 B6 B7 A8 A9 A10"},
        LineCase{Effect::Push, kOut, 11, 1.0 / 5.0, "A2 A3 A4 B0 B1 B8 B9 B10 A6 A7 A8"},
        // B's middle line leads on both sides; A's lines 0 and 6 are gone.
        LineCase{Effect::Push, kIn, 7, 0.5, "B2 B3 A1 A4 A5 B3 B4"},
        LineCase{Effect::Push, kOut, 7, 0.5, "A2 B0 B1 B4 B5 B6 A4"},
        // The end: B, except that an even count pushes in B's second half one
        // line outwards (its last line never shows).
        LineCase{Effect::Push, kIn, 7, 1, "B0 B1 B2 B3 B4 B5 B6"},
        LineCase{Effect::Push, kIn, 6, 1, "B0 B1 B2 B2 B3 B4"},
        LineCase{Effect::Push, kOut, 6, 1, "B0 B1 B2 B3 B4 B5"},
        LineCase{Effect::Push, kOut, 7, 1, "B0 B1 B2 B3 B4 B5 B6"},
        LineCase{Effect::Wipe, kOut, 6, 1, "B0 B1 B2 B3 B4 B5"},
        LineCase{Effect::Wipe, kIn, 6, 1, "B0 B1 B2 B3 B4 B5"},
        // The first moving frame of a long run, k = 0 and m = M: the edge
        // lines already show B (its middle line pushing in), and pushing out
        // B's second half already overwrites its first at the middle line.
        LineCase{Effect::Wipe, kIn, 6, 0.01, "B0 A1 A2 A3 A4 B5"},
        LineCase{Effect::Push, kIn, 6, 0.01, "B2 A1 A2 A3 A4 B2"},
        LineCase{Effect::Push, kOut, 6, 0.01, "A0 A1 B4 B5 A3 A4"},
        LineCase{Effect::Push, kOut, 1, 0.5, "B0"}));

TEST(Curtains, StartWithAnExactCopyOfAAndDrawNothingAtOtherDegrees) {
  // An 8-bit A: the copy is the conversion, B is not needed.
  auto a8 = testsupport::makeDib(5, 3, 8, [](int32_t x, int32_t y) { return uint32_t(x + 5 * y); },
                                 std::vector<uint32_t>(256, 0x123456));
  auto b = provenancePicture('B', 5, 3);
  GlobalHandle copy(DibLib::copy24(a8.data()));
  for (Effect effect : {Effect::Wipe, Effect::Push})
    for (bool in : {kIn, kOut}) {
      for (double p : {0.0, -2.0}) {
        GlobalHandle out(renderOf(effect)({a8.data(), nullptr, p, 0, 0, 0}, {0, uint8_t(in)}));
        EXPECT_TRUE(testsupport::sameDib(out.get(), copy.get())) << p;
      }
      for (int32_t degree : {45, -90, 180, 270}) {
        GlobalHandle out(renderOf(effect)({a8.data(), b->data(), 1, 0, 0, 0}, {degree, uint8_t(in)}));
        EXPECT_TRUE(testsupport::sameDib(out.get(), copy.get())) << degree;
      }
    }
}

TEST(Curtains, RefusePictureBTheyCannotRead) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 6, 3);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (Effect effect : {Effect::Wipe, Effect::Push})
    for (int32_t degree : {0, 90})
      for (const void* b : {static_cast<const void*>(narrow->data()),
                            static_cast<const void*>(grey.data()), static_cast<const void*>(nullptr)})
        EXPECT_EQ(renderOf(effect)({a->data(), b, 0.5, 0, 0, 0}, {degree, 1}), nullptr);
  EXPECT_EQ(CurtainP::render({nullptr, a->data(), 0.5, 0, 0, 0}, {0, 0}), nullptr);
}

TEST(Curtains, DialogResetClearsTheInFormWithAnOddDegree) {
  for (auto [before, after] : {std::pair{Curtains::Settings{45, 1}, Curtains::Settings{0, 0}},
                               {Curtains::Settings{-90, 1}, Curtains::Settings{0, 0}},
                               {Curtains::Settings{90, 1}, Curtains::Settings{90, 1}},
                               {Curtains::Settings{0, 1}, Curtains::Settings{0, 1}}}) {
    Curtains::resetOutOfRange(before);
    EXPECT_EQ(before.degree, after.degree);
    EXPECT_EQ(before.in, after.in);
  }
}

// ---- the line moves as a plain loop over lines, in the defined order ----

using Image = testsupport::PixelImage;
using testsupport::imageOf;

Image curtainsByTheBook(Effect effect, bool in, int32_t degree, const Image& a, const Image& b,
                        double pd) {
  Image o = a;
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  const bool columns = degree == 0;
  const int32_t L = columns ? w : h, across = columns ? h : w;
  const Extended p = pd, half = Extended(L - 1) / 2;
  const int32_t M = int32_t(Trunc(half)), k = int32_t(Trunc(half * p)),
                m = int32_t(Trunc((1 - p) * half));
  auto O = [&](int32_t c, int32_t i) -> uint32_t& {
    return columns ? o[size_t(i)][size_t(c)] : o[size_t(c)][size_t(i)];
  };
  auto B = [&](int32_t c, int32_t i) { return columns ? b[size_t(i)][size_t(c)] : b[size_t(c)][size_t(i)]; };
  auto fromB = [&](int32_t c, int32_t source) {
    for (int32_t i = 0; i < across; ++i) O(c, i) = B(source, i);
  };
  auto fromO = [&](int32_t c, int32_t source) {
    for (int32_t i = 0; i < across; ++i) O(c, i) = O(source, i);
  };
  if (effect == Effect::Wipe && in) {
    for (int32_t c = 0; c <= k; ++c) fromB(c, c);
    for (int32_t c = L - 1; c >= L - 1 - k; --c) fromB(c, c);
  } else if (effect == Effect::Wipe) {
    for (int32_t c = m; c <= L - 1 - m; ++c) fromB(c, c);
  } else if (in) {
    for (int32_t c = M; c >= k; --c) fromO(c, c - k);
    for (int32_t c = M; c <= L - 1 - k; ++c) fromO(c, c + k);
    for (int32_t c = 0; c <= k; ++c) fromB(c, M - k + c);
    for (int32_t c = L - 1; c >= L - 1 - k; --c) fromB(c, M + k - (L - 1) + c);
  } else {
    for (int32_t c = 0; c <= m; ++c) fromO(c, M - m + c);
    for (int32_t c = L - 1; c >= L - 1 - m; --c) fromO(c, M + m - (L - 1) + c);
    for (int32_t c = m; c <= M; ++c) fromB(c, c - m);
    for (int32_t c = M; c <= L - 1 - m; ++c) fromB(c, c + m);
  }
  return o;
}

// The renderers move lines as blocks, row by row; that must not change a
// pixel of what the line loops give, on small, odd and large pictures.
TEST(CurtainsReview, RenderersMatchTheLineLoops) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 3}, {3, 2}, {6, 5},
                                               {7, 4}, {40, 31}, {641, 3}, {3, 480}};
  for (auto [w, h] : sizes) {
    auto a = provenancePicture('A', w, h);
    auto b = provenancePicture('B', w, h);
    const Image ia = imageOf(a->data(), w, h), ib = imageOf(b->data(), w, h);
    for (Effect effect : {Effect::Wipe, Effect::Push})
      for (bool in : {kIn, kOut})
        for (int32_t degree : {0, 90})
          for (double p : {0.001, 0.1, 1.0 / 3.0, 0.49, 0.5, 0.51, 0.7, 0.999, 1.0}) {
            CurtainRun run(effect, in, degree, w, h, p);
            ASSERT_NE(run.out.get(), nullptr);
            ASSERT_EQ(imageOf(run.out.get(), w, h), curtainsByTheBook(effect, in, degree, ia, ib, p))
                << (effect == Effect::Wipe ? "wipe " : "push ") << (in ? "in " : "out ") << w
                << "x" << h << " degree " << degree << " p " << p;
          }
  }
}

}  // namespace
