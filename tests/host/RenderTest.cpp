// vtrhost render, info and icons, run as a user runs them.
#include <gtest/gtest.h>

#include <memory>

#include "Effects.h"
#include "Pictures.h"
#include "VtrhostRun.h"

namespace {

using hosttest::readPng;
using hosttest::runVtrhost;
using hosttest::TempFolder;
using testsupport::makeDib;
namespace fs = std::filesystem;

// Packs red into the low byte, then green, then blue (0x00BBGGRR); pictures read back with readPng
// are compared against values built this way, so the two layouts must agree.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

void writeBmp(const std::string& path, const std::vector<unsigned char>& dib) {
  hosttest::writeFile(path, hosttest::bmpFile(dib));
}

// A 24-bit picture of one colour, used for B and for the inputs whose content does not matter.
std::vector<unsigned char> solid24(int32_t width, int32_t height, uint32_t color) {
  return testsupport::makeDib24(width, height, [color](int32_t, int32_t) { return color; });
}

// Picture A of each depth: its top half one colour, its bottom half another,
// stored as the depth stores them.
struct DepthCase {
  uint16_t bitCount;
  uint32_t topValue, bottomValue;  // stored values
  std::vector<uint32_t> palette;
  uint32_t top, bottom;  // the colours they show
};

TEST(Render, PicturesOfEveryDepthGoInAsPictureA) {
  // Every palette entry except the ones stored holds a filler colour, so a pixel looked up at a
  // wrong index shows the filler and fails the comparison; the 200-entry palette is also shorter
  // than a full 8-bit one.
  std::vector<uint32_t> palette16(16, rgb(1, 2, 3)), palette200(200, rgb(4, 5, 6));
  palette16[3] = rgb(200, 10, 10);
  palette16[12] = rgb(10, 10, 200);
  palette200[7] = rgb(30, 140, 250);
  palette200[199] = rgb(250, 250, 0);
  // Worked through: the 16-bit top value holds 10, 20 and 30 in its three 5-bit fields, shown as
  // 80, 160 and 240, and 0x7C1F holds 31, 0 and 31, shown as 248, 0 and 248. The 32-bit value
  // 0x11AA55 is stored as the bytes 55 AA 11 00, so red is 0x11 and blue is 0x55.
  const DepthCase cases[] = {
      {1, 0, 1, {rgb(255, 0, 0), rgb(0, 0, 255)}, rgb(255, 0, 0), rgb(0, 0, 255)},
      {4, 3, 12, palette16, rgb(200, 10, 10), rgb(10, 10, 200)},
      {8, 7, 199, palette200, rgb(30, 140, 250), rgb(250, 250, 0)},
      // 5-5-5: each component shifted left by 3
      {16, 10u << 10 | 20u << 5 | 30u, 0x7C1F, {}, rgb(80, 160, 240), rgb(248, 0, 248)},
      {24, rgb(1, 128, 255), rgb(255, 128, 1), {}, rgb(1, 128, 255), rgb(255, 128, 1)},
      // blue, green, red, unused
      {32, 0x11AA55, 0xFF0080, {}, rgb(0x11, 0xAA, 0x55), rgb(0xFF, 0x00, 0x80)},
  };
  const int32_t width = 16, height = 12;
  const uint32_t colorB = rgb(0, 200, 0);
  TempFolder folder;
  writeBmp(folder / "b.bmp", solid24(width, height, colorB));
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.bitCount);
    std::string a = folder / ("a" + std::to_string(c.bitCount) + ".bmp");
    // Rows with y below 6 get the top value and the rest get the bottom value; the checks below
    // read rows 0, 5 and 11 of the frame to see that the rows keep their order.
    writeBmp(a, makeDib(
                    width, height, c.bitCount,
                    [&](int32_t, int32_t y) { return y < height / 2 ? c.topValue : c.bottomValue; },
                    c.palette));
    std::string frames = folder / ("d" + std::to_string(c.bitCount));
    // With two frames, frame 0 must be A unchanged and frame 1 is the wipe's end, where the
    // checked pixels show B.
    auto run = runVtrhost({"render", "sweepkit", "Cross Wipe Out", a, folder / "b.bmp", "--frames",
                           "2", "-o", frames + "/%d.png"},
                          folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    hosttest::RgbPicture first = readPng(frames + "/0.png");
    ASSERT_EQ(first.width, width);
    ASSERT_EQ(first.height, height);
    EXPECT_EQ(first.at(0, 0), c.top) << "frame 0 is picture A, top row first";
    EXPECT_EQ(first.at(15, 5), c.top);
    EXPECT_EQ(first.at(0, 11), c.bottom);
    hosttest::RgbPicture last = readPng(frames + "/1.png");
    EXPECT_EQ(last.at(8, 6), colorB) << "the last frame shows B through the open cross";
    EXPECT_EQ(last.at(3, 9), colorB);
  }
}

TEST(Render, Y4mStreamCarriesEveryFrameInFullRangeYCbCr) {
  // 15 x 11: 4:2:0 chroma planes round their size up.
  const int32_t width = 15, height = 11;
  TempFolder folder;
  writeBmp(folder / "red.bmp", solid24(width, height, rgb(255, 0, 0)));
  writeBmp(folder / "blue.bmp", solid24(width, height, rgb(0, 0, 255)));
  const struct {
    const char* chroma;
    const char* tag;
    size_t chromaBytes;
  } cases[] = {{"444", "C444", size_t(width) * height}, {"420", "C420jpeg", 8 * 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chroma);
    std::string stream = folder / (std::string("s") + c.chroma + ".y4m");
    // With -o - the Y4M stream goes to stdout and is read back from run.out.
    auto run = runVtrhost({"render", "sweepkit", "14", folder / "red.bmp", folder / "blue.bmp",
                           "--frames", "3", "--chroma", c.chroma, "-o", "-"},
                          folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& y4m = run.out;
    std::string header =
        std::string("YUV4MPEG2 W15 H11 F25:1 Ip A1:1 ") + c.tag + " XCOLORRANGE=FULL\n";
    ASSERT_EQ(y4m.substr(0, header.size()), header);
    // Each frame is the 6-byte FRAME line, 165 luma bytes and two chroma planes: 6 + 165 + 330 =
    // 501 bytes for 4:4:4 and 6 + 165 + 96 = 267 for 4:2:0.
    const size_t frameBytes = 6 + size_t(width) * height + 2 * c.chromaBytes;
    ASSERT_EQ(y4m.size(), header.size() + 3 * frameBytes);
    for (int frame = 0; frame < 3; ++frame)
      EXPECT_EQ(y4m.substr(header.size() + frame * frameBytes, 6), "FRAME\n") << frame;
    // Cb follows the luma plane and Cr follows Cb; because the first frame is uniformly red, the
    // first sample of each plane holds the picture's colour in both chroma layouts.
    const size_t luma0 = header.size() + 6, chroma0 = luma0 + size_t(width) * height;
    // Pure red: Y 76, Cb 85, Cr 255 (255.5 clamped).
    EXPECT_EQ(uint8_t(y4m[luma0]), 76);
    EXPECT_EQ(uint8_t(y4m[chroma0]), 85);
    EXPECT_EQ(uint8_t(y4m[chroma0 + c.chromaBytes]), 255);
    // The last frame's centre shows pure blue: Y 29.
    const size_t lastLuma = header.size() + 2 * frameBytes + 6;
    // Row 5, column 7 is the centre of the 15 x 11 frame.
    EXPECT_EQ(uint8_t(y4m[lastLuma + 5 * width + 7]), 29);
  }
}

TEST(Render, BadInputsGetOneMessageNamingThemAndWriteNothing) {
  TempFolder folder;
  writeBmp(folder / "a.bmp", solid24(16, 12, rgb(9, 9, 9)));
  writeBmp(folder / "b.bmp", solid24(16, 12, rgb(99, 99, 99)));
  writeBmp(folder / "small.bmp", solid24(8, 6, rgb(99, 99, 99)));
  // Cutting off the last 10 bytes leaves a header that promises more pixel data than the file
  // holds.
  std::vector<unsigned char> cut = hosttest::bmpFile(solid24(16, 12, rgb(1, 1, 1)));
  cut.resize(cut.size() - 10);
  hosttest::writeFile(folder / "cut.bmp", cut);
  // Every case writes under out/ in the folder, so one check after each run shows that nothing was
  // written.
  const std::string a = folder / "a.bmp", b = folder / "b.bmp", out = folder / "out/%03d.png";
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> message;  // what stderr must name
  } cases[] = {
      {{"sweepkit", "No Such Wipe", a, b, "-o", out}, {"No Such Wipe"}},
      {{"sweepkit", "99", a, b, "-o", out}, {"99", "0 to 40"}},
      {{"sweepkit", "14", folder / "missing.png", b, "-o", out}, {"missing.png"}},
      {{"sweepkit", "14", folder / "cut.bmp", b, "-o", out}, {"cut.bmp", "truncated"}},
      {{"sweepkit", "14", a, folder / "small.bmp", "-o", out}, {"small.bmp", "16 x 12", "8 x 6"}},
      {{"sweepkit", "14", a, b, "-o", folder / "out/frame.png"}, {"frame.png", "%03d"}},
      {{"sweepkit", "14", a, b, "-o", folder / "out/%03d.gif"}, {".png or .bmp"}},
      {{"sweepkit", "14", a, b, "--frames", "0", "-o", out}, {"--frames"}},
      {{"sweepkit", "14", a, b, "--set", "SPEED=3", "-o", out}, {"SPEED", "Cross Wipe Out"}},
      {{"sweepkit", "14", a, b, folder / "c.bmp", "-o", out}, {"c.bmp", "third"}},
      {{"sweepkit", "14", a, "-o", out}, {"Cross Wipe Out", "needs two pictures"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"render"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.message.front());
    auto run = runVtrhost(arguments, folder);
    EXPECT_NE(run.exitCode, 0);
    // One message on the first line (wrong use adds the command's usage).
    std::string first = run.err.substr(0, run.err.find('\n'));
    for (const std::string& part : c.message)
      EXPECT_NE(first.find(part), std::string::npos) << run.err;
    // Only a refusal with exit code 1 must be the single line; a usage error may add the command's
    // usage after it.
    if (run.exitCode == 1) {
      EXPECT_EQ(first.size() + 1, run.err.size()) << run.err;
    }
    // Not even the out folder may be left, though the output pattern names it.
    EXPECT_FALSE(fs::exists(folder.path() / "out"));
  }
}

TEST(Render, UnknownKeyListsTheEffectsKeys) {
  // The first wipe with settings, found as a host finds it.
  host::PluginLibrary library("sweepkit");
  std::string effect;
  std::vector<host::SettingLine> lines;
  // Walks the effects in index order and stops at the first whose instance reports setting lines;
  // an effect whose instance cannot be made throws HostError and is passed over.
  for (uint32_t index = 0; index < library.api().piCount() && lines.empty(); ++index) {
    host::EffectUse use(library, index);
    try {
      host::Instance instance(library, index, PI_PICTURE);
      lines = instance.saveLines();
      effect = host::effectName(library, index);
    } catch (const host::HostError&) {
    }
  }
  if (lines.empty()) GTEST_SKIP() << "no wipe with settings is built yet";
  TempFolder folder;
  auto run = runVtrhost(
      {"render", "sweepkit", effect, "--set", "NO_SUCH_KEY=1", "-o", folder / "out/%d.png"},
      folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("NO_SUCH_KEY"), std::string::npos) << run.err;
  // Every key the instance saves must be named in the message, not only the unknown one.
  for (const host::SettingLine& line : lines)
    EXPECT_NE(run.err.find(line.key), std::string::npos) << "lists " << line.key << ": " << run.err;
}

// Values that are no 32-bit integers are refused, naming the key, the value
// and (from a file) the line; a value outside the declared range is passed
// on with a warning naming the range.
TEST(Render, SettingsValuesAreCheckedAgainstTheirRows) {
  TempFolder folder;
  const std::string out = folder / "out/%d.png";
  hosttest::writeFile(folder / "bad.txt", {'#', '\n', 'N', 'E', 'E', 'D', 'L', 'E', 'S', '=', 'x', '\n'});
  hosttest::writeFile(folder / "nul.txt", {'N', 'E', 'E', 'D', 'L', 'E', 'S', '=', '1', '\0', '\n'});
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> message;
  } refused[] = {
      {{"--set", "NEEDLES=abc"}, {"NEEDLES", "abc"}},
      {{"--set", "NEEDLES="}, {"NEEDLES", "\"\""}},
      {{"--set", "NEEDLES=99999999999999999999"}, {"NEEDLES", "99999999999999999999"}},
      {{"--set", "REVERSE=1.5"}, {"REVERSE", "1.5"}},
      {{"--settings", folder / "bad.txt"}, {"bad.txt:2", "NEEDLES", "\"x\""}},
      {{"--settings", folder / "nul.txt"}, {"nul.txt:1", "NUL"}},
  };
  // Each refused value must stop the run with exit code 1 before any frame is written; the empty
  // value must appear quoted as "", and 99999999999999999999 lies beyond any 32-bit integer.
  for (const auto& c : refused) {
    std::vector<std::string> arguments = {"render", "sweepkit", "Clock Wipe", "--frames", "2"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {"-o", out});
    auto run = runVtrhost(arguments, folder);
    EXPECT_EQ(run.exitCode, 1) << c.options.back();
    for (const std::string& part : c.message)
      EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "out"));
  }
  // A well-formed value outside the declared 1..10 still renders with exit code 0, and the warning
  // goes to stderr.
  auto passed = runVtrhost(
      {"render", "sweepkit", "Clock Wipe", "--frames", "2", "--set", "NEEDLES=-1", "-o", out}, folder);
  EXPECT_EQ(passed.exitCode, 0) << passed.err;
  EXPECT_NE(passed.err.find("warning: NEEDLES=-1 lies outside 1..10"), std::string::npos)
      << passed.err;
}

TEST(Render, RefusedFrameRemovesTheFramesOfTheRun) {
  // B is a sequence whose second picture is 8-bit, handed over as it is:
  // the wipe takes frame 0 and refuses frame 1.
  TempFolder folder;
  writeBmp(folder / "a.bmp", solid24(16, 12, rgb(9, 9, 9)));
  writeBmp(folder / "b0.bmp", solid24(16, 12, rgb(99, 99, 99)));
  // b1 to b3 are 8-bit pictures whose one used index shows the same grey as b0, so only their
  // depth differs; with --as-is the wipe gets them unconverted.
  for (int n = 1; n < 4; ++n)
    writeBmp(
        folder / ("b" + std::to_string(n) + ".bmp"),
        makeDib(16, 12, 8, [](int32_t, int32_t) { return 1u; }, {rgb(0, 0, 0), rgb(99, 99, 99)}));
  // keep exists before the run and keep/new does not, so the run must remove the folder it made
  // and leave what was already there.
  fs::create_directory(folder.path() / "keep");
  hosttest::writeFile(folder / "keep/old.txt", {'x'});
  auto run = runVtrhost({"render", "sweepkit", "Cross Wipe Out", folder / "a.bmp",
                         folder / "b%d.bmp", "--frames", "4", "--as-is", "-o",
                         folder / "keep/new/%03d.png"},
                        folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"Cross Wipe Out\" refused frame 1 of 4"), std::string::npos) << run.err;
  // Frame 0 was written before frame 1 was refused, so exactly one frame is taken back.
  EXPECT_NE(run.err.find("removed the 1 frame"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "keep/new")) << "the folder the run made is gone too";
  EXPECT_TRUE(fs::exists(folder.path() / "keep/old.txt"));
}

// An 8-bit BMP goes to the effect converted to 24 bits, so that an effect
// that takes only 24 bits (the cross fade) renders it as it renders its
// 24-bit twin; --as-is hands it over as it stands.
TEST(Render, PicturesOfOtherDepthsAreConvertedOnceUnlessAsIs) {
  const int32_t width = 20, height = 10;
  const std::vector<uint32_t> palette = {rgb(250, 20, 20), rgb(20, 250, 20), rgb(20, 20, 250)};
  // Indexes cycle 0, 1, 2 along each row and shift by two on each new row, so all three palette
  // colours appear.
  auto index = [](int32_t x, int32_t y) { return uint32_t((x + 2 * y) % 3); };
  TempFolder folder;
  writeBmp(folder / "a8.bmp", makeDib(width, height, 8, index, palette));
  // The same picture built directly in 24 bits, the twin for the byte comparison.
  writeBmp(folder / "a24.bmp", testsupport::makeDib24(width, height, [&](int32_t x, int32_t y) {
             return palette[index(x, y)];
           }));
  writeBmp(folder / "b.bmp", solid24(width, height, rgb(9, 99, 199)));
  std::vector<std::vector<std::string>> frames;
  for (const char* a : {"a8.bmp", "a24.bmp"}) {
    SCOPED_TRACE(a);
    std::string out = folder / (std::string(a) + ".out");
    auto run = runVtrhost({"render", "dimkit", "Linear cross fade", folder / a, folder / "b.bmp",
                           "--frames", "4", "-o", out + "/%d.png"},
                          folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    frames.emplace_back();
    for (int frame = 0; frame < 4; ++frame)
      frames.back().push_back(hosttest::readText(out + "/" + std::to_string(frame) + ".png"));
  }
  // The PNG files must be the same byte for byte, so the converted 8-bit picture must reach the
  // effect with exactly the twin's pixels.
  EXPECT_EQ(frames[0], frames[1]);
  auto asIs = runVtrhost({"render", "dimkit", "Linear cross fade", folder / "a8.bmp",
                          folder / "b.bmp", "--frames", "4", "--as-is", "-o",
                          folder / "as-is/%d.png"},
                         folder);
  // Handed over unconverted, the 8-bit picture is refused by the cross fade at its first frame.
  EXPECT_EQ(asIs.exitCode, 1);
  EXPECT_NE(asIs.err.find("refused frame 0"), std::string::npos) << asIs.err;
}

// Frames encoded and converted on a pool come out as one thread writes them,
// and a refusal after several frames takes back each frame the pool wrote.
TEST(Render, ThreadsChangeNoByteOfTheOutput) {
  // Odd sizes and a gradient picture A give uneven row bands and pixels that differ everywhere, so
  // a band written in the wrong place changes bytes.
  const int32_t width = 37, height = 23;
  TempFolder folder;
  writeBmp(folder / "a.bmp", testsupport::makeDib24(width, height, [](int32_t x, int32_t y) {
             return rgb(uint32_t(7 * x), uint32_t(11 * y), uint32_t(3 * x * y) & 255);
           }));
  writeBmp(folder / "b.bmp", solid24(width, height, rgb(20, 200, 90)));
  std::vector<std::string> streams, streams444;
  std::vector<std::vector<std::string>> pictures;
  // The one-thread run is the reference, and the four-thread run of each output form must match it
  // exactly.
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(threads);
    auto y4m = runVtrhost({"render", "sweepkit", "Clock Wipe", folder / "a.bmp", folder / "b.bmp",
                           "--frames", "9", "--threads", threads, "-o", "-"},
                          folder);
    ASSERT_EQ(y4m.exitCode, 0) << y4m.err;
    streams.push_back(y4m.out);
    // A Y4M frame is converted in bands of rows, one per thread.
    auto y4m444 = runVtrhost({"render", "sweepkit", "Clock Wipe", folder / "a.bmp",
                              folder / "b.bmp", "--frames", "9", "--threads", threads, "--chroma",
                              "444", "-o", "-"},
                             folder);
    ASSERT_EQ(y4m444.exitCode, 0) << y4m444.err;
    streams444.push_back(y4m444.out);
    std::string out = folder / (std::string("t") + threads);
    auto png = runVtrhost({"render", "sweepkit", "Clock Wipe", folder / "a.bmp", folder / "b.bmp",
                           "--frames", "9", "--threads", threads, "-o", out + "/%d.png"},
                          folder);
    ASSERT_EQ(png.exitCode, 0) << png.err;
    EXPECT_NE(png.out.find("wrote 9 frames"), std::string::npos) << png.out;
    pictures.emplace_back();
    for (int frame = 0; frame < 9; ++frame)
      pictures.back().push_back(hosttest::readText(out + "/" + std::to_string(frame) + ".png"));
  }
  EXPECT_EQ(streams[0], streams[1]);
  EXPECT_EQ(streams444[0], streams444[1]);
  EXPECT_EQ(pictures[0], pictures[1]);

  // b0 to b3 are 24-bit and b4 and b5 are 8-bit, so with --as-is the wipe refuses frame 4 after
  // the pool of 3 threads has written frames 0 to 3.
  for (int n = 0; n < 6; ++n)
    writeBmp(folder / ("b" + std::to_string(n) + ".bmp"),
             n < 4 ? solid24(width, height, rgb(99, 99, 99))
                   : makeDib(width, height, 8, [](int32_t, int32_t) { return 1u; },
                             {rgb(0, 0, 0), rgb(99, 99, 99)}));
  auto run = runVtrhost({"render", "sweepkit", "Cross Wipe Out", folder / "a.bmp",
                         folder / "b%d.bmp", "--frames", "6", "--threads", "3", "--as-is", "-o",
                         folder / "new/%03d.png"},
                        folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"Cross Wipe Out\" refused frame 4 of 6"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("removed the 4 frames"), std::string::npos) << run.err;
  // The new folder the run made goes with its frames.
  EXPECT_FALSE(fs::exists(folder.path() / "new"));
}

TEST(Info, ShowsFlagsNameAndSettingsOfAnEffect) {
  TempFolder folder;
  // The lower-case name still finds the effect, and the output prints the name with its own
  // capitals.
  auto run = runVtrhost({"info", "sweepkit", "diamond wipe out"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* part :
       {"index      15", "name       Diamond Wipe Out", "0x10022A01", "0x00000800  two inputs",
        "instance   Diamond Wipe Out", "settings   (none)"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
}

TEST(Info, ShowsEachSettingsDefaultRangeAndHelp) {
  TempFolder folder;
  auto run = runVtrhost({"info", "sweepkit", "Square Wipe"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The newline kept in the choice entries checks that each choice's text ends its line.
  for (const char* part : {"settings   ORIGIN=101", "default 101, range 101..105: where the rectangle",
                           "choices 101 Image center\n", "103 Top left corner\n",
                           "REVERSE=0", "default 0, range 0..1"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
}

TEST(Info, PrintsTheDegreeSignOfADecoratedNameInUtf8) {
  TempFolder folder;
  auto run = runVtrhost({"info", "sweepkit", "Push+"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The expected bytes are the UTF-8 form of the degree sign named in the test's title.
  EXPECT_NE(run.out.find("instance   Push+ (0\xC2\xB0)"), std::string::npos) << run.out;
}

TEST(Icons, WritesTheNineIconsInOrder) {
  TempFolder folder;
  auto run = runVtrhost({"icons", "sweepkit", "13", "-o", folder / "icons"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The icons as the library answers them in this process, placed by their
  // resource ids: the animated effect's counter may stand anywhere.
  host::PluginLibrary library("sweepkit");
  host::EffectUse use(library, 13);
  // Icon positions are counted from the id of the call with argument 0, so each later icon's id
  // minus this base names the file that icon was written to.
  const UINT firstId = vtrIconId(library.api().piIcon(13, 0));
  ASSERT_EQ(firstId, 1301u);
  for (int call = 0; call < 9; ++call) {
    // After the first call every call passes 5; the ids these calls return, not the call count,
    // decide which file each icon is compared with.
    HICON icon = library.api().piIcon(13, call == 0 ? 0 : 5);
    int position = int(vtrIconId(icon) - firstId);
    SCOPED_TRACE(position);
    int32_t width = 0, height = 0;
    const uint8_t* bgr = nullptr;
    ASSERT_TRUE(vtrIconPixels(icon, &width, &height, &bgr));
    hosttest::RgbPicture written =
        readPng(folder / ("icons/icon-" + std::to_string(position) + ".png"));
    ASSERT_EQ(written.width, width);
    ASSERT_EQ(written.height, height);
    // The icon's pixels come as blue, green, red bytes in rows of width, so byte 3i+2 is red; each
    // pixel must match the written PNG at the same place.
    for (int32_t i = 0; i < width * height; ++i)
      ASSERT_EQ(written.at(i % width, i / width), rgb(bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]))
          << i;
  }
}

}  // namespace
