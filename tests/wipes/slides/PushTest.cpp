/*
 * Tests Push+, whose renderer moves pictures A and B along one of eight directions, by reading
 * which source pixel lands at each output position of provenance pictures. The parameterized axis
 * cases, the diagonal cases and the refusal cases call Push::render directly. The exported piLocal
 * functions are then driven in the order a host uses: init, load, length, set data, process start,
 * one process and get per frame, process end. Last, a pixel-by-pixel reference rule is compared
 * with the renderer over many sizes, degrees and progress values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LineOrigins.h"
#include "Pictures.h"
#include "PlugHdr.h"
#include "slides/Push.h"
#include "SameAsRule.h"
#include "Numeric.h"
#include "core/Geometry.h"
#include "DibLib.h"

namespace {

using testsupport::columnOrigins;
using testsupport::GlobalHandle;
using testsupport::originGrid;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::sourceMap;
using Rows = std::vector<std::string>;

// The members are initialised in declaration order, so a and b exist before out's initialiser
// reads their data; the pictures also stay alive as long as the output that was rendered from
// them.
struct PushRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  GlobalHandle out;
  // Renders once, at the given degree and progress p; the test body only reads out.
  PushRun(int32_t degree, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        out(Push::render({a->data(), b->data(), p, 0, 0, 0}, {degree})) {}
};

// Both pictures move rigidly along an axis and meet in one shared line,
// which B wins: every row (or column) reads the same.
struct AxisCase {
  int32_t degree, w, h;
  double p;
  std::string line;  // each row for 0 and 180, each column for 90 and 270
};

class PushAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(PushAxis, EveryLineShowsTheShiftedPictures) {
  const AxisCase& c = GetParam();
  PushRun run(c.degree, c.w, c.h, c.p);
  ASSERT_NE(run.out.get(), nullptr);
  // Degrees 0 and 180 shift horizontally, so every row is compared with c.line; 90 and 270 shift
  // vertically, so every column is, and the loop bound becomes w.
  const bool alongX = c.degree == 0 || c.degree == 180;
  for (int32_t i = 0; i < (alongX ? c.h : c.w); ++i)
    EXPECT_EQ(alongX ? rowOrigins(run.out.get(), i) : columnOrigins(run.out.get(), i), c.line) << i;
}

// Case 0 traced through the rule below: k = Trunc(4 x 0.5) = 2, A fills x 4..2 with A2, A1, A0,
// then B fills x 0..2 with B2, B3, B4, so B4 overwrites A0 at the seam.
INSTANTIATE_TEST_SUITE_P(
    Examples, PushAxis,
    ::testing::Values(
        // k = 2: B's columns 2-4 on the left, A's column 0 hidden under the seam.
        AxisCase{0, 5, 3, 0.5, "B2 B3 B4 A1 A2"}, AxisCase{180, 5, 3, 0.5, "A2 A3 B0 B1 B2"},
        AxisCase{90, 3, 5, 0.5, "A2 A3 B0 B1 B2"}, AxisCase{270, 3, 5, 0.5, "B2 B3 B4 A1 A2"},
        // 0.3 x 10 in extended precision stays below 3: k = 2, not 3.
        AxisCase{0, 11, 2, 3.0 / 10.0, "B8 B9 B10 A1 A2 A3 A4 A5 A6 A7 A8"},
        AxisCase{270, 2, 11, 3.0 / 10.0, "B8 B9 B10 A1 A2 A3 A4 A5 A6 A7 A8"},
        // (1 - 0.3) x 10 = 7: B from column 7, A's last column under the seam.
        AxisCase{180, 11, 2, 3.0 / 10.0, "A3 A4 A5 A6 A7 A8 A9 B0 B1 B2 B3"}));

// A diagonal: A leaves towards one corner, B comes in from the opposite one;
// the two corners neither covers stay black.
TEST(PushPlus, DiagonalDownRightLeavesTwoBlackCorners) {
  // Degree 315 is diagonal(1, 1): A moves by (2, 2) and B by (-2, -2), so output (0, 0) shows B2,2
  // and (2, 2) shows A0,0; the other two corners are never written and keep the zero fill.
  PushRun run(315, 4, 4, 0.5);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(originGrid(run.out.get()),
            (Rows{"B2,2 B3,2 K K", "B2,3 B3,3 K K", "K K A0,0 A1,0", "K K A0,1 A1,1"}));
}

TEST(PushPlus, DiagonalUpRightTruncatesEachStepTowardZero) {
  // A moves by (Trunc(2.5), -Trunc(1.5)) = (2, -1), B by (-2, 1); B wins (2, 1).
  PushRun run(45, 5, 3, 0.5);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(originGrid(run.out.get()),
            (Rows{"K K A0,1 A1,1 A2,1", "B2,0 B3,0 B4,0 A1,2 A2,2", "B2,1 B3,1 B4,1 K K"}));
}

// At p = 1 the axis cases get k = w - 1 or h - 1 and B covers every line, and the diagonals move A
// fully out while B moves by zero.
TEST(PushPlus, EveryDirectionEndsOnPictureB) {
  for (int32_t degree : {0, 45, 90, 135, 180, 225, 270, 315}) {
    PushRun run(degree, 7, 5, 1.0);
    ASSERT_NE(run.out.get(), nullptr);
    EXPECT_EQ(sourceMap(run.out.get()), Rows(5, "BBBBBBB")) << degree;
  }
}

// A is an 8-bit DIB whose palette entries are all 0x123456; at p 0 the output is 6 x 4 and carries
// that palette colour.
TEST(PushPlus, FirstFrameIsTheCopyOfAInAnyDepth) {
  auto a = testsupport::makeDib(
      6, 4, 8, [](int32_t x, int32_t y) { return uint32_t(x + 6 * y); },
      std::vector<uint32_t>(256, 0x123456));
  auto b = provenancePicture('B', 6, 4);
  GlobalHandle first(Push::render({a.data(), b->data(), 0.0, 0, 0, 0}, {0}));
  ASSERT_NE(first.get(), nullptr);
  EXPECT_EQ(testsupport::sizeOf(first.get()), std::make_pair(6, 4));
  EXPECT_EQ(testsupport::pixelOf(first.get(), 5, 3), 0x123456u);
  // From the second frame on both pictures are read as 24-bit pictures.
  EXPECT_EQ(Push::render({a.data(), b->data(), 0.25, 0, 0, 0}, {0}), nullptr);
}

// 30 matches none of the eight cases, so nothing is drawn and every pixel keeps the zero fill.
TEST(PushPlus, OtherDegreesLeaveTheFrameBlack) {
  PushRun run(30, 4, 3, 0.5);
  ASSERT_NE(run.out.get(), nullptr);
  EXPECT_EQ(sourceMap(run.out.get()), Rows(3, "KKKK"));
}

// Each B here is narrower, lower, 8-bit or null; every one gives nullptr at every degree,
// including 30, which would draw nothing.
TEST(PushPlus, RefusesPictureBItCannotReadAtAsCoordinates) {
  auto a = provenancePicture('A', 6, 4);
  auto narrow = provenancePicture('B', 5, 4);
  auto low = provenancePicture('B', 6, 3);
  auto grey = testsupport::makeDib(6, 4, 8, [](int32_t, int32_t) { return 0u; }, {0});
  for (int32_t degree : {0, 90, 180, 270, 45, 315, 30}) {
    for (const void* b :
         {static_cast<const void*>(narrow->data()), static_cast<const void*>(low->data()),
          static_cast<const void*>(grey.data()), static_cast<const void*>(nullptr)})
      EXPECT_EQ(Push::render({a->data(), b, 0.5, 0, 0, 0}, {degree}), nullptr) << degree;
  }
}

// ---- through the library's exports, as a host drives it ----

struct Instance {
  // Owns one instance handle from piLocalInit and releases it through piLocalDone when the scope
  // ends, so each test gets fresh settings.
  uint32_t index;
  HGLOBAL handle;
  explicit Instance(uint32_t i) : index(i), handle(piLocalInit(i, 1)) {}
  ~Instance() { piLocalDone(index, handle); }
};

TEST(PushPlusExports, SavesTheDegreeLineForEveryLineButKeepsOnlyLineZero) {
  Instance instance(0);
  char line[] = "DEGREE=270";
  ASSERT_NE(piLocalLoadData(0, instance.handle, 0, line), 0);
  EXPECT_STREQ(line, "degree=270") << "lower-cased in place";
  char buffer[32] = {};
  EXPECT_NE(piLocalSaveData(0, instance.handle, 0, buffer), 0);
  EXPECT_STREQ(buffer, "DEGREE=270");
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_EQ(piLocalSaveData(0, instance.handle, 1, buffer), 0);
  EXPECT_STREQ(buffer, "DEGREE=270") << "written although refused";
}

TEST(PushPlusExports, LoadsLineZeroOnly) {
  struct Case {
    const char* text;
    int32_t degree;
  };
  // The key before '=' is ignored: "BANDS=12" stores 12 and a bare "90" stores 90. Non-numeric
  // text stores 0, a $ prefix is read as hexadecimal, and a space before the sign is accepted.
  for (Case c :
       {Case{"degree=45", 45}, Case{"DEGREE=45", 45}, Case{"Degree=abc", 0}, Case{"90", 90},
        Case{"BANDS=12", 12}, Case{"DEGREE=$5a", 90}, Case{"DEGREE= -45", -45}}) {
    Instance instance(0);
    char line[32];
    std::strcpy(line, c.text);
    EXPECT_NE(piLocalLoadData(0, instance.handle, 0, line), 0) << c.text;
    char buffer[32];
    piLocalSaveData(0, instance.handle, 0, buffer);
    EXPECT_EQ(buffer, "DEGREE=" + std::to_string(c.degree)) << c.text;
  }
  Instance instance(0);
  char line[] = "DEGREE=45";
  EXPECT_EQ(piLocalLoadData(0, instance.handle, 1, line), 0);
  EXPECT_STREQ(line, "DEGREE=45") << "another line number changes nothing";
  char buffer[32];
  piLocalSaveData(0, instance.handle, 0, buffer);
  EXPECT_STREQ(buffer, "DEGREE=0");
}

// The instance name appends the degree and the 0xB0 degree sign; with a null handle it is the bare
// name. Global and instance flags agree.
TEST(PushPlusExports, NameCarriesTheDegreeWithItsSign) {
  ASSERT_NE(piInit(0), 0);
  Instance instance(0);
  char line[] = "DEGREE=45";
  piLocalLoadData(0, instance.handle, 0, line);
  EXPECT_STREQ(piLocalName(0, instance.handle), "Push+ (45\xB0)");
  EXPECT_STREQ(piLocalName(0, nullptr), "Push+");
  EXPECT_STREQ(piName(0), "Push+");
  EXPECT_EQ(piFlags(0), 0x10032A01u);
  EXPECT_EQ(piLocalFlags(0, instance.handle), 0x10032A01u);
  piDone(0);
}

// The second frame's column equals the 90-degree axis case at p 0.5, so a degree loaded between
// frames takes effect on the next frame.
TEST(PushPlusExports, ReadsTheDegreeAfreshEveryFrame) {
  auto a = provenancePicture('A', 3, 5);
  auto b = provenancePicture('B', 3, 5);
  Instance instance(0);
  char down[] = "DEGREE=270";
  piLocalLoadData(0, instance.handle, 0, down);
  ASSERT_NE(piLocalLength(0, instance.handle, 3), 0);
  ASSERT_NE(piLocalSetData(0, instance.handle, a->data(), 1, b->data(), 1), 0);
  ASSERT_NE(piLocalProcessDataStart(0, instance.handle), 0);

  ASSERT_NE(piLocalProcessData(0, instance.handle), 0);
  GlobalHandle first(piLocalGetData(0, instance.handle));
  EXPECT_EQ(sourceMap(first.get()), Rows(5, "aaa"));

  char up[] = "DEGREE=90";
  piLocalLoadData(0, instance.handle, 0, up);
  ASSERT_NE(piLocalProcessData(0, instance.handle), 0);
  GlobalHandle second(piLocalGetData(0, instance.handle));
  EXPECT_EQ(columnOrigins(second.get(), 1), "A2 A3 B0 B1 B2");

  ASSERT_NE(piLocalProcessDataEnd(0, instance.handle), 0);
}

// B is one row short. The first frame still succeeds because p 0 does not read B; first keeps that
// output so it is freed. The second frame answers 0 and leaves nothing to get.
TEST(PushPlusExports, RefusedFrameAnswersFalse) {
  auto a = provenancePicture('A', 4, 4);
  auto b = provenancePicture('B', 4, 3);
  Instance instance(0);
  piLocalLength(0, instance.handle, 2);
  piLocalSetData(0, instance.handle, a->data(), 1, b->data(), 1);
  piLocalProcessDataStart(0, instance.handle);
  ASSERT_NE(piLocalProcessData(0, instance.handle), 0) << "p = 0 does not read B";
  GlobalHandle first(piLocalGetData(0, instance.handle));
  EXPECT_EQ(piLocalProcessData(0, instance.handle), 0);
  EXPECT_EQ(piLocalGetData(0, instance.handle), nullptr);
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

// Push+ drawn pixel by pixel in the passes' order.
Image pushByTheBook(const Image& a, const Image& b, int32_t degree, double pd) {
  // Image is indexed [row][column], so h comes from the outer size and w from the first row; the
  // zero fill is what unwritten pixels show.
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  Image o(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w), 0));
  // Computing in extended precision makes the truncations agree with the renderer, as the 0.3 x 10
  // axis case relies on.
  const Extended p = pd;
  auto at = [&](int32_t x, int32_t y) -> uint32_t& { return o[size_t(y)][size_t(x)]; };
  auto A = [&](int32_t x, int32_t y) { return a[size_t(y)][size_t(x)]; };
  auto B = [&](int32_t x, int32_t y) { return b[size_t(y)][size_t(x)]; };
  // Copies a whole picture offset by (dx, dy) and clips it to the frame; a later call overwrites
  // an earlier one, so B, placed second, wins where the two overlap.
  auto place = [&](const Image& from, int64_t dx, int64_t dy) {
    for (int32_t x = 0; x < w; ++x)
      for (int32_t y = 0; y < h; ++y)
        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
          at(int32_t(x + dx), int32_t(y + dy)) = from[size_t(y)][size_t(x)];
  };
  // A moves by p times the size towards (sx, sy) and B by (1 - p) times the size the opposite way;
  // rows grow downwards, so sy = -1 moves up.
  auto diagonal = [&](int sx, int sy) {
    place(a, Trunc(Extended(w) * p * sx), Trunc(Extended(h) * p * sy));
    place(b, Trunc(Extended(w) * (1 - p) * -sx), Trunc(Extended(h) * (1 - p) * -sy));
  };
  int32_t k;
  switch (degree) {
    case 0:
      // A shifted right by k is written from right to left, then B's last k + 1 columns fill 0..k;
      // column k is written twice and shows B.
      k = int32_t(Trunc(Extended(w - 1) * p));
      for (int32_t x = w - 1; x >= k; --x) for (int32_t y = 0; y < h; ++y) at(x, y) = A(x - k, y);
      for (int32_t x = 0; x <= k; ++x) for (int32_t y = 0; y < h; ++y) at(x, y) = B(w - 1 - k + x, y);
      break;
    case 180:
      // Mirrors case 0: A's last k + 1 columns go on the left, then B shifted right by k, with the
      // seam at column k again going to B.
      k = int32_t(Trunc((1 - p) * Extended(w - 1)));
      for (int32_t x = 0; x <= k; ++x) for (int32_t y = 0; y < h; ++y) at(x, y) = A(w - 1 - k + x, y);
      for (int32_t x = w - 1; x >= k; --x) for (int32_t y = 0; y < h; ++y) at(x, y) = B(x - k, y);
      break;
    // The vertical forms: 90 follows 180's pattern over rows and 270 follows 0's, with h - 1 in
    // place of w - 1.
    case 90:
      k = int32_t(Trunc((1 - p) * Extended(h - 1)));
      for (int32_t y = 0; y <= k; ++y) for (int32_t x = 0; x < w; ++x) at(x, y) = A(x, h - 1 - k + y);
      for (int32_t y = h - 1; y >= k; --y) for (int32_t x = 0; x < w; ++x) at(x, y) = B(x, y - k);
      break;
    case 270:
      k = int32_t(Trunc(Extended(h - 1) * p));
      for (int32_t y = h - 1; y >= k; --y) for (int32_t x = 0; x < w; ++x) at(x, y) = A(x, y - k);
      for (int32_t y = 0; y <= k; ++y) for (int32_t x = 0; x < w; ++x) at(x, y) = B(x, h - 1 - k + y);
      break;
    case 45: diagonal(1, -1); break;
    case 135: diagonal(-1, -1); break;
    case 225: diagonal(-1, 1); break;
    case 315: diagonal(1, 1); break;
    default: break;
  }
  return o;
}

// The 1 x 1 size makes w - 1 and h - 1 zero, so k is always 0. Progress values cluster round 0.3,
// 0.5 and 0.7, where the truncation of k changes, and the grid leaves out p 0.
TEST(PushPlus, RendererMatchesThePixelPasses) {
  struct Size {
    int32_t w, h;
  };
  for (Size size : {Size{1, 1}, Size{2, 3}, Size{13, 7}, Size{7, 13}, Size{40, 31}}) {
    auto a = provenancePicture('A', size.w, size.h);
    auto b = provenancePicture('B', size.w, size.h);
    const Image ia = imageOf(a->data(), size.w, size.h), ib = imageOf(b->data(), size.w, size.h);
    for (int32_t degree : {0, 30, 45, 90, 135, 180, 225, 270, 315})
      for (double p : {0.01, 0.2, 0.3, 0.49, 0.5, 0.51, 0.7, 0.75, 0.99, 1.0}) {
        GlobalHandle out(Push::render({a->data(), b->data(), p, 0, 0, 0}, {degree}));
        ASSERT_NE(out.get(), nullptr);
        EXPECT_EQ(imageOf(out.get(), size.w, size.h), pushByTheBook(ia, ib, degree, p))
            << size.w << "x" << size.h << " degree " << degree << " p " << p;
      }
  }
}

}  // namespace
}  // namespace againstTheRule
