#include <gtest/gtest.h>

#include <cstring>

#include "DialogRun.h"
#include "LineOrigins.h"
#include "Pictures.h"
#include "bands/BandsSlide.h"

namespace {

using BandsSlide::Timing;
using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

struct Slide {
  int32_t degree = 0;
  bool reverse = false;
  int32_t bands = 2;
  Timing timing = Timing::Together;
};

struct SlideRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  SlideRun(const Slide& s, int32_t w, int32_t h, double p,
           BandsSlide::Walk walk = BandsSlide::Walk::ByLines)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(BandsSlide::render({a->data(), b->data(), p, 0, 0, 0}, s.degree, s.reverse, s.bands,
                               s.timing, walk)) {}
  Rows map() const { return out.get() ? sourceMap(out.get()) : Rows{"(null)"}; }
  // Picture and position of every pixel along line i.
  std::string line(bool rows, int32_t i) const {
    return rows ? rowOrigins(out.get(), i) : columnOrigins(out.get(), i);
  }
};

// Two bands over 4 lines: line 2 is the odd band, lines 0, 1 and 3 even.
struct LineCase {
  int32_t degree;
  bool reverse;
  double p;
  Timing timing;
  std::string odd, even;
};

class BandsSlideLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(BandsSlideLines, MoveOddAndEvenBandsOppositeWays) {
  const LineCase& c = GetParam();
  const bool rows = c.degree == 0 || c.degree == 180;
  const int32_t length = int32_t(std::count(c.odd.begin(), c.odd.end(), ' ')) + 1;
  SlideRun run({c.degree, c.reverse, 2, c.timing}, rows ? length : 4, rows ? 4 : length, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(run.line(rows, 2), c.odd);
  for (int32_t i : {0, 1, 3}) EXPECT_EQ(run.line(rows, i), c.even) << i;
}

constexpr Timing kTogether = Timing::Together, kTwoPhases = Timing::TwoPhases;

INSTANTIATE_TEST_SUITE_P(
    Examples, BandsSlideLines,
    ::testing::Values(
        // Lines of 5, p = 0.5: G = R = 2.  Out: A slides off and uncovers B
        // where it stands; in: B slides over the standing A.
        LineCase{0, false, 0.5, kTogether, "B0 B1 B2 A1 A2", "A2 A3 B2 B3 B4"},
        LineCase{0, true, 0.5, kTogether, "B2 B3 B4 A3 A4", "A0 A1 B0 B1 B2"},
        LineCase{90, false, 0.5, kTogether, "A2 A3 B2 B3 B4", "B0 B1 B2 A1 A2"},
        LineCase{90, true, 0.5, kTogether, "A0 A1 B0 B1 B2", "B2 B3 B4 A3 A4"},
        // The push forms: B follows A, odd bands down (270) or left (180);
        // REVERSE is not read.
        LineCase{270, false, 0.5, kTogether, "B2 B3 B4 A1 A2", "A2 A3 B0 B1 B2"},
        LineCase{270, true, 0.5, kTogether, "B2 B3 B4 A1 A2", "A2 A3 B0 B1 B2"},
        LineCase{180, false, 0.5, kTogether, "A2 A3 B0 B1 B2", "B2 B3 B4 A1 A2"},
        LineCase{180, true, 0.5, kTogether, "A2 A3 B0 B1 B2", "B2 B3 B4 A1 A2"},
        // 0.3 x 10 in extended precision truncates to 2, not 3.
        LineCase{0, false, 3.0 / 10.0, kTogether, "B0 B1 B2 A1 A2 A3 A4 A5 A6 A7 A8",
                 "A3 A4 A5 A6 A7 A8 A9 B7 B8 B9 B10"},
        // Two phases: the odd bands alone first (t1 = 2p) ...
        LineCase{90, false, 0.25, kTwoPhases, "A2 A3 B2 B3 B4", "A0 A1 A2 A3 A4"},
        LineCase{0, true, 0.25, kTwoPhases, "B2 B3 B4 A3 A4", "A0 A1 A2 A3 A4"},
        // ... at the half the odd bands are B and the even ones start (t2 = 0:
        // one line of B at the edge they leave) ...
        LineCase{90, false, 0.5, kTwoPhases, "B0 B1 B2 B3 B4", "B0 A1 A2 A3 A4"},
        LineCase{0, false, 0.5, kTwoPhases, "B0 B1 B2 B3 B4", "A0 A1 A2 A3 B4"},
        // ... then the even bands move with t2 = (p - 0.5) * 2.
        LineCase{270, false, 0.75, kTwoPhases, "B0 B1 B2 B3 B4", "A2 A3 B0 B1 B2"},
        LineCase{180, false, 0.75, kTwoPhases, "B0 B1 B2 B3 B4", "B2 B3 B4 A1 A2"}));

// The odd lines of a degree-0 slide over rows 3 pixels long at p = 0.5:
// an odd row starts with B, an even one with A.
std::string parityOfRows(int32_t lines, int32_t bands) {
  SlideRun run({0, false, bands, Timing::Together}, 3, lines, 0.5);
  std::string parity;
  for (const std::string& row : run.map()) parity += row[0] == 'B' ? 'o' : 'e';
  return parity;
}

std::string runs(std::initializer_list<std::pair<char, int>> parts) {
  std::string lines;
  for (auto [set, count] : parts) lines += std::string(count, set);
  return lines;
}

TEST(BandsSlide, BandParityFollowsTheBandTest) {
  std::string tenOf720;
  for (int band = 0; band < 10; ++band) tenOf720 += std::string(72, band % 2 ? 'o' : 'e');
  EXPECT_EQ(parityOfRows(720, 10), tenOf720);
  EXPECT_EQ(parityOfRows(100, 3), runs({{'e', 34}, {'o', 32}, {'e', 33}, {'o', 1}}));
  const std::string tenOf576 = parityOfRows(576, 10);
  EXPECT_EQ(tenOf576.substr(0, 115), runs({{'e', 58}, {'o', 57}}));
  EXPECT_EQ(tenOf576.substr(518), runs({{'o', 57}, {'e', 1}}));
  // One band (or fewer) makes every line odd.
  for (int32_t bands : {1, 0, -4}) EXPECT_EQ(parityOfRows(9, bands), std::string(9, 'o'));
}

// Where the band test cannot step (a line one pixel across the bands, or
// more bands than the extent holds) it counts one odd band: the frame
// still ends, and the whole picture moves as one band.
TEST(BandsSlide, BandsTheExtentCannotHoldMoveAsOneOddBand) {
  EXPECT_EQ(parityOfRows(1, 2), "o");
  EXPECT_EQ(parityOfRows(7, 2000000000), std::string(7, 'o'));
  // An odd count keeps its first band, lines 0 to Round(d / n), even.
  EXPECT_EQ(parityOfRows(7, 9999), "eoooooo");
  SlideRun column({90, false, 2, Timing::TwoPhases}, 1, 5, 0.25);
  EXPECT_EQ(column.line(false, 0), "A2 A3 B2 B3 B4");
}

TEST(BandsSlide, EveryFormStartsOnAAndEndsOnB) {
  for (int32_t degree : {0, 90, 180, 270})
    for (bool reverse : {false, true})
      for (Timing timing : {kTogether, kTwoPhases})
        for (int32_t bands : {1, 2, 3, 10, 9999}) {
          SCOPED_TRACE(testing::Message() << degree << " " << reverse << " " << bands);
          const Slide slide{degree, reverse, bands, timing};
          EXPECT_EQ(SlideRun(slide, 13, 9, 0.0).map(), Rows(9, "aaaaaaaaaaaaa"));
          EXPECT_EQ(SlideRun(slide, 13, 9, 1.0).map(), Rows(9, "BBBBBBBBBBBBB"));
          EXPECT_EQ(SlideRun(slide, 1, 1, 1.0).map(), Rows{"B"});
        }
}

TEST(BandsSlide, OtherDegreesDrawNothing) {
  for (int32_t degree : {45, -90, 360})
    EXPECT_EQ(SlideRun({degree, false, 2}, 6, 4, 0.5).map(), Rows(4, "aaaaaa")) << degree;
}

TEST(BandsSlide, RefusesPictureBItCannotReadOnceBandsMove) {
  auto a = provenancePicture('A', 6, 4);
  auto low = provenancePicture('B', 6, 3);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (const void* b : {static_cast<const void*>(low->data()),
                        static_cast<const void*>(grey.data()), static_cast<const void*>(nullptr)})
    EXPECT_EQ(BandsSlide::render({a->data(), b, 0.5, 0, 0, 0}, 90, false, 2, kTogether), nullptr);
  GlobalHandle first(BandsSlide::render({a->data(), nullptr, 0, 0, 0, 0}, 90, false, 2, kTogether));
  EXPECT_EQ(sourceMap(first.get()), Rows(4, "aaaaaa")) << "p = 0 reads no B";
}

TEST(BandsSlide, PictureAOfAnyDepthIsCopiedAndMoved) {
  auto a = testsupport::makeDib(4, 2, 8, [](int32_t x, int32_t) { return uint32_t(x); },
                                {0x000001, 0x000002, 0x000003, 0x000004});
  auto b = provenancePicture('B', 4, 2);
  // One odd band sliding right by Trunc(0.5 * 3) = 1: A's columns 0..2 at 1..3.
  GlobalHandle out(BandsSlide::render({a.data(), b->data(), 0.5, 0, 0, 0}, 0, false, 1, kTogether));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 2, 0), 0x000002u);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 3, 1), 0x000003u);
}

// Stretches of lines moved at a time must give exactly what moving every
// line pixel by pixel in the listed order gives.
TEST(BandsSlide, LinesMovedWholeEqualTheMovesPixelByPixel) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {13, 9}, {64, 48}};
  for (auto [w, h] : sizes)
    for (int32_t degree : {0, 90, 180, 270})
      for (bool reverse : {false, true})
        for (Timing timing : {kTogether, kTwoPhases})
          for (int32_t bands : {1, 2, 3, 10, 9999})
            for (double p : {0.01, 0.3, 0.5, 0.77, 1.0}) {
              const Slide slide{degree, reverse, bands, timing};
              SlideRun byLines(slide, w, h, p);
              SlideRun everyPixel(slide, w, h, p, BandsSlide::Walk::PixelByPixel);
              ASSERT_NE(byLines.out.get(), nullptr);
              ASSERT_TRUE(testsupport::sameDib(byLines.out.get(), everyPixel.out.get()))
                  << w << "x" << h << " degree " << degree << " reverse " << reverse << " bands "
                  << bands << " p " << p;
            }
  for (int32_t degree : {0, 90, 180, 270})
    for (double p : {0.2, 0.6}) {
      const Slide slide{degree, true, 10, kTwoPhases};
      SlideRun byLines(slide, 333, 217, p);
      SlideRun everyPixel(slide, 333, 217, p, BandsSlide::Walk::PixelByPixel);
      ASSERT_TRUE(testsupport::sameDib(byLines.out.get(), everyPixel.out.get())) << degree;
    }
}

// The new picture equals the copy of A in every byte: A's header fields and
// the bytes that pad its rows, or the converted copy of an 8-bit A.
TEST(BandsSlide, LinesMovedWholeKeepEveryByteOfTheCopyOfA) {
  auto a = provenancePicture('A', 13, 9);
  const int32_t pelsPerMeter = 2835;
  std::memcpy(a->data() + 24, &pelsPerMeter, 4);
  for (int32_t y = 0; y < 9; ++y) a->data()[40 + 40 * y + 39] = 0xEE;  // rows of 39 + 1 bytes
  auto grey = testsupport::makeDib(
      13, 9, 8, [](int32_t x, int32_t y) { return uint32_t(x + y); },
      std::vector<uint32_t>(32, 0x123456));
  auto b = provenancePicture('B', 13, 9);
  for (const void* picture :
       {static_cast<const void*>(a->data()), static_cast<const void*>(grey.data())})
    for (int32_t degree : {0, 90}) {
      const wipes::Frame frame{picture, b->data(), 0.4, 0, 0, 0};
      GlobalHandle byLines(BandsSlide::render(frame, degree, false, 3, kTogether));
      GlobalHandle everyPixel(
          BandsSlide::render(frame, degree, false, 3, kTogether, BandsSlide::Walk::PixelByPixel));
      ASSERT_NE(byLines.get(), nullptr);
      EXPECT_TRUE(testsupport::sameDib(byLines.get(), everyPixel.get())) << degree;
    }
}

// ---- through the library's exports ----

using testsupport::WipeInstance;
constexpr uint32_t kBandsSlide = 20, kBandsSlide2 = 25;

TEST(BandsSlideExports, SettingsLinesInTheirOrder) {
  WipeInstance slide(kBandsSlide);
  EXPECT_EQ(testsupport::savedLines(slide), (Rows{"DEGREE=0", "BANDS=10", "REVERSE=0"}));
  WipeInstance slide2(kBandsSlide2);
  EXPECT_EQ(testsupport::savedLines(slide2),
            (Rows{"DEGREE=0", "BANDS=10", "PHASES=2", "REVERSE=0"}));
  EXPECT_FALSE(slide.load(3, "REVERSE=1"));
  EXPECT_FALSE(slide2.load(4, "REVERSE=1"));
  // REVERSE is set by 1 alone; the numbers are stored unchecked.
  for (auto [text, saved] : {std::pair{"REVERSE=1", "REVERSE=1"},
                             {"REVERSE=2", "REVERSE=0"},
                             {"REVERSE=257", "REVERSE=0"},
                             {"1", "REVERSE=1"}}) {
    ASSERT_TRUE(slide.load(2, text));
    EXPECT_EQ(slide.save(2), saved) << text;
    ASSERT_TRUE(slide2.load(3, text));
    EXPECT_EQ(slide2.save(3), saved) << text;
  }
  ASSERT_TRUE(slide2.load(1, "BANDS=-4"));
  ASSERT_TRUE(slide2.load(2, "PHASES=$7"));
  EXPECT_EQ(slide2.save(1), "BANDS=-4");
  EXPECT_EQ(slide2.save(2), "PHASES=7");
}

TEST(BandsSlideExports, NamesShowTheSenseTheAxisAndTheBands) {
  struct Case {
    uint32_t index;
    Rows lines;
    const char* name;
  };
  for (const Case& c :
       {Case{kBandsSlide, {"DEGREE=0", "BANDS=10", "REVERSE=0"}, "Bands Slide Out (Hor.,10)"},
        Case{kBandsSlide, {"DEGREE=270", "BANDS=3", "REVERSE=1"}, "Bands Slide In (Ver.,3)"},
        Case{kBandsSlide2,
             {"DEGREE=90", "BANDS=8", "PHASES=2", "REVERSE=1"},
             "Bands Slide 2 Phase In (Vertical,8)"},
        Case{kBandsSlide2,
             {"DEGREE=0", "BANDS=12", "PHASES=2", "REVERSE=0"},
             "Bands Slide 2 Phase Out (Horizontal,12)"}}) {
    WipeInstance slide(c.index);
    for (size_t i = 0; i < c.lines.size(); ++i)
      ASSERT_TRUE(slide.load(int32_t(i), c.lines[i].c_str()));
    EXPECT_EQ(slide.name(), c.name);
  }
  EXPECT_STREQ(piLocalName(kBandsSlide2, nullptr), "Bands Slide 2 Phase");
}

// A run through the exports draws what the renderer draws for the settings
// loaded: one phase on PHASES=1, and nothing (yet true) for a degree
// without motion.
TEST(BandsSlideExports, FramesOfARunFollowTheLoadedSettings) {
  auto a = provenancePicture('A', 7, 5);
  auto b = provenancePicture('B', 7, 5);
  WipeInstance slide2(kBandsSlide2);
  ASSERT_TRUE(slide2.load(0, "DEGREE=90"));
  ASSERT_TRUE(slide2.load(2, "PHASES=1"));
  GlobalHandle frame(slide2.render(a->data(), b->data(), 5, 1));  // p = 0.25
  GlobalHandle together(
      BandsSlide::render({a->data(), b->data(), 0.25, 0, 0, 0}, 90, false, 10, kTogether));
  ASSERT_NE(frame.get(), nullptr);
  EXPECT_TRUE(testsupport::sameDib(frame.get(), together.get()));

  WipeInstance slide(kBandsSlide);
  ASSERT_TRUE(slide.load(0, "DEGREE=45"));
  GlobalHandle still(slide.render(a->data(), b->data(), 3, 1));
  ASSERT_NE(still.get(), nullptr) << "a degree without motion still answers true";
  EXPECT_EQ(sourceMap(still.get()), Rows(5, "aaaaaaa"));
}

}  // namespace
