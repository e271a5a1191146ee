// vtrhost luma: the map of a pure-reveal wipe holds, at every pixel, when
// the wipe's own frames turn it from A to B; anything else is refused with
// nothing written; vtrhost list marks the wipes that can be maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Pgm16.h"
#include "Pictures.h"
#include "VtrhostRun.h"

namespace {

using hosttest::runVtrhost;
using hosttest::TempFolder;
namespace fs = std::filesystem;

// The luma commands below say "40x30" in words and the flat pictures are drawn at this size, so
// the map and every rendered frame have the same pixels to compare one for one; changing one
// without the other fails the size checks.
constexpr int32_t kWidth = 40, kHeight = 30;

// A one-colour 24-bit BMP of the test size: black serves as picture A and white as picture B, so a
// frame pixel is B exactly when it reads 0xFFFFFF.
void writeFlat(const std::string& path, uint32_t color) {
  hosttest::writeFile(path, hosttest::bmpFile(testsupport::makeDib24(
                                kWidth, kHeight, [&](int32_t, int32_t) { return color; })));
}

// A run of 17 frames, black to white, steps by 1/16: frame j shows B at a
// pixel exactly when a compositor at progress j/16 (floor(j/16 * 65536) =
// 4096 j against the level) shows B there.
TEST(LumaCommand, MapTurnsEachPixelWhenTheWipeDoes) {
  TempFolder folder;
  writeFlat(folder / "black.bmp", 0x000000);
  writeFlat(folder / "white.bmp", 0xFFFFFF);
  struct Case {
    const char* effect;
    std::vector<std::string> settings;
  };
  const Case cases[] = {{"Clock Wipe", {}},
                        {"Diamond Wipe In", {}},
                        {"Curtain Wipe", {}},
                        {"Clock Wipe", {"--set", "NEEDLES=3"}}};
  for (const Case& c : cases) {
    // The label adds the setting's value, so the two Clock Wipe cases read apart, for example
    // "Clock Wipe NEEDLES=3".
    SCOPED_TRACE(c.effect + (c.settings.empty() ? "" : " " + c.settings[1]));
    std::vector<std::string> luma = {"luma",  "sweepkit", c.effect,          "--size",
                                     "40x30", "-o",       folder / "map.pgm"};
    // The same settings go to luma here and to render below, so the map and the run describe one
    // wipe.
    luma.insert(luma.end(), c.settings.begin(), c.settings.end());
    const auto made = runVtrhost(luma, folder);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const hosttest::Pgm16 map = hosttest::readPgm16(folder / "map.pgm");
    ASSERT_EQ(map.width, kWidth);
    ASSERT_EQ(map.height, kHeight);

    // 17 frames are written as 00.png to 16.png, the names the loop below builds with the same
    // %02d pattern.
    std::vector<std::string> render = {
        "render",   "sweepkit", c.effect, folder / "black.bmp",   folder / "white.bmp",
        "--frames", "17",       "-o",     folder / "run/%02d.png"};
    render.insert(render.end(), c.settings.begin(), c.settings.end());
    const auto rendered = runVtrhost(render, folder);
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    int32_t mixedFrames = 0;
    for (int32_t j = 0; j <= 16; ++j) {
      char name[16];
      std::snprintf(name, sizeof name, "run/%02d.png", j);
      const hosttest::RgbPicture frame = hosttest::readPng(folder / name);
      int32_t differences = 0, shownB = 0;
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
          // Any colour other than pure white, such as a blended edge, counts as A, so a wipe that
          // mixes pixels disagrees with the map wherever the map says B.
          const bool isB = frame.at(x, y) == 0xFFFFFF;
          shownB += isB;
          // Frame j must show B exactly where the level is at most 4096 j. A level of 10000 shows
          // A at j = 2 (bound 8192) and B from j = 3 (bound 12288); at j = 16 the bound 65536
          // exceeds every 16-bit level, so the whole frame must be B.
          differences += isB != (map.at(x, y) <= 4096 * j);
        }
      EXPECT_EQ(differences, 0) << "frame " << j;
      mixedFrames += shownB > 0 && shownB < kWidth * kHeight;
    }
    // A map and run that turn every pixel on the same frame would agree trivially; most frames
    // must show both pictures so that the levels between the ends are really checked.
    EXPECT_GE(mixedFrames, 8) << "the run shows A and B together on most frames";
  }
}

TEST(LumaCommand, RefusesWhatIsNoPureRevealAndWritesNothing) {
  TempFolder folder;
  struct Case {
    const char* library;
    const char* effect;
    const char* why;
  };
  const Case cases[] = {
      {"sweepkit", "Push+", "it moves pictures"},
      {"sweepkit", "Falling Bands Push", "it moves pictures"},
      {"dimkit", "Linear cross fade", "it mixes or paints colours"},
      {"dimkit", "Crop", "it is not a transition between two pictures"},
  };
  // Each refused effect is tried against a new name and against this existing file: a refused luma
  // may neither create the one nor change the other.
  hosttest::writeFile(folder / "kept.pgm", {'o', 'l', 'd'});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    for (const char* out : {"new.pgm", "kept.pgm"}) {
      const auto run =
          runVtrhost({"luma", c.library, c.effect, "--size", "40x30", "-o", folder / out}, folder);
      EXPECT_NE(run.exitCode, 0);
      EXPECT_NE(run.err.find("cannot be a luma map: " + std::string(c.why)), std::string::npos)
          << run.err;
      // Exactly one newline, so the refusal is the whole of stderr.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(fs::exists(folder / "new.pgm"));
    EXPECT_EQ(hosttest::readText(folder / "kept.pgm"), "old");
  }
  // A wipe that can be a map still fails when the output name does not end in .pgm.
  const auto png = runVtrhost({"luma", "sweepkit", "Clock Wipe", "-o", folder / "map.png"}, folder);
  EXPECT_NE(png.exitCode, 0);
  EXPECT_NE(png.err.find("must end in .pgm"), std::string::npos) << png.err;
}

TEST(LumaCommand, ListMarksTheWipesThatCanBeMaps) {
  TempFolder folder;
  const auto run = runVtrhost({"list", "sweepkit"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::map<std::string, bool> marked;
  for (std::string line; std::getline(lines, line);)
    for (const char* name : {"Push+", "Clock Wipe", "Diamond Wipe In", "Slide In"})
      if (line.find(std::string(" ") + name + " ") != std::string::npos)
        marked[name] = line.ends_with("  luma");
  EXPECT_EQ(
      marked,
      (std::map<std::string, bool>{
          {"Push+", false}, {"Clock Wipe", true}, {"Diamond Wipe In", true}, {"Slide In", false}}));
}

}  // namespace
