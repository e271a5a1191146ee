/*
 * Checks the Falling Bands renderer and its exported settings. Provenance pictures tagged 'A' and
 * 'B' are rendered at a progress p, and the output is read back by the origin of each pixel.
 * Falling holds one set of settings, and FallingRun renders one frame from it and keeps the output
 * handle for the checks. The tests go from strip geometry (stripOf, stripOffset) to whole-line
 * writes, then to edge cases of degree and band count. They end with WipeInstance, where loading,
 * naming, rendering and saving follow one another on one instance.
 */
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "LineOrigins.h"
#include "Pictures.h"
#include "bands/FallingBands.h"

namespace {

using FallingBands::Kind;
using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

// The defaults match the lines an effect saves before any load (DEGREE=270, BANDS=10, both flags
// 0), so a case only spells out what differs.
struct Falling {
  Kind kind = Kind::Slide;
  int32_t degree = 270;
  bool reverse = false;
  bool otherEnd = false;
  int32_t bands = 10;
  FallingBands::Settings settings() const {
    // Both flags go in as bytes 0 or 1; the last field is left at 0.
    return {degree, uint8_t(reverse), uint8_t(otherEnd), bands, 0};
  }
};

struct FallingRun {
  // a and b are declared before out, so both pictures exist when out's initializer renders from
  // them.
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  FallingRun(const Falling& f, int32_t w, int32_t h, double p,
             FallingBands::Walk walk = FallingBands::Walk::ByLines)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(FallingBands::render({a->data(), b->data(), p, 0, 0, 0}, f.kind, f.settings(), walk)) {}
  // A null render result becomes the single row "(null)", so a comparison fails with a readable
  // row instead of dereferencing null.
  Rows map() const { return out.get() ? sourceMap(out.get()) : Rows{"(null)"}; }
};

// ---- where the strips are and how far they have come ----

// The smallest k with v < k * (lines / bands), searched from 1.
int64_t searchedStrip(int32_t v, int32_t lines, int32_t bands) {
  // This is the reference that stripOf is checked against, a plain search in long double. The
  // result is capped at bands, so no line is ever put past the last strip. For v = 33 of 100 lines
  // in 3 bands the step is 33.33, and 33 < 33.33 gives k = 1.
  const long double step = static_cast<long double>(lines) / bands;
  int64_t k = 1;
  while (!(static_cast<long double>(v) < k * step)) ++k;
  return std::min<int64_t>(k, bands);
}

TEST(FallingBands, StripsHoldLinesByTheirShareOfTheExtent) {
  for (int32_t v = 0; v < 100; ++v)
    EXPECT_EQ(FallingBands::stripOf(v, 100, 3), v <= 33 ? 1 : v <= 66 ? 2 : 3) << v;
  for (int32_t v : {0, 71, 72, 143, 144, 647, 648, 719})
    EXPECT_EQ(FallingBands::stripOf(v, 720, 10), v / 72 + 1) << v;
  for (int32_t lines = 1; lines <= 40; ++lines)
    for (int32_t bands = 1; bands <= 60; ++bands)
      for (int32_t v = 0; v < lines; ++v)
        ASSERT_EQ(FallingBands::stripOf(v, lines, bands), searchedStrip(v, lines, bands))
            << v << " of " << lines << " in " << bands;
  EXPECT_EQ(FallingBands::stripOf(65534, 65535, 2000000000), 1999969482);
  // Zero bands still puts every line in strip 1.
  EXPECT_EQ(FallingBands::stripOf(5, 6, 0), 1);
}

TEST(FallingBands, StripOffsetFollowsTheSineCurveToTheEndOfTheLine) {
  // With its start at 0, a strip's offset reaches 574 just before q = 0.25 and is clamped to the
  // last pixel, 575, from then on. At its own start it is 0, and a line one pixel long never
  // moves.
  EXPECT_EQ(FallingBands::stripOffset(0.1, 0, 576), 236);
  EXPECT_EQ(FallingBands::stripOffset(0.2481, 0, 576), 574);
  EXPECT_EQ(FallingBands::stripOffset(0.25, 0, 576), 575);  // clamped
  EXPECT_EQ(FallingBands::stripOffset(1, 0.675, 576), 575);
  EXPECT_EQ(FallingBands::stripOffset(0.075, 0.075, 576), 0);  // not started
  EXPECT_EQ(FallingBands::stripOffset(0.7, 0.1, 1), 0);
}

TEST(FallingBands, TheFirstStripLeadsAndTheLastHasNotStarted) {
  // Ten columns, one per strip, 576 rows: at p = 0.1 the first strip has
  // slid A down by 236 rows, the last starts at 0.675.
  FallingRun run({Kind::Slide, 270, false, false, 10}, 10, 576, 0.1);
  ASSERT_NE(run.out.get(), nullptr);
  std::string first;
  for (int32_t y = 0; y < 576; ++y)
    first += (first.empty() ? "" : " ") +
             (y <= 236 ? "B" + std::to_string(y) : "A" + std::to_string(y - 236));
  EXPECT_EQ(columnOrigins(run.out.get(), 0), first);
  const Rows map = run.map();
  // Column 9, the last strip, starts at 0.675 and so reads 'a' in every row at p = 0.1.
  for (int32_t y = 0; y < 576; ++y) ASSERT_EQ(map[y][9], 'a') << y;
}

// ---- the line writes ----

// One strip (BANDS 1), lines 5 long, the strip's offset F = 2 (q = 0.15).
struct LineCase {
  Kind kind;
  bool reverse;
  int32_t degree;
  double p;
  std::string line;
};

class FallingBandsLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(FallingBandsLines, WriteEveryLineByItsStripOffset) {
  const LineCase& c = GetParam();
  // Degrees 0 and 180 move along rows, so the picture is 5 wide and 3 tall; 90 and 270 move along
  // columns, on a picture 3 wide and 5 tall. All three lines must read the same.
  const bool rows = c.degree == 0 || c.degree == 180;
  FallingRun run({c.kind, c.degree, c.reverse, false, 1}, rows ? 5 : 3, rows ? 3 : 5, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(rows ? rowOrigins(run.out.get(), i) : columnOrigins(run.out.get(), i), c.line);
}

// At the same offset, the slide at 270 shows B0..B2 while the push shows B2..B4, followed by the
// same A1 A2.
INSTANTIATE_TEST_SUITE_P(Examples, FallingBandsLines,
                         ::testing::Values(
                             // Toward the end (270 down, 0 right): q = p, h = F; the slide in
                             // runs back (q = 1 - p) with h = S - 1 - F.
                             LineCase{Kind::Slide, false, 270, 0.15, "B0 B1 B2 A1 A2"},
                             LineCase{Kind::Slide, true, 270, 0.85, "B2 B3 B4 A3 A4"},
                             LineCase{Kind::Push, false, 270, 0.15, "B2 B3 B4 A1 A2"},
                             LineCase{Kind::Wipe, false, 0, 0.15, "B0 B1 B2 A3 A4"},
                             LineCase{Kind::Slide, false, 0, 0.15, "B0 B1 B2 A1 A2"},
                             // Toward the start (90 up, 180 left): q = 1 - p, h = F; the slide
                             // in runs forward (q = p) with h = S - 1 - F.
                             LineCase{Kind::Slide, false, 90, 0.85, "A2 A3 B2 B3 B4"},
                             LineCase{Kind::Slide, true, 90, 0.15, "A0 A1 B0 B1 B2"},
                             LineCase{Kind::Push, false, 180, 0.85, "A2 A3 B0 B1 B2"},
                             LineCase{Kind::Wipe, false, 90, 0.85, "A0 A1 B2 B3 B4"},
                             // Push and Wipe do not read REVERSE.
                             LineCase{Kind::Push, true, 90, 0.85, "A2 A3 B0 B1 B2"},
                             LineCase{Kind::Wipe, true, 0, 0.15, "B0 B1 B2 A3 A4"}));

// One of each form: slide out, slide in (reverse), push and wipe. The tests loop over these and
// fill in degree, end and bands.
const Falling kEveryForm[] = {
    {Kind::Slide, 0, false},
    {Kind::Slide, 0, true},
    {Kind::Push, 0, false},
    {Kind::Wipe, 0, false},
};

// Four strips of two lines: at p = 0.5 the first-moving strip has arrived
// and the last has not started, whichever way q runs.
TEST(FallingBands, LinesShowAUntilTheirStripStartsAndBOnceItArrives) {
  for (Falling f : kEveryForm)
    for (int32_t degree : {0, 90, 180, 270})
      for (bool otherEnd : {false, true}) {
        f.degree = degree;
        f.otherEnd = otherEnd;
        f.bands = 4;
        SCOPED_TRACE(testing::Message()
                     << int(f.kind) << " " << f.reverse << " " << degree << " " << otherEnd);
        const bool rows = degree == 0 || degree == 180;
        FallingRun run(f, rows ? 7 : 8, rows ? 8 : 7, 0.5);
        const Rows map = run.map();
        auto line = [&](int32_t i) {
          std::string text;
          for (int32_t t = 0; t < 7; ++t) text += rows ? map[i][t] : map[t][i];
          return text;
        };
        const int32_t first = otherEnd ? 7 : 0, second = otherEnd ? 6 : 1;
        const int32_t last = otherEnd ? 0 : 7, beforeLast = otherEnd ? 1 : 6;
        EXPECT_EQ(line(first), "BBBBBBB");
        EXPECT_EQ(line(second), "BBBBBBB");
        EXPECT_EQ(line(last), "aaaaaaa");
        EXPECT_EQ(line(beforeLast), "aaaaaaa");
      }
}

TEST(FallingBands, EveryFormStartsOnAAndEndsOnB) {
  for (Falling f : kEveryForm)
    for (int32_t degree : {0, 90, 180, 270})
      for (bool otherEnd : {false, true})
        for (int32_t bands : {-3, 0, 1, 3, 10, 9999}) {
          f.degree = degree;
          f.otherEnd = otherEnd;
          f.bands = bands;
          SCOPED_TRACE(testing::Message() << int(f.kind) << " " << f.reverse << " " << degree << " "
                                          << otherEnd << " " << bands);
          // Every form, direction, end and count, including -3, 0 and 9999 bands, must give pure A
          // at p = 0 and pure B at p = 1.
          EXPECT_EQ(FallingRun(f, 13, 9, 0.0).map(), Rows(9, "aaaaaaaaaaaaa"));
          EXPECT_EQ(FallingRun(f, 13, 9, 1.0).map(), Rows(9, "BBBBBBBBBBBBB"));
        }
}

// Lines one pixel long cannot travel: each shows A until its strip has
// arrived, then B, so the transition still ends on B, the first-moving end
// changing first.
TEST(FallingBands, LinesOnePixelLongChangeOverWhenTheirStripArrives) {
  for (Falling f : kEveryForm)
    for (int32_t degree : {0, 90, 180, 270})
      for (bool otherEnd : {false, true}) {
        f.degree = degree;
        f.otherEnd = otherEnd;
        f.bands = 5;
        SCOPED_TRACE(testing::Message()
                     << int(f.kind) << " " << f.reverse << " " << degree << " " << otherEnd);
        const bool rows = degree == 0 || degree == 180;
        // For each of the ten lines, this holds the first of the 41 frames at which it showed B,
        // or -1 while it has not.
        std::vector<int> changedAt(10, -1);
        for (int frame = 0; frame <= 40; ++frame) {
          const Rows map = FallingRun(f, rows ? 1 : 10, rows ? 10 : 1, frame / 40.0).map();
          for (int32_t i = 0; i < 10; ++i) {
            const char shown = rows ? map[i][0] : map[0][i];
            ASSERT_TRUE(shown == 'a' || shown == 'B');
            if (shown == 'B' && changedAt[i] < 0) changedAt[i] = frame;
            if (shown == 'a') {
              ASSERT_LT(changedAt[i], 0) << "line " << i << " went back to A";
            }
          }
        }
        // Reversing puts the first-moving end first, so one sorted check covers both ends.
        if (otherEnd) std::reverse(changedAt.begin(), changedAt.end());
        // No line has changed at frame 0, the changes follow the strip order, and the first-moving
        // end changes strictly before the last.
        EXPECT_GT(changedAt.front(), 0);
        EXPECT_TRUE(std::is_sorted(changedAt.begin(), changedAt.end()));
        EXPECT_LT(changedAt.front(), changedAt.back());
      }
}

TEST(FallingBands, BandsOfOneOrLessDrawAsOneStrip) {
  for (int32_t bands : {0, -7}) {
    // Zero and negative counts must draw exactly what one band draws.
    Falling one{Kind::Push, 90, false, false, 1}, fewer{Kind::Push, 90, false, false, bands};
    FallingRun expected(one, 6, 9, 0.9), run(fewer, 6, 9, 0.9);
    EXPECT_TRUE(testsupport::sameDib(run.out.get(), expected.out.get())) << bands;
  }
}

TEST(FallingBands, OtherDegreesDrawNothing) {
  for (int32_t degree : {45, -90, 360})
    EXPECT_EQ(FallingRun({Kind::Wipe, degree}, 6, 4, 0.5).map(), Rows(4, "aaaaaa")) << degree;
}

TEST(FallingBands, RefusesPictureBItCannotReadOnceLinesMove) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  // Degree 270, both flags 0, ten bands.
  const FallingBands::Settings settings{270, 0, 0, 10, 0};
  for (const void* b :
       {static_cast<const void*>(narrow->data()), static_cast<const void*>(nullptr)}) {
    // At p = 0.5 lines move, so a B narrower than A, or a null B, makes render return null.
    EXPECT_EQ(FallingBands::render({a->data(), b, 0.5, 0, 0, 0}, Kind::Push, settings), nullptr);
  }
  // At p = 0 nothing moves and B is not read, so a null B still gives a frame of A.
  GlobalHandle first(FallingBands::render({a->data(), nullptr, 0, 0, 0, 0}, Kind::Push, settings));
  EXPECT_EQ(sourceMap(first.get()), Rows(4, "aaaaaa")) << "p = 0 reads no B";
}

// Stretches of lines moved at a time must give exactly what writing every
// line pixel by pixel in the listed order gives.
TEST(FallingBands, LinesMovedWholeEqualTheWritesPixelByPixel) {
  // The sizes include single pixels and single lines, where strips can be thinner than a line.
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {13, 9}, {64, 48}};
  for (auto [w, h] : sizes)
    for (Falling f : kEveryForm)
      for (int32_t degree : {0, 90, 180, 270})
        for (bool otherEnd : {false, true})
          for (int32_t bands : {1, 3, 10, 9999})
            for (double p : {0.05, 0.3, 0.5, 0.8, 1.0}) {
              f.degree = degree;
              f.otherEnd = otherEnd;
              f.bands = bands;
              FallingRun byLines(f, w, h, p);
              // Walk::PixelByPixel is the reference writing order; the default ByLines must give
              // the same picture for every combination.
              FallingRun everyPixel(f, w, h, p, FallingBands::Walk::PixelByPixel);
              ASSERT_NE(byLines.out.get(), nullptr);
              ASSERT_TRUE(testsupport::sameDib(byLines.out.get(), everyPixel.out.get()))
                  << w << "x" << h << " kind " << int(f.kind) << " reverse " << f.reverse
                  << " degree " << degree << " other end " << otherEnd << " bands " << bands
                  << " p " << p;
            }
  // A larger, odd size at p = 0.4 covers all four degrees with the default ten bands.
  for (Falling f : kEveryForm)
    for (int32_t degree : {0, 90, 180, 270}) {
      f.degree = degree;
      FallingRun byLines(f, 333, 217, 0.4);
      FallingRun everyPixel(f, 333, 217, 0.4, FallingBands::Walk::PixelByPixel);
      ASSERT_TRUE(testsupport::sameDib(byLines.out.get(), everyPixel.out.get())) << degree;
    }
}

// ---- through the library's exports ----

using testsupport::WipeInstance;
constexpr uint32_t kSlide = 22, kPush = 23, kWipe = 24;

TEST(FallingBandsExports, SettingsLinesPerEffect) {
  WipeInstance slide(kSlide), push(kPush), wipe(kWipe);
  EXPECT_EQ(testsupport::savedLines(slide),
            (Rows{"DEGREE=270", "BANDS=10", "OTHEREND=0", "REVERSE=0"}));
  EXPECT_EQ(testsupport::savedLines(push), (Rows{"DEGREE=270", "BANDS=10", "OTHEREND=0"}));
  EXPECT_EQ(testsupport::savedLines(wipe), (Rows{"DEGREE=270", "BANDS=10", "OTHEREND=0"}));
  // Push keeps three lines (0..2) and the slide four (0..3), so index 3 and index 4 are refused
  // respectively.
  EXPECT_FALSE(push.load(3, "REVERSE=1"));
  EXPECT_FALSE(slide.load(4, "REVERSE=1"));
  // The two flags are set by 1 alone.
  ASSERT_TRUE(slide.load(2, "OTHEREND=1"));
  // REVERSE=3 is accepted on load, but only the value 1 sets the flag, so it saves back as
  // REVERSE=0.
  ASSERT_TRUE(slide.load(3, "REVERSE=3"));
  EXPECT_EQ(testsupport::savedLines(slide),
            (Rows{"DEGREE=270", "BANDS=10", "OTHEREND=1", "REVERSE=0"}));
}

TEST(FallingBandsExports, NamesShowTheSenseTheDegreeAndTheBands) {
  struct Case {
    uint32_t index;
    Rows lines;
    const char* name;
  };
  // The slide's name says Out or In from REVERSE. Every name ends with the degree and band count
  // as stored, even 45 and -2. Push and wipe load only two lines here, leaving OTHEREND at its
  // default.
  for (const Case& c : {Case{kSlide,
                             {"DEGREE=270", "BANDS=10", "OTHEREND=0", "REVERSE=0"},
                             "Falling Bands Slide Out (270\xB0,10)"},
                        Case{kSlide,
                             {"DEGREE=0", "BANDS=4", "OTHEREND=1", "REVERSE=1"},
                             "Falling Bands Slide In (0\xB0,4)"},
                        Case{kPush, {"DEGREE=90", "BANDS=10"}, "Falling Bands Push (90\xB0,10)"},
                        Case{kWipe, {"DEGREE=45", "BANDS=-2"}, "Falling Bands Wipe (45\xB0,-2)"}}) {
    WipeInstance falling(c.index);
    for (size_t i = 0; i < c.lines.size(); ++i)
      ASSERT_TRUE(falling.load(int32_t(i), c.lines[i].c_str()));
    EXPECT_EQ(falling.name(), c.name);
  }
  // Given a null second argument, piLocalName returns the bare effect name without settings.
  EXPECT_STREQ(piLocalName(kWipe, nullptr), "Falling Bands Wipe");
}

// A bands value of 1 or less becomes 1 in the record at the first frame
// that moves (not at p = 0), whatever the degree; the saved line shows it.
TEST(FallingBandsExports, AFrameThatMovesLeavesOneBandInTheRecord) {
  auto a = provenancePicture('A', 6, 5);
  auto b = provenancePicture('B', 6, 5);
  for (uint32_t index : {kSlide, kPush, kWipe})
    for (const char* degree : {"DEGREE=270", "DEGREE=45"})
      for (const char* bands : {"BANDS=0", "BANDS=-3"}) {
        SCOPED_TRACE(testing::Message() << index << " " << degree << " " << bands);
        WipeInstance falling(index);
        ASSERT_TRUE(falling.load(0, degree));
        ASSERT_TRUE(falling.load(1, bands));
        // Frame 0 of 3 is p = 0, which moves nothing, so afterwards the save still shows the
        // loaded count.
        GlobalHandle first(falling.render(a->data(), b->data(), 3, 0));
        ASSERT_NE(first.get(), nullptr);
        EXPECT_EQ(falling.save(1), bands);
        // After piLocalProcessData and piLocalGetData on this handle, the saved line and the name
        // both show one band, for degree 45 as well as 270.
        EXPECT_NE(piLocalProcessData(index, falling.handle), 0);
        GlobalHandle second(piLocalGetData(index, falling.handle));
        EXPECT_EQ(falling.save(1), "BANDS=1");
        EXPECT_EQ(falling.name().substr(falling.name().size() - 3), ",1)");
      }
  // Counts above one stay as they are.
  WipeInstance push(kPush);
  ASSERT_TRUE(push.load(1, "BANDS=2"));
  // Frame 1 of 2 is p = 1, a frame that moves, and BANDS=2 stays as loaded.
  GlobalHandle last(push.render(a->data(), b->data(), 2, 1));
  EXPECT_EQ(push.save(1), "BANDS=2");
}

TEST(FallingBandsExports, ADegreeWithoutMotionRendersAAndAnswersTrue) {
  auto a = provenancePicture('A', 6, 5);
  auto b = provenancePicture('B', 6, 5);
  for (uint32_t index : {kSlide, kPush, kWipe}) {
    WipeInstance falling(index);
    ASSERT_TRUE(falling.load(0, "DEGREE=45"));
    // Degree 45 moves nothing, yet even the last frame returns a picture rather than null, and
    // that picture is all A.
    GlobalHandle last(falling.render(a->data(), b->data(), 3, 2));
    ASSERT_NE(last.get(), nullptr) << index;
    EXPECT_EQ(sourceMap(last.get()), Rows(5, "aaaaaa"));
  }
}

}  // namespace
