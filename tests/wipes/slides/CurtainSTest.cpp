/*
 * Checks the Curtain Slide+ renderer: at degree 0 the curtains move columns, at 90 rows, sliding B
 * in or A out, and the flap ripples one picture by a wave that advances with the frame counter.
 * SlideRun renders one frame from provenance pictures, and the line cases read the resulting
 * origins along a row or column. curtainSlideByTheBook defines the frame step by step, ripple
 * first and line copies after, and the last test sweeps sizes, degrees, counters and progress
 * values against it.
 */
#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "Numeric.h"
#include "Pictures.h"
#include "PixelImage.h"
#include "WipeInstance.h"
#include "slides/CurtainS.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::imageOf;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Image = testsupport::PixelImage;
using Rows = std::vector<std::string>;

constexpr bool kIn = true, kOut = false;

// The pictures are declared before out, whose render call reads them. The settings are the degree,
// then in and flap as bytes.
struct SlideRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  // `counter` is the frame counter before its advance: 0 on a run's first frame.
  SlideRun(bool in, bool flap, int32_t degree, int32_t w, int32_t h, double p, int32_t counter = 0)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(CurtainS::render({a->data(), b->data(), p, counter, 0, 0},
                             {degree, uint8_t(in), uint8_t(flap)})) {}
};

struct LineCase {
  bool in;
  int32_t lines;
  double p;
  std::string line;
};

class CurtainSlideLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CurtainSlideLines, EveryRowOrColumnShowsTheseLines) {
  const LineCase& c = GetParam();
  // The same string is expected along each of the 3 rows at degree 0 and each of the 3 columns at
  // degree 90, with the moving axis c.lines long.
  SlideRun across(c.in, false, 0, c.lines, 3, c.p);
  SlideRun down(c.in, false, 90, 3, c.lines, c.p);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rowOrigins(across.out.get(), i), c.line) << "row " << i;
    EXPECT_EQ(columnOrigins(down.out.get(), i), c.line) << "column " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CurtainSlideLines,
    ::testing::Values(
        // m = 10, c = 5, half = 5; p = 0.05: R = Trunc(4.75) = 4.
        LineCase{kOut, 11, 0.05, "A1 A2 A3 A4 B4 B5 B6 A6 A7 A8 A9"},
        // p = 0.5: T = 2, lines 0..2 show B3..B5, lines 8..10 B5..B7.
        LineCase{kIn, 11, 0.5, "B3 B4 B5 A3 A4 A5 A6 A7 B5 B6 B7"},
        // R = 2: A's lines 3..5 and 5..7 move out, and B's gap 2..8 covers
        // their inner lines.
        LineCase{kOut, 11, 0.5, "A3 A4 B2 B3 B4 B5 B6 B7 B8 A6 A7"},
        // The end: B, except that sliding in over an even count shows B's
        // line c twice and never its last line.
        LineCase{kOut, 6, 1, "B0 B1 B2 B3 B4 B5"},
        LineCase{kIn, 7, 1, "B0 B1 B2 B3 B4 B5 B6"},
        LineCase{kIn, 6, 1, "B0 B1 B2 B2 B3 B4"},
        LineCase{kOut, 1, 0.5, "B0"}, LineCase{kIn, 1, 0.5, "B0"}));

// The flap shifts column x of the moving picture by wave[(g + x) mod 10]
// along the column, g = 5 x the advanced counter: 0, -1, -2, -2 on a run's
// first frame and 0, 1, 2, 2 on its second.
TEST(CurtainSlide, FlapRipplesTheOpeningPictureAFromFrameToFrame) {
  // Counter 0 gives g = 5, so columns 0..5 shift by wave[5..9] and wave[0]: 0, -1, -2, -2, -1, 0;
  // a row with no source becomes 0, shown as K.
  SlideRun first(kOut, true, 0, 6, 5, 0, 0);
  EXPECT_EQ(columnOrigins(first.out.get(), 0), "A0 A1 A2 A3 A4");
  EXPECT_EQ(columnOrigins(first.out.get(), 1), "K A0 A1 A2 A3");
  EXPECT_EQ(columnOrigins(first.out.get(), 2), "K K A0 A1 A2");
  EXPECT_EQ(columnOrigins(first.out.get(), 3), "K K A0 A1 A2");
  EXPECT_EQ(columnOrigins(first.out.get(), 4), "K A0 A1 A2 A3");
  EXPECT_EQ(columnOrigins(first.out.get(), 5), "A0 A1 A2 A3 A4");
  // Counter 1 gives g = 10, so column 1 shifts by wave[1] = +1 and reads one row further down.
  SlideRun second(kOut, true, 0, 6, 5, 0, 1);
  EXPECT_EQ(columnOrigins(second.out.get(), 1), "A1 A2 A3 A4 K");
  EXPECT_EQ(columnOrigins(second.out.get(), 2), "A2 A3 A4 K K");
  // Vertical curtains (and any other degree) ripple the rows instead.
  SlideRun rows(kOut, true, 90, 5, 4, 0, 0);
  EXPECT_EQ(rowOrigins(rows.out.get(), 0), "A0 A1 A2 A3 A4");
  EXPECT_EQ(rowOrigins(rows.out.get(), 1), "K A0 A1 A2 A3");
  EXPECT_EQ(rowOrigins(rows.out.get(), 2), "K K A0 A1 A2");
  // Degree 45 moves no curtain but still ripples rows: g = 10 + 2 picks wave[2] = 2 for row 2.
  SlideRun odd(kOut, true, 45, 5, 4, 0.5, 1);
  EXPECT_EQ(rowOrigins(odd.out.get(), 2), "A2 A3 A4 K K") << "no curtains, only the flap";
}

TEST(CurtainSlide, FlapRipplesOnlyTheClosingPictureB) {
  // W = 6, p = 1: T = 2, columns 0..2 from the rippled B's 0..2 and 3..5
  // from its 2..4, rippled on the first frame by 0, -1, -2, -2, -1, 0.
  SlideRun end(kIn, true, 0, 6, 4, 1, 0);
  EXPECT_EQ(testsupport::originGrid(end.out.get()),
            Rows({"B0,0 K K K K K", "B0,1 B1,0 K K K B4,0", "B0,2 B1,1 B2,0 B2,0 B3,0 B4,1",
                  "B0,3 B1,2 B2,1 B2,1 B3,1 B4,2"}));
  // Halfway, T = 2 of 11 columns: columns 0..2 from the rippled B's 3..5,
  // 8..10 from its 5..7; where A still shows it is not rippled.
  SlideRun half(kIn, true, 0, 11, 4, 0.5, 0);
  EXPECT_EQ(testsupport::originGrid(half.out.get())[0],
            "K K B5,0 A3,0 A4,0 A5,0 A6,0 A7,0 B5,0 B6,1 B7,2");
  // At p = 0 sliding in, only the hidden B is rippled, so the frame is plain A.
  EXPECT_EQ(sourceMap(SlideRun(kIn, true, 0, 6, 4, 0).out.get()), Rows(4, "aaaaaa"));
}

TEST(CurtainSlide, OtherDegreesMoveNoCurtainAndStartsNeedNoB) {
  auto a = provenancePicture('A', 6, 4);
  for (int32_t degree : {45, -90, 180})
    EXPECT_EQ(sourceMap(SlideRun(kIn, false, degree, 6, 4, 0.7).out.get()), Rows(4, "aaaaaa"));
  for (bool in : {kIn, kOut})
    for (bool flap : {false, true}) {
      // A missing B is still rendered at p = 0, and at degree 45 even at p = 1.
      GlobalHandle out(CurtainS::render({a->data(), nullptr, 0, 0, 0, 0}, {0, in, flap}));
      EXPECT_NE(out.get(), nullptr);
      GlobalHandle odd(CurtainS::render({a->data(), nullptr, 1, 0, 0, 0}, {45, in, flap}));
      EXPECT_NE(odd.get(), nullptr);
    }
}

TEST(CurtainSlide, RefusesPictureBItCannotReadOnceTheCurtainsMove) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  // Once degree 90 moves curtains at p = 0.5, every combination of in and flap refuses a narrower,
  // 8-bit or missing B with nullptr.
  for (bool in : {kIn, kOut})
    for (bool flap : {false, true})
      for (const void* b : {static_cast<const void*>(narrow->data()),
                            static_cast<const void*>(grey.data()), static_cast<const void*>(nullptr)})
        EXPECT_EQ(CurtainS::render({a->data(), b, 0.5, 0, 0, 0}, {90, in, flap}), nullptr);
}

// A picture A of another depth ripples as its 24-bit conversion does.
TEST(CurtainSlide, FlapOverAnEightBitPictureARipplesItsConversion) {
  std::vector<uint32_t> palette(256);
  // Each palette entry is i times 0x010203 kept to 24 bits, and a24 paints the same colours
  // directly, so both renders must agree.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010203u & 0xFFFFFF;
  auto colour = [](int32_t x, int32_t y) { return uint32_t(7 * x + 31 * y) & 255; };
  auto a8 = testsupport::makeDib(9, 7, 8, colour, palette);
  auto a24 = testsupport::makeDib24(9, 7, [&](int32_t x, int32_t y) { return palette[colour(x, y)]; });
  auto b = provenancePicture('B', 9, 7);
  for (int32_t degree : {0, 90})
    for (double p : {0.0, 0.4}) {
      // Settings {degree, 0, 1} slide out with the flap, so A itself is rippled.
      GlobalHandle from8(CurtainS::render({a8.data(), b->data(), p, 0, 0, 0}, {degree, 0, 1}));
      GlobalHandle from24(CurtainS::render({a24.data(), b->data(), p, 0, 0, 0}, {degree, 0, 1}));
      EXPECT_TRUE(testsupport::sameDib(from8.get(), from24.get())) << degree << " " << p;
    }
}

// ---- the frame by its definition, pixel by pixel and line by line ----

Image curtainSlideByTheBook(const Image& a, const Image& b, int32_t degree, bool in, bool flap,
                            double pd, int32_t counter) {
  // A ten-step wave; g indexes it modulo 10, one step per column or row.
  static const int32_t wave[10] = {0, 1, 2, 2, 1, 0, -1, -2, -2, -1};
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  Image o = a, curtain = b;
  // Sliding out ripples A into o itself; sliding in ripples B into a fresh curtain and leaves A
  // untouched.
  if (flap) {
    const Image& source = in ? b : a;
    Image& target = in ? curtain : o;
    if (in) target = testsupport::blankImage(w, h);
    // g starts at 5 x (counter + 1): 5 on a run's first frame, 10 on the second, 35 at counter 6.
    int64_t g = 5 * int64_t(counter + 1);
    if (degree == 0) {
      for (int32_t x = 0; x < w; ++x, ++g) {
        const int32_t d = wave[g % 10];
        for (int32_t y = 0; y < h; ++y)
          target[size_t(y)][size_t(x)] = y + d >= 0 && y + d < h ? source[size_t(y + d)][size_t(x)] : 0;
      }
    } else {
      for (int32_t y = 0; y < h; ++y, ++g) {
        const int32_t d = wave[g % 10];
        for (int32_t x = 0; x < w; ++x)
          target[size_t(y)][size_t(x)] = x + d >= 0 && x + d < w ? source[size_t(y)][size_t(x + d)] : 0;
      }
    }
  }
  // The ripple is kept even when the curtains stay; p = 0, negative p or a degree other than 0 and
  // 90 ends here.
  if (!(pd > 0) || (degree != 0 && degree != 90)) return o;
  const bool columns = degree == 0;
  const int32_t n = columns ? w : h, across = columns ? h : w, m = n - 1;
  // The middle line: m = 10 gives 5, m = 5 (six lines) gives 2.
  const int32_t centre = int32_t(Trunc(Extended(m) / 2));
  const Extended half = Extended(m) / 2, p = pd;
  auto line = [&](Image& img, int32_t i, int32_t k) -> uint32_t& {
    return columns ? img[size_t(k)][size_t(i)] : img[size_t(i)][size_t(k)];
  };
  auto copyLine = [&](int32_t to, Image& from, int32_t source) {
    for (int32_t k = 0; k < across; ++k) line(o, to, k) = line(from, source, k);
  };
  Image bCopy = b;
  if (in) {
    const int32_t t = int32_t(Trunc(half * p));
    for (int32_t i = 0; i <= t; ++i) copyLine(i, curtain, i + centre - t);
    for (int32_t i = m; i >= m - t; --i) copyLine(i, curtain, i + centre + t - m);
  } else {
    // Sliding out copies A's lines in place away from the centre: the ascending loop reads the
    // same or a later index and the descending one the same or an earlier index, so each read
    // still finds A; B then fills lines r..m-r at their own places.
    const int32_t r = int32_t(Trunc((1 - p) * half));
    for (int32_t i = 0; i <= r; ++i) copyLine(i, o, i + centre - r);
    for (int32_t i = m; i >= m - r; --i) copyLine(i, o, i + centre + r - m);
    if (m - 2 * r >= 0)
      for (int32_t i = r; i <= m - r; ++i) copyLine(i, bCopy, i);
  }
  return o;
}

TEST(CurtainSlideReview, RendererMatchesTheDefinition) {
  // The sweep includes 1 x 1 and one-line-thick pictures, counters 0, 1 and 6, and progress 0 and
  // 1.
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 4},
                                               {6, 7}, {40, 31}, {641, 3}, {3, 480}};
  for (auto [w, h] : sizes) {
    auto a = provenancePicture('A', w, h);
    auto b = provenancePicture('B', w, h);
    const Image ia = imageOf(a->data(), w, h), ib = imageOf(b->data(), w, h);
    for (bool in : {kIn, kOut})
      for (bool flap : {false, true})
        for (int32_t degree : {0, 90, 45})
          for (int32_t counter : {0, 1, 6})
            for (double p : {0.0, 0.001, 0.1, 1.0 / 3.0, 0.5, 0.51, 0.999, 1.0}) {
              SlideRun run(in, flap, degree, w, h, p, counter);
              ASSERT_NE(run.out.get(), nullptr);
              // ASSERT stops at the first differing frame, whose settings the message names.
              ASSERT_EQ(imageOf(run.out.get(), w, h),
                        curtainSlideByTheBook(ia, ib, degree, in, flap, p, counter))
                  << (in ? "in " : "out ") << (flap ? "flap " : "") << w << "x" << h << " degree "
                  << degree << " counter " << counter << " p " << p;
            }
  }
}

}  // namespace
