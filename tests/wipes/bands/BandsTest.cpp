/*
 * Checks the four band transitions (Bands Wipe, Bands Push and their two-phase forms) by rendering
 * provenance pictures A and B and reading back which picture and coordinate each output pixel came
 * from. BandsRun renders one frame and keeps the pictures and the output together. Parameterized
 * cases pin exact frames for two bands, and loop tests cover the first and last frames,
 * equivalences between effects, odd band counts and degrees, refused inputs and the dialog resets.
 * A second group drives the same effects through the plug-in exports by index, covering settings
 * lines, loading, names and frame processing. The againstTheRule namespace rebuilds each frame
 * pixel by pixel from the band rule and compares whole images with the renderers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bands/BandsP.h"
#include "bands/BandsP2.h"
#include "bands/BandsW.h"
#include "bands/BandsW2.h"
#include "LineOrigins.h"
#include "Pictures.h"
#include "PlugHdr.h"
#include "SameAsRule.h"
#include "Numeric.h"
#include "core/Geometry.h"
#include "DibLib.h"

namespace {

using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

// Selects which renderer renderWith calls; its int value is printed in failure messages.
enum class Effect { Wipe, Push, Wipe2, Push2 };

struct Settings {
  // BandsP reads only degree and bands, so phases is never passed on for Effect::Push.
  int32_t degree = 0, bands = 10, phases = 1;
};

// Packs the settings into the chosen renderer's own settings type; a value outside the four
// enumerators falls through to a default-constructed Rendered.
wipes::Rendered renderWith(Effect effect, const wipes::Frame& frame, const Settings& s) {
  switch (effect) {
    case Effect::Wipe: return BandsW::render(frame, {s.degree, s.bands, s.phases});
    case Effect::Push: return BandsP::render(frame, {s.degree, s.bands});
    case Effect::Wipe2: return BandsW2::render(frame, {s.degree, s.bands, s.phases});
    case Effect::Push2: return BandsP2::render(frame, {s.degree, s.bands, s.phases});
  }
  return {};
}

// The pictures are members, so the data pointers placed in the frame stay valid for the whole run,
// and the output handle is kept in out.
struct BandsRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  bool drawn;
  BandsRun(Effect effect, const Settings& s, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)), b(provenancePicture('B', w, h)) {
    wipes::Rendered r = renderWith(effect, {a->data(), b->data(), p, 0, 0, 0}, s);
    out.handle = r.output;
    drawn = r.drawn;
  }
  // Gives no rows when the renderer produced no output, so a refused render never equals a
  // picture.
  Rows map() const { return out.get() ? sourceMap(out.get()) : Rows{}; }
};

// With two bands on 4 lines, line 2 is the phase-one band and lines 0, 1
// and 3 are phase-two: the pictures below are 11 x 4 (rows as bands, for
// degrees 0 and 180) or 4 x 11 (columns as bands, for 90 and 270).
Rows rowsWithPhaseOneRow2(const std::string& phaseTwo, const std::string& phaseOne) {
  return {phaseTwo, phaseTwo, phaseOne, phaseTwo};
}
// All rows start as A; column 2 is B over rows from1..to1 and columns 0, 1 and 3 over from2..to2,
// so a range of -1..-1 leaves them all A.
Rows columnsWithPhaseOneColumn2(int from1, int to1, int from2, int to2) {
  Rows rows(11, "aaaa");
  for (int y = 0; y < 11; ++y) {
    if (y >= from2 && y <= to2) rows[y][0] = rows[y][1] = rows[y][3] = 'B';
    if (y >= from1 && y <= to1) rows[y][2] = 'B';
  }
  return rows;
}

struct WipeCase {
  Effect effect;
  int32_t degree;
  double p;
  Rows rows;
};

class BandsWipeFrames : public ::testing::TestWithParam<WipeCase> {};

TEST_P(BandsWipeFrames, UncoverBFromTheBandsSides) {
  const WipeCase& c = GetParam();
  const bool rows = c.degree == 0 || c.degree == 180;
  // Two bands, with one phase for Effect::Wipe and two for Wipe2; lines are 11 long, so the motion
  // has L - 1 = 10 steps.
  Settings settings{c.degree, 2, c.effect == Effect::Wipe ? 1 : 2};
  BandsRun run(c.effect, settings, rows ? 11 : 4, rows ? 4 : 11, c.p);
  EXPECT_TRUE(run.drawn);
  EXPECT_EQ(run.map(), c.rows);
}

// At p = 0.75 with two phases the phase-one lines are all B and the others move with q2 = 0.5: t =
// 5 gives rows 0..5 at 90 degrees, and u = 5 gives columns 5..10 at 0 degrees.
INSTANTIATE_TEST_SUITE_P(
    Examples, BandsWipeFrames,
    ::testing::Values(
        // t(0.25) = 2 and u(0.25) = 7: the right-hand side starts at u, the
        // bottom at 10 - t = 8.
        WipeCase{Effect::Wipe, 0, 0.25, rowsWithPhaseOneRow2("aaaaaaaBBBB", "BBBaaaaaaaa")},
        WipeCase{Effect::Wipe, 180, 0.25, rowsWithPhaseOneRow2("BBBaaaaaaaa", "aaaaaaaBBBB")},
        WipeCase{Effect::Wipe, 90, 0.25, columnsWithPhaseOneColumn2(8, 10, 0, 2)},
        WipeCase{Effect::Wipe, 270, 0.25, columnsWithPhaseOneColumn2(0, 2, 8, 10)},
        // 0.3 x 10 in extended precision truncates to 2, not 3.
        WipeCase{Effect::Wipe, 0, 3.0 / 10.0, rowsWithPhaseOneRow2("aaaaaaaBBBB", "BBBaaaaaaaa")},
        // Below one line of motion the left shows one column, the right two.
        WipeCase{Effect::Wipe, 0, 0.05, rowsWithPhaseOneRow2("aaaaaaaaaBB", "Baaaaaaaaaa")},
        WipeCase{Effect::Wipe, 90, 0.05, columnsWithPhaseOneColumn2(10, 10, 0, 0)},
        // Two phases: the phase-one bands move first with q1 = 2p ...
        WipeCase{Effect::Wipe2, 90, 0.25, columnsWithPhaseOneColumn2(5, 10, -1, -1)},
        // ... and are all B from the half on, when the others start (q2 = 0).
        WipeCase{Effect::Wipe2, 90, 0.5, columnsWithPhaseOneColumn2(0, 10, 0, 0)},
        WipeCase{Effect::Wipe2, 90, 0.75, columnsWithPhaseOneColumn2(0, 10, 0, 5)},
        WipeCase{Effect::Wipe2, 0, 0.75, rowsWithPhaseOneRow2("aaaaaBBBBBB", "BBBBBBBBBBB")}));

// Within one band line: (row origins for 0 and 180, column origins for 90
// and 270) of the phase-one line 2 and a phase-two line.
struct PushCase {
  Effect effect;
  int32_t degree;
  double p;
  // Each entry is the origin of one pixel along the line, as picture letter and coordinate, so B2
  // is pixel 2 of B.
  std::string phaseOne, phaseTwo;
};

class BandsPushFrames : public ::testing::TestWithParam<PushCase> {};

TEST_P(BandsPushFrames, ShiftTheBandsInPlace) {
  const PushCase& c = GetParam();
  const bool rows = c.degree == 0 || c.degree == 180;
  Settings settings{c.degree, 2, c.effect == Effect::Push2 ? 2 : 1};
  // Lines are 5 long in the direction of motion, so L - 1 = 4 and p = 0.5 shifts by t = u = 2: at
  // 0 degrees the phase-one row becomes B2 B3 B4 A1 A2 and the others A2 A3 B0 B1 B2.
  BandsRun run(c.effect, settings, rows ? 5 : 4, rows ? 4 : 5, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  // Rows for 0 and 180 degrees, columns for 90 and 270.
  auto line = [&](int32_t i) {
    return rows ? rowOrigins(run.out.get(), i) : columnOrigins(run.out.get(), i);
  };
  EXPECT_EQ(line(2), c.phaseOne);
  for (int32_t i : {0, 1, 3}) EXPECT_EQ(line(i), c.phaseTwo) << i;
}

// At p = 0.3 the forward shift is trunc(0.3 x 4) = 1, giving B3 B4 A1 A2 A3, while the backward
// shift trunc(0.7 x 4) stays 2.
INSTANTIATE_TEST_SUITE_P(
    Examples, BandsPushFrames,
    ::testing::Values(PushCase{Effect::Push, 0, 0.5, "B2 B3 B4 A1 A2", "A2 A3 B0 B1 B2"},
                      PushCase{Effect::Push, 180, 0.5, "A2 A3 B0 B1 B2", "B2 B3 B4 A1 A2"},
                      PushCase{Effect::Push, 90, 0.5, "A2 A3 B0 B1 B2", "B2 B3 B4 A1 A2"},
                      PushCase{Effect::Push, 270, 0.5, "B2 B3 B4 A1 A2", "A2 A3 B0 B1 B2"},
                      PushCase{Effect::Push, 0, 0.3, "B3 B4 A1 A2 A3", "A2 A3 B0 B1 B2"},
                      // Two phases: first the phase-one bands alone (q1 = 0.5) ...
                      PushCase{Effect::Push2, 0, 0.25, "B2 B3 B4 A1 A2", "A0 A1 A2 A3 A4"},
                      PushCase{Effect::Push2, 270, 0.25, "B2 B3 B4 A1 A2", "A0 A1 A2 A3 A4"},
                      // ... then the others the opposite way (q2 = 0.5) over a B band.
                      PushCase{Effect::Push2, 0, 0.75, "B0 B1 B2 B3 B4", "A2 A3 B0 B1 B2"},
                      PushCase{Effect::Push2, 90, 0.75, "B0 B1 B2 B3 B4", "B2 B3 B4 A1 A2"}));

TEST(Bands, EveryEffectStartsOnAAndEndsOnB) {
  for (Effect effect : {Effect::Wipe, Effect::Push, Effect::Wipe2, Effect::Push2})
    for (int32_t degree : {0, 90, 180, 270})
      for (int32_t bands : {1, 2, 3, 10}) {
        // One phase for the one-phase effects and two otherwise; a 13 x 9 picture must be pure A
        // at p = 0 and pure B at p = 1 for every degree and band count here.
        Settings settings{degree, bands, effect == Effect::Wipe || effect == Effect::Push ? 1 : 2};
        BandsRun first(effect, settings, 13, 9, 0.0);
        EXPECT_EQ(first.map(), Rows(9, "aaaaaaaaaaaaa"));
        BandsRun last(effect, settings, 13, 9, 1.0);
        EXPECT_EQ(last.map(), Rows(9, "BBBBBBBBBBBBB"))
            << int(effect) << " " << degree << " " << bands;
      }
}

TEST(Bands, PushTwoPhaseWithOnePhaseRendersBandsPush) {
  for (int32_t degree : {0, 90, 180, 270})
    for (double p : {0.1, 0.3, 0.5, 0.8}) {
      // Bands Push takes no phase count, so the 0 here is never read; the two-phase push run with
      // one phase must give the same origin grid.
      BandsRun push(Effect::Push, {degree, 5, 0}, 17, 13, p);
      BandsRun push2(Effect::Push2, {degree, 5, 1}, 17, 13, p);
      ASSERT_NE(push.out.get(), nullptr);
      ASSERT_NE(push2.out.get(), nullptr);
      EXPECT_EQ(testsupport::originGrid(push.out.get()), testsupport::originGrid(push2.out.get()));
    }
}

// Bands Wipe given phases = 2 must match Bands Wipe 2 Phase, checked at one progress in each half
// of the transition.
TEST(Bands, BandsWipeWithTwoPhasesRendersTheTwoPhaseWipe) {
  for (double p : {0.2, 0.6}) {
    BandsRun wipe(Effect::Wipe, {270, 4, 2}, 16, 9, p);
    BandsRun wipe2(Effect::Wipe2, {270, 4, 2}, 16, 9, p);
    EXPECT_EQ(wipe.map(), wipe2.map());
  }
}

// With a single band, a band count of 0 or less, or more bands than the
// extent can hold (the band test's period rounds to 0), the whole picture
// is one phase-one band.
TEST(Bands, BandsTheExtentCannotHoldMakeOnePhaseOneBand) {
  // At p = 0.5 an 11-long line has t = trunc(0.5 x 10) = 5, so the single phase-one band is wiped
  // over columns 0..5 from the left.
  const Rows wholeFromLeft(3, "BBBBBBaaaaa");
  for (int32_t bands : {1, 0, -5, 8, 12})
    EXPECT_EQ(BandsRun(Effect::Wipe, {0, bands, 1}, 11, 3, 0.5).map(), wholeFromLeft) << bands;
  // A picture one pixel high has an extent of 0 lines.
  EXPECT_EQ(BandsRun(Effect::Wipe, {0, 2, 1}, 11, 1, 0.5).map(), Rows{"BBBBBBaaaaa"});
  // At 90 degrees the phase-one band is wiped from the end: rows 10 - 5 = 5 through 10.
  EXPECT_EQ(BandsRun(Effect::Wipe, {90, 2, 1}, 1, 11, 0.5).map(),
            (Rows{"a", "a", "a", "a", "a", "B", "B", "B", "B", "B", "B"}));
  // Two-phase timing still applies: the one band moves in the first half
  // and is B from then on.
  EXPECT_EQ(BandsRun(Effect::Wipe2, {0, 8, 2}, 11, 3, 0.25).map(), wholeFromLeft);
  EXPECT_EQ(BandsRun(Effect::Wipe2, {0, 8, 2}, 11, 3, 0.5).map(), Rows(3, "BBBBBBBBBBB"));
}

// Degrees other than 0, 90, 180 and 270, including -90 and 360, leave the copy of A; the wipes
// report drawn as false, the pushes as true.
TEST(Bands, OtherDegreesDrawNothingAndOnlyThePushesCallThatDrawn) {
  for (Effect effect : {Effect::Wipe, Effect::Push, Effect::Wipe2, Effect::Push2})
    for (int32_t degree : {45, -90, 360}) {
      BandsRun run(effect, {degree, 2, 1}, 6, 4, 0.5);
      EXPECT_EQ(run.map(), Rows(4, "aaaaaa"));
      EXPECT_EQ(run.drawn, effect == Effect::Push || effect == Effect::Push2);
    }
}

// A B narrower than A, an 8-bit B, or a null B makes every effect return no output.
TEST(Bands, RefusePictureBTheyCannotReadAtAsCoordinates) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (Effect effect : {Effect::Wipe, Effect::Push, Effect::Wipe2, Effect::Push2})
    for (const void* b :
         {static_cast<const void*>(narrow->data()), static_cast<const void*>(grey.data()),
          static_cast<const void*>(nullptr)}) {
      wipes::Rendered r = renderWith(effect, {a->data(), b, 0.5, 0, 0, 0}, {90, 2, 1});
      EXPECT_EQ(r.output, nullptr);
    }
}

TEST(Bands, PictureAOfAnyDepthIsCopiedFirst) {
  auto a = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 1u; }, {0, 0x0000FF});
  auto b = provenancePicture('B', 6, 4);
  wipes::Rendered r = BandsW::render({a.data(), b->data(), 0.5, 0, 0, 0}, {0, 1, 1});
  GlobalHandle out(r.output);
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::pixelOf(out.get(), 5, 0), 0x0000FFu);
  EXPECT_EQ(sourceMap(out.get())[0].substr(0, 3), "BBB");
}

// ---- the dialogs' resets ----

TEST(Bands, DialogResetsOutOfRangeSettings) {
  // Each kept flag says whether that effect's reset leaves degree and bands unchanged; otherwise
  // they become 0 and 10.
  struct Case {
    int32_t degree, bands;
    bool keptByWipe, keptByWipe2, keptByPush2;  // Bands Push checks as Bands Wipe
  };
  // In these cases Bands Wipe keeps only degrees 0 and 90, the two-phase effects keep all four
  // straight degrees, only Bands Push 2 Phase keeps a single band, and 0 or 10000 bands or degree
  // 45 are reset by every effect.
  for (Case c : {Case{0, 10, true, true, true}, Case{90, 1, true, false, true},
                 Case{90, 9999, true, true, true}, Case{0, 10000, false, false, false},
                 Case{0, 0, false, false, false}, Case{180, 5, false, true, true},
                 Case{270, 2, false, true, true}, Case{45, 5, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.degree) + "/" + std::to_string(c.bands));
    auto expect = [&](int32_t degree, int32_t bands, bool kept) {
      EXPECT_EQ(degree, kept ? c.degree : 0);
      EXPECT_EQ(bands, kept ? c.bands : 10);
    };
    // Phases starts at 7 or 1 so the checks show each reset writes its own phase count: 1 for
    // Bands Wipe, 2 for the two-phase effects.
    BandsW::Settings wipe{c.degree, c.bands, 7};
    BandsW::resetBeforeDialog(wipe);
    expect(wipe.degree, wipe.bands, c.keptByWipe);
    EXPECT_EQ(wipe.phases, 1);

    BandsP::Settings push{c.degree, c.bands};
    BandsP::resetBeforeDialog(push);
    expect(push.degree, push.bands, c.keptByWipe);

    BandsW2::Settings wipe2{c.degree, c.bands, 1};
    BandsW2::resetBeforeDialog(wipe2);
    expect(wipe2.degree, wipe2.bands, c.keptByWipe2);
    EXPECT_EQ(wipe2.phases, 2);

    BandsP2::Settings push2{c.degree, c.bands, 1};
    BandsP2::resetBeforeDialog(push2);
    expect(push2.degree, push2.bands, c.keptByPush2);
    EXPECT_EQ(push2.phases, 2);
  }
}

// ---- through the library's exports ----

struct Instance {
  uint32_t index;
  HGLOBAL handle;
  // Each Instance pairs one piLocalInit with one piLocalDone for the same index.
  explicit Instance(uint32_t i) : index(i), handle(piLocalInit(i, 1)) {}
  ~Instance() { piLocalDone(index, handle); }
  std::string save(int32_t line, bool* answered = nullptr) const {
    // The buffer starts as "untouched", so a line the effect does not answer shows in the returned
    // text; answered receives the export's result when given.
    char buffer[32] = "untouched";
    bool ok = piLocalSaveData(index, handle, line, buffer) != 0;
    if (answered) *answered = ok;
    return buffer;
  }
  bool load(int32_t line, const char* text) const {
    char buffer[32];
    // Copied into a writable buffer because piLocalLoadData lower-cases the text in place, as the
    // test below shows; the text must fit in 31 characters.
    std::strcpy(buffer, text);
    return piLocalLoadData(index, handle, line, buffer) != 0;
  }
};

// Indices 2, 3, 6 and 7 are Bands Wipe, Bands Push and their two-phase forms; each saves its
// default lines in order, answers false past the last one, and takes a lower-case key with a
// $-prefixed value, $c being saved back as BANDS=12.
TEST(BandsExports, SettingsLinesPerEffect) {
  struct Case {
    uint32_t index;
    std::vector<std::string> lines;  // what lines 0, 1, ... save by default
  };
  for (const Case& c :
       {Case{2, {"DEGREE=0", "BANDS=10", "PHASES=1"}}, Case{3, {"DEGREE=0", "BANDS=10"}},
        Case{6, {"DEGREE=0", "BANDS=10", "PHASES=2"}},
        Case{7, {"DEGREE=0", "BANDS=10", "PHASES=2"}}}) {
    SCOPED_TRACE(c.index);
    Instance instance(c.index);
    bool answered = false;
    for (size_t line = 0; line < c.lines.size(); ++line) {
      EXPECT_EQ(instance.save(int32_t(line), &answered), c.lines[line]);
      EXPECT_TRUE(answered);
    }
    EXPECT_EQ(instance.save(int32_t(c.lines.size()), &answered), "untouched");
    EXPECT_FALSE(answered);
    EXPECT_FALSE(instance.load(int32_t(c.lines.size()), "PHASES=3"));
    EXPECT_TRUE(instance.load(1, "bands=$c"));
    EXPECT_EQ(instance.save(1), "BANDS=12");
  }
}

TEST(BandsExports, LoadingLowerCasesTheLineWhateverItsNumber) {
  Instance instance(3);
  char line[] = "PHASES=2";
  EXPECT_EQ(piLocalLoadData(3, instance.handle, 2, line), 0);
  EXPECT_STREQ(line, "phases=2");
}

TEST(BandsExports, NamesShowAxisOrDegreeAndBands) {
  struct Case {
    uint32_t index;
    const char* degree;
    const char* bands;
    const char* name;
  };
  for (Case c : {Case{2, "DEGREE=0", "BANDS=10", "Bands Wipe (Hor.,10)"},
                 Case{2, "DEGREE=180", "BANDS=10", "Bands Wipe (Ver.,10)"},
                 Case{3, "DEGREE=90", "BANDS=3", "Bands Push (Ver.,3)"},
                 Case{6, "DEGREE=180", "BANDS=4", "Bands Wipe 2 Phase (180\xB0,4)"},
                 Case{7, "DEGREE=270", "BANDS=12", "Bands Push 2 Phase (270\xB0,12)"}}) {
    // piInit must succeed before piLocalName is asked, and piDone follows; one-phase names show an
    // axis word (Hor. for 0, Ver. for 90 and 180), two-phase names the degree, and a null handle
    // gives the bare name.
    ASSERT_NE(piInit(c.index), 0);
    Instance instance(c.index);
    instance.load(0, c.degree);
    instance.load(1, c.bands);
    EXPECT_STREQ(piLocalName(c.index, instance.handle), c.name);
    piDone(c.index);
  }
  EXPECT_STREQ(piLocalName(7, nullptr), "Bands Push 2 Phase");
}

TEST(BandsExports, WipeWithADegreeItCannotDrawStoresTheCopyOfAAndAnswersFalse) {
  auto a = provenancePicture('A', 6, 4);
  auto b = provenancePicture('B', 6, 4);
  for (uint32_t index : {2u, 3u, 6u, 7u}) {
    Instance instance(index);
    // Degree 45 is loaded and two frames requested; the first frame is the copy and answers true,
    // the second answers what the renderer reports as drawn, true only for indices 3 and 7, and
    // still stores all A.
    instance.load(0, "DEGREE=45");
    piLocalLength(index, instance.handle, 2);
    piLocalSetData(index, instance.handle, a->data(), 1, b->data(), 1);
    piLocalProcessDataStart(index, instance.handle);
    EXPECT_NE(piLocalProcessData(index, instance.handle), 0) << "p = 0 is the copy";
    GlobalHandle first(piLocalGetData(index, instance.handle));
    const bool push = index == 3 || index == 7;
    EXPECT_EQ(piLocalProcessData(index, instance.handle) != 0, push) << index;
    GlobalHandle second(piLocalGetData(index, instance.handle));
    ASSERT_NE(second.get(), nullptr);
    EXPECT_EQ(sourceMap(second.get()), Rows(4, "aaaaaa"));
  }
}

}  // namespace

// The fast path against the rule it shortens, pixel by pixel.
namespace againstTheRule {
namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::imageOf;
using testsupport::pixelOf;
using testsupport::provenancePicture;

// The band frame drawn line by line, pixel by pixel, each band set tested per pixel.
Image bandsByTheBook(bool push, const Image& a, const Image& b, int32_t degree, int32_t n,
                     bool twoPhase, double p) {
  // Starts from A; for degrees 0 and 180 the bands are rows and motion runs along x over L = w
  // pixels, otherwise the bands are columns and motion runs along y over L = h.
  Image o = a;
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  const bool rows = degree == 0 || degree == 180;
  const int32_t L = rows ? w : h;
  // t is how far a line has moved and u its complement, both truncated in extended precision: with
  // L = 11 and q = 0.25, t = 2 and u = 7.
  auto t = [&](double q) { return int32_t(Trunc(Extended(q) * Extended(L - 1))); };
  auto u = [&](double q) { return int32_t(Trunc((1 - Extended(q)) * Extended(L - 1))); };
  auto inSet = [&](int32_t x, int32_t y, bool one) {
    // A pixel is in the phase-one set when Geometry::bandTest on its cross coordinate, over that
    // axis's size minus one, is true; phase two is every other pixel.
    return Geometry::bandTest(rows ? y : x, rows ? h - 1 : w - 1, n) == one;
  };
  // Pixel at motion coordinate c of the line crossing coordinate k.
  auto O = [&](int32_t c, int32_t k) -> uint32_t& {
    return rows ? o[size_t(k)][size_t(c)] : o[size_t(c)][size_t(k)];
  };
  auto B = [&](int32_t c, int32_t k) { return rows ? b[size_t(k)][size_t(c)] : b[size_t(c)][size_t(k)]; };
  const int32_t across = rows ? h : w;
  // Copies B over the set's pixels for motion coordinates from..to inclusive; from above to copies
  // nothing.
  auto wipe = [&](bool one, int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(c, k);
  };
  // Walks down from the end so each source is read before it is overwritten, then fills 0..s with
  // B's last s + 1 pixels; position s is written twice and ends as B. With L = 5 and s = 2 a line
  // of A becomes B2 B3 B4 A1 A2.
  auto forward = [&](bool one, int32_t s) {
    for (int32_t c = L - 1; c >= s; --c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = O(c - s, k);
    for (int32_t c = 0; c <= s; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(L - 1 - s + c, k);
  };
  // Mirror of forward: pixels from L - 1 - bb on move to 0..bb walking up, then bb..L - 1 take B
  // from 0; with L = 5 and bb = 2 a line of A becomes A2 A3 B0 B1 B2.
  auto backward = [&](bool one, int32_t bb) {
    for (int32_t c = 0; c <= bb; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = O(c + L - 1 - bb, k);
    for (int32_t c = L - 1; c >= bb; --c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(c - bb, k);
  };
  // Wipes toward the end cover 0..t; away from it they cover u..L - 1 for rows but L - 1 - t..L -
  // 1 for columns, so with L = 11 and q = 0.05 (t = 0, u = 9) the row wipe takes two pixels and
  // the column wipe one.
  auto move = [&](bool one, double q) {
    // phase one moves as the degree says, phase two the opposite way
    bool towardEnd = (degree == 0 || degree == 270) == one;
    if (push) {
      if (towardEnd) forward(one, t(q)); else backward(one, u(q));
    } else if (towardEnd) {
      wipe(one, 0, t(q));
    } else if (rows) {
      wipe(one, u(q), L - 1);
    } else {
      wipe(one, L - 1 - t(q), L - 1);
    }
  };
  // One phase moves both sets with p; two phases move only phase one, with 2p, before the half,
  // then hold it all B while phase two moves with 2(p - 0.5).
  if (!twoPhase) {
    move(true, p);
    move(false, p);
  } else if (p < 0.5) {
    move(true, 2 * p);
  } else {
    wipe(true, 0, L - 1);
    move(false, (p - 0.5) * 2);
  }
  return o;
}

TEST(Bands, RenderersMatchTheLineByLineMotions) {
  struct Size {
    int32_t w, h;
  };
  // A 2 x 2 picture and both orientations of a non-square one, each rendered with one and two
  // phases at progress values on both sides of the half.
  for (Size size : {Size{2, 2}, Size{13, 7}, Size{7, 13}, Size{40, 31}}) {
    auto a = provenancePicture('A', size.w, size.h);
    auto b = provenancePicture('B', size.w, size.h);
    const Image ia = imageOf(a->data(), size.w, size.h), ib = imageOf(b->data(), size.w, size.h);
    for (bool push : {false, true})
      for (int32_t degree : {0, 90, 180, 270})
        for (int32_t n : {1, 2, 3, 4, 5, 7, 10})
          for (int32_t phases : {1, 2})
            for (double p : {0.01, 0.2, 0.3, 0.49, 0.5, 0.51, 0.75, 0.99, 1.0}) {
              wipes::Frame frame{a->data(), b->data(), p, 0, 0, 0};
              wipes::Rendered r = push ? BandsP2::render(frame, {degree, n, phases})
                                       : BandsW2::render(frame, {degree, n, phases});
              GlobalHandle out;
              out.handle = r.output;
              ASSERT_NE(out.get(), nullptr);
              // The reference uses the two-phase schedule only for at least two bands and a phase
              // count other than 1, as the renderers are expected to do.
              const bool two = n >= 2 && phases != 1;
              EXPECT_EQ(imageOf(out.get(), size.w, size.h),
                        bandsByTheBook(push, ia, ib, degree, n, two, p))
                  << (push ? "push " : "wipe ") << size.w << "x" << size.h << " degree " << degree
                  << " bands " << n << " phases " << phases << " p " << p;
            }
  }
}

}  // namespace
}  // namespace againstTheRule
