// Tilt-slide over provenance pictures: the sheet's tilt and slide, the two
// forms, the ends of the transition, and a long run through the exports.
#include <gtest/gtest.h>

#include <cmath>

#include "DibLib.h"
#include "Pictures.h"
#include "PlugHdr.h"
#include "WipeInstance.h"
#include "tilt/TiltSlide.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::origin;
using testsupport::pixelOf;
using testsupport::provenancePicture;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

constexpr uint32_t kTiltSlide = 39;

// The output as rows of letters: 'A' and 'B' for a pixel of picture A or B
// (from anywhere), '?' for anything else.
Rows sources(HGLOBAL out) {
  auto [w, h] = testsupport::sizeOf(out);
  Rows rows;
  for (int32_t y = 0; y < h; ++y) {
    std::string row;
    for (int32_t x = 0; x < w; ++x) {
      const char s = origin(pixelOf(out, x, y)).source;
      row += (s == 'A' || s == 'B') ? s : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct TiltRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  TiltRun(int32_t degree, bool reverse, double p, int32_t w = 64, int32_t h = 48, int32_t bw = 0,
          int32_t bh = 0)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', bw ? bw : w, bh ? bh : h)),
        out(TiltSlide::render({a->data(), b->data(), p, 0, 0, 0},
                              {degree, static_cast<uint8_t>(reverse)})) {}
  Rows rows() const { return out.get() ? sources(out.get()) : Rows{"(null)"}; }
  std::string row(int32_t y) const { return rows()[y]; }
};

// Where the sheet's far edge lands on the middle row after it has turned
// by `degrees` about the right edge x = W / 2 and moved by (dx, 0, dz): its
// left edge x = -W / 2 goes to x = W / 2 - W cos, z = W sin.
int32_t farEdgeColumn(int32_t w, double degrees, double dx, double dz) {
  const double turn = degrees * M_PI / 180;
  const double x = w / 2 - w * std::cos(turn) + dx, z = w * std::sin(turn) + dz;
  return int32_t(std::nearbyint(x * 1000 / (1000 + z))) + w / 2;
}

// The middle row to the right: resting B left of the far edge, the sheet A
// from it on (one column either side left open for the rounding there).
void expectFarEdgeAt(const std::string& row, int32_t edge) {
  EXPECT_EQ(row.substr(0, edge - 1), std::string(edge - 1, 'B')) << row;
  EXPECT_EQ(row.substr(edge + 1), std::string(row.size() - edge - 1, 'A')) << row;
}

TEST(TiltSlide, TiltsAboutTheEdgeItLeavesBy) {
  // t = 0.2: 40 degrees, no slide.  The right edge stays where it is.
  TiltRun tilted(0, false, 0.2);
  expectFarEdgeAt(tilted.row(24), farEdgeColumn(64, 40, 0, 0));
  for (int32_t y = 1; y < 47; ++y) EXPECT_EQ(tilted.row(y).back(), 'A') << y;
  // t = 0.3: 60 degrees, the far edge foreshortened to the middle column.
  TiltRun steep(0, false, 0.3);
  EXPECT_EQ(farEdgeColumn(64, 60, 0, 0), 32);
  expectFarEdgeAt(steep.row(24), 32);
}

TEST(TiltSlide, SlidesAlongItsTiltedPlane) {
  // t = 0.65: half the slide, (W c60 / 2, 0, -W s60 / 2) further.
  TiltRun half(0, false, 0.65);
  const int32_t edge = farEdgeColumn(64, 60, 64 * 0.25, -64 * std::sin(M_PI / 3) / 2);
  EXPECT_EQ(edge, 48);
  for (int32_t y : {12, 24, 36}) expectFarEdgeAt(half.row(y), edge);
  // By the end the whole sheet has gone: only the resting picture shows.
  TiltRun gone(0, false, 1);
  EXPECT_EQ(testsupport::sourceMap(gone.out.get()), Rows(48, std::string(64, 'B')));
}

// Each direction tilts about its own edge: the sheet keeps the side it
// leaves by and uncovers the opposite one first.
TEST(TiltSlide, EachDirectionLeavesByItsOwnEdge) {
  const struct {
    int32_t degree;
    int32_t x, y;    // a pixel near the hinge: the sheet
    int32_t fx, fy;  // a pixel near the far edge: uncovered
  } cases[] = {{0, 62, 24, 1, 24}, {90, 32, 1, 32, 46}, {180, 1, 24, 62, 24}, {270, 32, 46, 32, 1}};
  for (const auto& c : cases) {
    TiltRun run(c.degree, false, 0.3);
    EXPECT_EQ(origin(pixelOf(run.out.get(), c.x, c.y)).source, 'A') << c.degree;
    EXPECT_EQ(origin(pixelOf(run.out.get(), c.fx, c.fy)).source, 'B') << c.degree;
  }
}

TEST(TiltSlide, InFormRunsTheOppositeMotionBackwards) {
  // DEGREE 0 in: B follows the motion to the left backwards.  At p = 0.35
  // (t = 0.65) it is half way back, showing at the left; it moves right.
  TiltRun early(0, true, 0.35), later(0, true, 0.6);
  for (int32_t y : {12, 24, 36}) {
    const std::string row = early.row(y);
    EXPECT_EQ(row.substr(0, 15), std::string(15, 'B')) << row;
    EXPECT_EQ(row.substr(17), std::string(64 - 17, 'A')) << row;
    EXPECT_GT(later.row(y).find('A'), row.find('A'));
  }
  // The ends: the resting A at p = 0, the sheet B back in place at p = 1.
  TiltRun first(0, true, 0), last(0, true, 1);
  EXPECT_EQ(testsupport::sourceMap(first.out.get()), Rows(48, std::string(64, 'a')));
  EXPECT_EQ(last.rows(), Rows(48, std::string(64, 'B')));
}

// At t = 0 the sheet lies flat over the whole frame, at any size: no
// column or row of the resting picture shows.
TEST(TiltSlide, FirstFrameShowsTheMovingPictureAlone) {
  for (auto [w, h] : {std::pair{64, 48}, {63, 47}, {5, 4}, {1, 1}}) {
    TiltRun out(180, false, 0, w, h);
    EXPECT_EQ(out.rows(), Rows(h, std::string(w, 'A'))) << w << "x" << h;
    TiltRun in(270, true, 1, w, h);
    EXPECT_EQ(in.rows(), Rows(h, std::string(w, 'B'))) << w << "x" << h;
  }
}

// Only a multiple of 90 (after the in form's half turn) moves the sheet.
TEST(TiltSlide, OtherDirectionsLeaveTheSheetFlat) {
  for (double p : {0.2, 0.65, 1.0}) {
    for (int32_t degree : {45, 360, -90, 1000})
      EXPECT_EQ(TiltRun(degree, false, p).rows(), Rows(48, std::string(64, 'A'))) << degree;
    // In: 45 + 180 = 225, -270 + 180 = -90, 1000 + 180 = 1180 (100 after the turn).
    for (int32_t degree : {45, -270, 1000})
      EXPECT_EQ(TiltRun(degree, true, 1 - p).rows(), Rows(48, std::string(64, 'B'))) << degree;
  }
}

// Whatever the frame, every pixel is one of A or of B (the resting picture
// resized to A's size, the sheet stretched over it): nothing is blended,
// nothing left black.
TEST(TiltSlide, EveryPixelComesFromAOrB) {
  const std::pair<int32_t, int32_t> sizes[] = {{64, 48}, {33, 17}, {7, 30}};
  for (auto [w, h] : sizes)
    for (int32_t degree : {0, 90, 180, 270})
      for (bool reverse : {false, true})
        for (double p : {0.05, 0.2, 0.3, 0.5, 0.65, 0.9}) {
          for (auto [bw, bh] : {std::pair{w, h}, {w / 2 + 1, h + 9}}) {
            TiltRun run(degree, reverse, p, w, h, bw, bh);
            ASSERT_NE(run.out.get(), nullptr);
            EXPECT_EQ(testsupport::sizeOf(run.out.get()), std::make_pair(w, h));
            for (const std::string& row : run.rows())
              ASSERT_EQ(row.find('?'), std::string::npos)
                  << w << "x" << h << " degree " << degree << " reverse " << reverse << " p " << p;
          }
        }
}

TEST(TiltSlide, ResizesADifferentlySizedRestingPicturePlainly) {
  // The out form's last frame is picture B resized to A's size, nearest
  // pixels: source column (x * 8) div 16, row (y * 6) div 12.
  TiltRun run(90, false, 1, 16, 12, 8, 6);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 16; ++x)
      ASSERT_EQ(origin(pixelOf(run.out.get(), x, y)), (testsupport::Origin{'B', x / 2, y / 2}));
}

TEST(TiltSlide, RefusesPicturesItCannotRead) {
  auto a = provenancePicture('A', 8, 6);
  EXPECT_EQ(TiltSlide::render({a->data(), nullptr, 0.5, 0, 0, 0}, {180, 0}), nullptr);
  EXPECT_EQ(TiltSlide::render({nullptr, a->data(), 0.5, 0, 0, 0}, {180, 0}), nullptr);
  auto compressed = testsupport::makeDib24(8, 6, [](int32_t, int32_t) { return 1; });
  compressed[16] = 1;  // biCompression
  EXPECT_EQ(TiltSlide::render({a->data(), compressed.data(), 0.5, 0, 0, 0}, {180, 0}), nullptr);
  // Any depth is read through its 24-bit copy.
  auto grey = testsupport::makeDib(
      8, 6, 8, [](int32_t x, int32_t) { return x; }, std::vector<uint32_t>(256, 0x102030));
  GlobalHandle out(TiltSlide::render({grey.data(), a->data(), 0, 0, 0, 0}, {180, 0}));
  EXPECT_EQ(pixelOf(out.get(), 3, 3), 0x102030u);
}

// Pictures this wide bring the hinge of the sliding sheet behind the
// viewer near the end: every frame still comes to an end, and still shows
// only pixels of A and B.
TEST(TiltSlide, WidePicturesSlideBehindTheViewer) {
  for (int32_t degree : {0, 90, 180, 270}) {
    const bool across = degree == 0 || degree == 180;
    const int32_t w = across ? 1300 : 3, h = across ? 3 : 1300;
    for (double p : {0.8, 0.9, 0.97, 1.0}) {
      TiltRun run(degree, false, p, w, h);
      ASSERT_NE(run.out.get(), nullptr);
      for (const std::string& row : run.rows()) ASSERT_EQ(row.find('?'), std::string::npos);
    }
  }
}

// The fast render gives exactly the picture of the model's rule painted
// corner by corner, for every direction in both forms, through the tilt and
// the slide, at odd sizes and at one row or one column.  Pictures of three
// colours make texture pixels often equal the resting picture's pixel they
// land on, which a later part may then paint over; a wide one brings the
// sheet behind the viewer.
TEST(TiltSlide, RenderEqualsPaintingEveryCorner) {
  auto fewColours = [](int32_t w, int32_t h, uint32_t seed) {
    return testsupport::makeDib24(w, h, [seed](int32_t x, int32_t y) {
      return ((uint32_t(x) * 7 + uint32_t(y) * 3 + seed) % 3) * 0x404040u;
    });
  };
  struct Size {
    int32_t w, h;
    std::vector<double> ps;
  };
  const std::vector<double> everyStage = {0.1, 0.2, 0.3, 0.45, 0.65, 0.8, 0.97};
  const Size sizes[] = {
      {70, 40, everyStage}, {17, 9, everyStage}, {1, 150, everyStage},
      {150, 1, everyStage}, {1, 1, {0.2, 0.65}}, {1250, 1, {0.99}},
  };
  for (const Size& size : sizes) {
    const auto fewA = fewColours(size.w, size.h, 1), fewB = fewColours(size.w + 3, size.h, 2);
    const auto provenanceA = provenancePicture('A', size.w, size.h);
    const auto provenanceB = provenancePicture('B', size.w, size.h);
    const std::pair<const void*, const void*> pictures[] = {
        {fewA.data(), fewB.data()}, {provenanceA->data(), provenanceB->data()}};
    for (auto [a, b] : pictures)
      for (int32_t degree : {0, 90, 180, 270})
        for (uint8_t reverse : {0, 1})
          for (double t : size.ps) {
            const wipes::Frame frame{a, b, reverse ? 1 - t : t, 0, 0, 0};
            GlobalHandle fast(TiltSlide::render(frame, {degree, reverse}));
            GlobalHandle rule(TiltSlide::renderEveryCorner(frame, {degree, reverse}));
            ASSERT_NE(fast.get(), nullptr);
            EXPECT_TRUE(testsupport::sameDib(fast.get(), rule.get()))
                << size.w << "x" << size.h << " degree " << degree << " reverse " << int(reverse)
                << " t " << t;
          }
  }
}

// ---- through the exports ----

TEST(TiltSlideSettings, LinesAndName) {
  EXPECT_EQ(piFlags(kTiltSlide), 0x10032A01u);
  WipeInstance tilt(kTiltSlide);
  EXPECT_EQ(piLocalFlags(kTiltSlide, tilt.handle), 0x10032A01u);
  EXPECT_EQ(tilt.name(), "Tilt-slide Out (Left)");
  EXPECT_EQ(tilt.save(0), "DEGREE=180");
  EXPECT_EQ(tilt.save(1), "REVERSE=0");
  EXPECT_EQ(tilt.save(2), std::nullopt);
  const struct {
    const char* degree;
    const char* reverse;
    const char* name;
  } cases[] = {
      {"DEGREE=0", "REVERSE=1", "Tilt-slide In (Right)"},
      {"DEGREE=90", "REVERSE=0", "Tilt-slide Out (Up)"},
      {"DEGREE=270", "REVERSE=1", "Tilt-slide In (Down)"},
      {"degree=$b4", "REVERSE=2", "Tilt-slide Out (Left)"},  // only 1 sets the flag
      {"DEGREE=45", "REVERSE=257", "Tilt-slide Out ("},
      {"DEGREE=-90", "REVERSE=1", "Tilt-slide In ("},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(tilt.load(0, c.degree));
    EXPECT_TRUE(tilt.load(1, c.reverse));
    EXPECT_EQ(tilt.name(), c.name);
  }
  EXPECT_EQ(tilt.save(0), "DEGREE=-90");
  EXPECT_EQ(tilt.save(1), "REVERSE=1");
  EXPECT_FALSE(tilt.load(2, "DEGREE=0"));
  EXPECT_EQ(tilt.save(0), "DEGREE=-90");
}

TEST(TiltSlideRun, FirstAndLastFramesThroughTheExports) {
  auto a = provenancePicture('A', 20, 14), b = provenancePicture('B', 20, 14);
  WipeInstance tilt(kTiltSlide);
  GlobalHandle first(tilt.render(a->data(), b->data(), 9, 0));
  GlobalHandle last(tilt.render(a->data(), b->data(), 9, 8));
  EXPECT_EQ(sources(first.get()), Rows(14, std::string(20, 'A')));
  EXPECT_EQ(testsupport::sourceMap(last.get()), Rows(14, std::string(20, 'B')));
}

// Every frame allocates its output and nothing else that outlives it: the
// working copies and the model are released before the frame returns.
TEST(TiltSlideRun, LongRunLeavesNoHandleBehind) {
  auto a = provenancePicture('A', 24, 16), b = provenancePicture('B', 24, 16);
  for (bool reverse : {false, true}) {
    WipeInstance tilt(kTiltSlide);
    ASSERT_TRUE(tilt.load(1, reverse ? "REVERSE=1" : "REVERSE=0"));
    const int32_t length = 600;
    piLocalSetData(kTiltSlide, tilt.handle, a->data(), 1, b->data(), 1);
    piLocalLength(kTiltSlide, tilt.handle, length);
    const SIZE_T before = vtrGlobalCount();
    piLocalProcessDataStart(kTiltSlide, tilt.handle);
    for (int32_t frame = 0; frame < length + 5; ++frame) {
      ASSERT_NE(piLocalProcessData(kTiltSlide, tilt.handle), 0) << frame;
      ASSERT_EQ(vtrGlobalCount(), before + 1) << "frame " << frame;
      GlobalFree(piLocalGetData(kTiltSlide, tilt.handle));
    }
    piLocalProcessDataEnd(kTiltSlide, tilt.handle);
    EXPECT_EQ(vtrGlobalCount(), before);
    // A frame the effect refuses leaves nothing either.
    piLocalSetData(kTiltSlide, tilt.handle, a->data(), 1, nullptr, 1);
    EXPECT_EQ(piLocalProcessData(kTiltSlide, tilt.handle), 0);
    EXPECT_EQ(vtrGlobalCount(), before);
  }
}

}  // namespace
