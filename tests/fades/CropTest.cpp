// Crop (Static zoom): the rectangle the margins cut, the zoom back to A's
// size, the instance without a length, and the key-based settings lines.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "FadeTesting.h"
#include "GuardedBuffer.h"
#include "VtrExtensions.h"
#include "piCrop.h"

namespace {

using piCrop::CropRect;
using piCrop::Margins;
using testsupport::GlobalHandle;
using testsupport::GuardedBuffer;
using testsupport::Origin;

constexpr uint32_t kCrop = 5;

// An instance of the crop created through the exports.
class CropRun {
 public:
  explicit CropRun(uint32_t hostFlags = PI_PICTURE) : handle_(piLocalInit(kCrop, hostFlags)) {}
  ~CropRun() { piLocalDone(kCrop, handle_); }
  CropRun(const CropRun&) = delete;
  CropRun& operator=(const CropRun&) = delete;

  HGLOBAL handle() const { return handle_; }
  piCrop::Record record() const {
    DibLib::GlobalLockGuard lock(handle_);
    return *lock.as<piCrop::Record>();
  }
  bool load(const char* line, int32_t n = 0) {
    std::string text(line);
    return piLocalLoadData(kCrop, handle_, n, text.data()) != 0;
  }
  void margins(const Margins& m) {
    for (const std::string& line :
         {"Left=" + std::to_string(m.left), "Top=" + std::to_string(m.top),
          "Right=" + std::to_string(m.right), "Bottom=" + std::to_string(m.bottom)})
      ASSERT_TRUE(load(line.c_str()));
  }
  std::vector<std::string> saved() {
    std::vector<std::string> lines;
    char buffer[64];
    while (piLocalSaveData(kCrop, handle_, int32_t(lines.size()), buffer)) lines.push_back(buffer);
    return lines;
  }
  void data(const void* a) { EXPECT_EQ(piLocalSetData(kCrop, handle_, a, 1, nullptr, 0), PI_TRUE); }
  // One frame: the answer of ProcessData and the output, which the test owns
  // only when it is new.
  LongBool frame(HGLOBAL& output) {
    LongBool answer = piLocalProcessData(kCrop, handle_);
    output = piLocalGetData(kCrop, handle_);
    return answer;
  }

 private:
  HGLOBAL handle_;
};

// Whether `run` leaves a global block allocated.  Freed slots of the handle
// table are reused last in, first out, so the slot a probe frees just before
// is the one the next allocation takes, unless a block stayed behind.
template <class F>
bool leavesNoBlock(F run) {
  HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, 1);
  GlobalFree(probe);
  run();
  HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 1);
  GlobalFree(next);
  constexpr uintptr_t kSlot = (uintptr_t(1) << 20) - 1;
  return (reinterpret_cast<uintptr_t>(next) & kSlot) == (reinterpret_cast<uintptr_t>(probe) & kSlot);
}

Origin originAt(HGLOBAL dib, int32_t x, int32_t y) {
  return testsupport::origin(testsupport::pixelOf(dib, x, y));
}

std::vector<unsigned char> blockBytes(HGLOBAL block) { return fadetest::blockBytes(block); }

// ---- the rectangle ----

struct RectCase {
  Margins margins;
  int32_t width, height;
  CropRect expected;
};

TEST(CropRect, FollowsTheMarginsTruncatedTowardZero) {
  const RectCase cases[] = {
      {{10, 20, 30, 40}, 200, 100, {20, 20, 120, 40}},
      // Trunc(1.75) = 1 and Trunc(5.25) = 5.
      {{25, 0, 0, 0}, 7, 3, {1, 0, 5, 3}},
      // No margin across: the whole width, whatever the height does.
      {{0, 50, 0, 0}, 9, 5, {0, 2, 9, 2}},
      {{0, 0, 0, 0}, 1, 1, {0, 0, 1, 1}},
      // 53 / 100 rounds just below 0.53 in the extended mantissa, so 53
      // percent of 100 truncates to 52 (a double would give 53); 13
      // percent of 900 likewise to 116.
      {{53, 0, 0, 0}, 100, 4, {52, 0, 47, 4}},
      {{0, 0, 47, 87}, 100, 900, {0, 0, 52, 116}},
      // One percent of the width or height left.
      {{49, 0, 50, 99}, 300, 200, {147, 0, 3, 2}},
  };
  for (const RectCase& c : cases)
    EXPECT_EQ(piCrop::cropRect(c.margins, c.width, c.height), c.expected)
        << c.margins.left << "," << c.margins.top << "," << c.margins.right << ","
        << c.margins.bottom << " on " << c.width << " x " << c.height;
}

TEST(CropRect, MarginsThatLeaveNoRectangleAreRefused) {
  const Margins refused[] = {
      {-1, 0, 0, 0},       {0, -1, 0, 0},       {0, 0, -1, 0},   {0, 0, 0, -1},
      {50, 0, 50, 0},      {0, 60, 0, 40},      {100, 0, 0, 0},  {0, 0, 0, 100},
      {150, 0, -60, 0},    {INT32_MAX, 0, INT32_MAX, 0},         {INT32_MIN, 0, 0, 0},
  };
  for (const Margins& m : refused)
    EXPECT_EQ(piCrop::cropRect(m, 200, 100), std::nullopt)
        << m.left << "," << m.top << "," << m.right << "," << m.bottom;
  // Margins that are fine in themselves but leave less than a pixel.
  EXPECT_EQ(piCrop::cropRect({0, 0, 50, 0}, 1, 5), std::nullopt);
  EXPECT_EQ(piCrop::cropRect({0, 0, 0, 99}, 5, 99), std::nullopt);
  EXPECT_EQ(piCrop::cropRect({0, 0, 0, 0}, 0, 5), std::nullopt);
}

// ---- the zoom ----

TEST(CropZoom, ScalesTheRectangleBackToTheWholePictureByNearestNeighbour) {
  auto a = testsupport::provenancePicture('A', 200, 100);
  GlobalHandle out(piCrop::render(a->data(), {10, 20, 30, 40}));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::sizeOf(out.get()), std::make_pair(200, 100));
  // The 120 x 40 rectangle from (20, 20): output column j shows column
  // 20 + j * 120 div 200, row i shows row 20 + i * 40 div 100.
  struct Row {
    int32_t x, y;
    Origin from;
  };
  const Row rows[] = {
      {0, 0, {'A', 20, 20}},   {1, 0, {'A', 20, 20}},   {2, 0, {'A', 21, 20}},
      {5, 0, {'A', 23, 20}},   {199, 0, {'A', 139, 20}}, {0, 2, {'A', 20, 20}},
      {0, 3, {'A', 20, 21}},   {0, 99, {'A', 20, 59}},  {199, 99, {'A', 139, 59}},
      {100, 50, {'A', 80, 40}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(originAt(out.get(), r.x, r.y), r.from) << "output (" << r.x << ", " << r.y << ")";
}

TEST(CropZoom, WithoutMarginsTheOutputIsACopyOfA) {
  auto a = testsupport::provenancePicture('A', 7, 3);
  GlobalHandle out(piCrop::render(a->data(), {0, 0, 0, 0}));
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::sourceMap(out.get()), std::vector<std::string>(3, "aaaaaaa"));
  std::vector<unsigned char> bytes = blockBytes(out.get());
  EXPECT_EQ(bytes, std::vector<unsigned char>(a->data(), a->data() + a->size()));
}

// The output is made in one pass straight from A; the literal way copies the
// rectangle and resizes it with the library's nearest resize.  Both must
// give the same block, byte for byte, on odd sizes and thin rectangles.
TEST(CropZoom, MatchesCopyingTheRectangleAndResizingIt) {
  const std::array<int32_t, 2> sizes[] = {{333, 211}, {64, 48}, {5, 3}, {1, 1}};
  const Margins margins[] = {
      {0, 0, 0, 0},   {10, 20, 30, 40}, {53, 13, 0, 0},  {0, 0, 99, 0},
      {49, 49, 50, 50}, {1, 98, 98, 1}, {25, 25, 25, 25}, {33, 0, 0, 66},
      // Twice as wide, from A's last column in its top row, the last bytes
      // of the buffer: a move that read past the row would fault.
      {50, 0, 0, 50},
  };
  for (auto [w, h] : sizes) {
    auto a = testsupport::provenancePicture('A', w, h);
    for (const Margins& m : margins) {
      GlobalHandle literal(piCrop::renderPixelByPixel(a->data(), m));
      for (piCrop::RowPath path : {piCrop::RowPath::Best, piCrop::RowPath::Plain}) {
        GlobalHandle fast(piCrop::render(a->data(), m, path));
        ASSERT_EQ(fast.get() == nullptr, literal.get() == nullptr) << w << " x " << h;
        if (!fast.get()) continue;
        EXPECT_EQ(blockBytes(fast.get()), blockBytes(literal.get()))
            << w << " x " << h << " margins " << m.left << "," << m.top << "," << m.right << ","
            << m.bottom << (path == piCrop::RowPath::Plain ? " (plain rows)" : "");
      }
    }
  }
}

TEST(CropZoom, RefusesPicturesItCannotReadAndAllocatesNothing) {
  GuardedBuffer eightBit(testsupport::makeDib(4, 3, 8, [](int32_t, int32_t) { return 0u; }, {0}));
  std::vector<unsigned char> topDown = fadetest::flat(0, 4, 3);
  const int32_t negativeHeight = -3;
  std::memcpy(topDown.data() + 8, &negativeHeight, 4);
  GuardedBuffer upsideDown(topDown);
  auto a = testsupport::provenancePicture('A', 4, 3);
  EXPECT_TRUE(leavesNoBlock([&] {
    EXPECT_EQ(piCrop::render(nullptr, {0, 0, 0, 0}), nullptr);
    EXPECT_EQ(piCrop::render(eightBit.data(), {0, 0, 0, 0}), nullptr);
    EXPECT_EQ(piCrop::render(upsideDown.data(), {0, 0, 0, 0}), nullptr);
    EXPECT_EQ(piCrop::render(a->data(), {50, 0, 50, 0}), nullptr);
    EXPECT_EQ(piCrop::render(a->data(), {0, 0, 0, -5}), nullptr);
    EXPECT_EQ(piCrop::renderPixelByPixel(a->data(), {0, 70, 0, 30}), nullptr);
  }));
}

// ---- the instance ----

// (Short of the sound bit: the crop makes no sound instance.)
TEST(CropInstance, FlagsAreFixedWhateverTheHostPasses) {
  for (uint32_t host : {0u, uint32_t(PI_PICTURE), 0xFFFFFFFDu}) {
    CropRun run(host);
    ASSERT_NE(run.handle(), nullptr);
    EXPECT_EQ(piLocalFlags(kCrop, run.handle()), 0x10013601u) << host;
  }
  EXPECT_EQ(piFlags(kCrop), 0x10013601u);
}

TEST(CropInstance, StartsWithNoMarginsAndNamesItselfPlainly) {
  CropRun run;
  EXPECT_EQ(run.saved(), (std::vector<std::string>{"Left=0", "Top=0", "Right=0", "Bottom=0"}));
  EXPECT_STREQ(piLocalName(kCrop, run.handle()), "Crop (Static zoom)");
  EXPECT_STREQ(piName(kCrop), "Crop (Static zoom)");
  piCrop::Record r = run.record();
  EXPECT_EQ(r.inputA, nullptr);
  EXPECT_EQ(r.output, nullptr);
}

TEST(CropInstance, TakesNoLengthAndOnlyPictureA) {
  CropRun run;
  const std::vector<unsigned char> before = blockBytes(run.handle());
  EXPECT_EQ(piLocalLength(kCrop, run.handle(), 25), PI_FALSE);
  EXPECT_EQ(blockBytes(run.handle()), before);

  auto a = testsupport::provenancePicture('A', 4, 3);
  auto b = testsupport::provenancePicture('B', 4, 3);
  EXPECT_EQ(piLocalSetData(kCrop, run.handle(), a->data(), 7, b->data(), 9), PI_TRUE);
  EXPECT_EQ(run.record().inputA, a->data());
  EXPECT_EQ(run.record().countA, 7);
  // A null picture is taken too; the frame is refused later.
  EXPECT_EQ(piLocalSetData(kCrop, run.handle(), nullptr, 0, b->data(), 9), PI_TRUE);
  EXPECT_EQ(run.record().inputA, nullptr);
}

TEST(CropInstance, ComputesTheRectangleAtEveryFrameEvenBeforeARunStarts) {
  auto a = testsupport::provenancePicture('A', 200, 100);
  auto small = testsupport::provenancePicture('A', 7, 4);
  CropRun run;
  run.margins({10, 20, 30, 40});
  run.data(a->data());
  HGLOBAL first;
  ASSERT_EQ(run.frame(first), PI_TRUE);  // no ProcessDataStart yet
  GlobalHandle owned(first);
  piCrop::Record r = run.record();
  EXPECT_EQ(r.compute, 0);
  EXPECT_EQ((std::array{r.cropX, r.cropY, r.cropWidth, r.cropHeight}),
            (std::array{20, 20, 120, 40}));
  EXPECT_EQ(originAt(first, 199, 99), (Origin{'A', 139, 59}));

  // A new picture A between frames: the rectangle follows it.
  EXPECT_EQ(piLocalProcessDataStart(kCrop, run.handle()), PI_TRUE);
  EXPECT_EQ(run.record().compute, 1);
  run.data(small->data());
  HGLOBAL second;
  ASSERT_EQ(run.frame(second), PI_TRUE);
  GlobalHandle ownedSecond(second);
  r = run.record();
  // Trunc(0.7), Trunc(0.8), Trunc(4.2), Trunc(1.6).
  EXPECT_EQ((std::array{r.cropX, r.cropY, r.cropWidth, r.cropHeight}), (std::array{0, 0, 4, 1}));
  EXPECT_EQ(testsupport::sizeOf(second), std::make_pair(7, 4));
  EXPECT_EQ(originAt(second, 6, 3), (Origin{'A', 3, 0}));
  EXPECT_EQ(piLocalProcessDataEnd(kCrop, run.handle()), PI_TRUE);
  EXPECT_EQ(run.record().compute, 1);
}

TEST(CropInstance, ARefusedFrameKeepsThePreviousOutputAndAllocatesNothing) {
  auto a = testsupport::provenancePicture('A', 20, 10);
  GuardedBuffer eightBit(testsupport::makeDib(4, 3, 8, [](int32_t, int32_t) { return 0u; }, {0}));
  CropRun run;
  run.data(a->data());
  piLocalProcessDataStart(kCrop, run.handle());
  HGLOBAL kept;
  ASSERT_EQ(run.frame(kept), PI_TRUE);
  GlobalHandle owned(kept);

  const char* refusedLines[][2] = {
      {"Left=50", "Right=50"}, {"Top=99", "Bottom=1"}, {"Left=-1", "Right=0"},
      {"Bottom=2147483647", "Top=2147483647"},
      // 5 percent of 10 rows is half a row: nothing is left of them.
      {"Top=0", "Bottom=95"},
  };
  for (auto& lines : refusedLines) {
    CropRun fresh;
    fresh.data(a->data());
    ASSERT_TRUE(fresh.load(lines[0]) && fresh.load(lines[1]));
    HGLOBAL output = nullptr;
    EXPECT_TRUE(leavesNoBlock([&] { EXPECT_EQ(fresh.frame(output), PI_FALSE); }))
        << lines[0] << " " << lines[1];
    EXPECT_EQ(output, nullptr);
  }
  // A picture it cannot read, then none at all: the first output stays.
  for (const void* picture : {static_cast<const void*>(eightBit.data()), static_cast<const void*>(nullptr)}) {
    run.data(picture);
    HGLOBAL output = nullptr;
    EXPECT_TRUE(leavesNoBlock([&] { EXPECT_EQ(run.frame(output), PI_FALSE); }));
    EXPECT_EQ(output, kept);
  }
}

TEST(CropInstance, AnswersFalseForAHandleThatIsNoInstance) {
  HGLOBAL tooSmall = GlobalAlloc(GMEM_MOVEABLE, 8);
  char buffer[64] = "untouched";
  char line[] = "Left=5";
  for (HGLOBAL h : {static_cast<HGLOBAL>(nullptr), tooSmall}) {
    EXPECT_EQ(piLocalProcessData(kCrop, h), PI_FALSE);
    EXPECT_EQ(piLocalProcessDataStart(kCrop, h), PI_FALSE);
    EXPECT_EQ(piLocalProcessDataEnd(kCrop, h), PI_FALSE);
    EXPECT_EQ(piLocalSetData(kCrop, h, nullptr, 0, nullptr, 0), PI_FALSE);
    EXPECT_EQ(piLocalSaveData(kCrop, h, 0, buffer), PI_FALSE);
    EXPECT_EQ(piLocalLoadData(kCrop, h, 0, line), PI_FALSE);
    EXPECT_EQ(piLocalGetData(kCrop, h), nullptr);
    EXPECT_EQ(piLocalFlags(kCrop, h), 0u);
  }
  EXPECT_STREQ(buffer, "untouched");
  GlobalFree(tooSmall);
}

// ---- settings lines ----

TEST(CropSettings, SavesFourMixedCaseLines) {
  CropRun run;
  run.margins({10, 20, -30, 2147483647});
  EXPECT_EQ(run.saved(),
            (std::vector<std::string>{"Left=10", "Top=20", "Right=-30", "Bottom=2147483647"}));
  char buffer[32] = "untouched";
  EXPECT_EQ(piLocalSaveData(kCrop, run.handle(), 4, buffer), PI_FALSE);
  EXPECT_EQ(piLocalSaveData(kCrop, run.handle(), -1, buffer), PI_FALSE);
  EXPECT_STREQ(buffer, "untouched");
}

TEST(CropSettings, LoadingFindsTheKeyAnywhereAndConvertsStrictly) {
  struct Case {
    const char* line;
    int32_t number;  // the line number the host passes; it plays no part
    bool found;
    Margins after;   // from margins 1, 2, 3, 4
  };
  const Case cases[] = {
      {"Bottom=15", 7, true, {1, 2, 3, 15}},
      {"Bottom=1x", 0, true, {1, 2, 3, 0}},
      {"top=25", 3, true, {1, 25, 3, 4}},
      {"RIGHT=-7", 0, true, {1, 2, -7, 4}},
      {"Left=+8", 0, true, {8, 2, 3, 4}},
      {"Right=", 0, true, {1, 2, 0, 4}},
      {"Left= 5", 0, true, {0, 2, 3, 4}},
      {"Left=99999999999", 0, true, {0, 2, 3, 4}},
      // The first five characters go, wherever the key stood: "=25" is left.
      {" left=25", 0, true, {0, 2, 3, 4}},
      {"xLEFT=5", 0, true, {0, 2, 3, 4}},
      // LEFT= is looked for before TOP=.
      {"Top=3 Left=4", 1, true, {0, 2, 3, 4}},
      {"DEGREE=5", 0, false, {1, 2, 3, 4}},
      {"Left5", 0, false, {1, 2, 3, 4}},
      {"", 0, false, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    CropRun run;
    run.margins({1, 2, 3, 4});
    std::string line = c.line;
    EXPECT_EQ(piLocalLoadData(kCrop, run.handle(), c.number, line.data()) != 0, c.found) << c.line;
    EXPECT_EQ(line, c.line) << "the host's line is not changed";
    const Margins m = run.record().margins;
    EXPECT_EQ((std::array{m.left, m.top, m.right, m.bottom}),
              (std::array{c.after.left, c.after.top, c.after.right, c.after.bottom}))
        << c.line;
  }
  CropRun run;
  EXPECT_EQ(piLocalLoadData(kCrop, run.handle(), 0, nullptr), PI_FALSE);
}

// The ranges are the margins the dialog can reach: a rectangle of at least
// 10 of the frame's 160 x 120 pixels leaves at most 94 and 92 percent.
TEST(CropSettings, RowsDeclareTheMarginsTheDialogReaches) {
  const VtrSettingRow* rows = nullptr;
  ASSERT_EQ(vtrSettingRows(kCrop, &rows), 4u);
  const struct {
    const char* key;
    int32_t maximum;
  } expected[] = {{"Left=", 94}, {"Top=", 92}, {"Right=", 94}, {"Bottom=", 92}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(rows[i].key, expected[i].key);
    EXPECT_EQ(rows[i].kind, VTR_SETTING_INTEGER);
    EXPECT_EQ(rows[i].defaultValue, 0);
    EXPECT_EQ(rows[i].minimum, 0);
    EXPECT_EQ(rows[i].maximum, expected[i].maximum) << rows[i].key;
    EXPECT_TRUE(rows[i].help && *rows[i].help);
  }
}

TEST(CropSettings, SavedLinesLoadBackInAnyOrder) {
  CropRun source;
  source.margins({12, -3, 45, 2147483647});
  std::vector<std::string> lines = source.saved();
  CropRun target;
  for (size_t i = lines.size(); i-- > 0;) ASSERT_TRUE(target.load(lines[i].c_str(), 0));
  EXPECT_EQ(target.saved(), lines);
}

}  // namespace
