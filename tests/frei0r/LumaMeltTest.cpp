// melt's luma transition (no softness) with a map written by vtrhost luma
// shows our wipe: its frame j of N, at progress j / N, equals vtrhost
// render's frame of the same progress wherever the map's 4096 steps hold
// that progress.  A is black and B white, so a pixel's colour tells which
// picture it shows whatever melt's YUV round trip does to the colours.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Images.h"
#include "Pictures.h"
#include "Programs.h"
#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using frei0rtest::findProgram;
using frei0rtest::run;
using hosttest::TempFolder;

// melt misbehaves on very small frames; 64 x 48 it renders as asked.
constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;
constexpr int32_t kSteps = 4096;  // of vtrhost luma's maps

void writeProfile(const std::string& path) {
  std::ofstream out(path);
  out << "description=test pictures\nframe_rate_num=25\nframe_rate_den=1\nwidth=" << kWidth
      << "\nheight=" << kHeight
      << "\nprogressive=1\nsample_aspect_num=1\nsample_aspect_den=1\n"
         "display_aspect_num=4\ndisplay_aspect_den=3\ncolorspace=601\n";
}

void writeFlat(const std::string& path, uint32_t color) {
  const std::vector<unsigned char> dib =
      testsupport::makeDib24(kWidth, kHeight, [&](int32_t, int32_t) { return color; });
  host::writePng(path, dib.data());
}

std::string frameName(const std::string& folder, int32_t k) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d.png", k);
  return folder + text;
}

// Which pixels show B (white), row by row.
std::vector<bool> shownB(const hosttest::RgbPicture& picture) {
  std::vector<bool> mask;
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x) mask.push_back((picture.at(x, y) & 0xFF) > 128);
  return mask;
}

TEST(LumaMelt, TheMapReproducesOurFramesWhereTheTimingsMeet) {
#ifdef VTR_PLUGINS_SANITIZED
  // melt scans the plug-in folder as it starts, and ours need the sanitizers' runtime.
  GTEST_SKIP() << "the plug-ins of this build need the sanitizers' runtime, which melt lacks";
#endif
  const std::string melt = findProgram("melt");
  if (melt.empty()) GTEST_SKIP() << "melt is not installed (scripts/setup.sh installs it)";
  TempFolder folder;
  writeProfile(folder / "profile");
  writeFlat(folder / "a.png", 0x000000);
  writeFlat(folder / "b.png", 0xFFFFFF);
  struct Case {
    const char* effect;
    int32_t meltFrames;  // N; of these, frame j meets ours where 4096 j / N is whole
  };
  const Case cases[] = {{"Clock Wipe", 16}, {"Diamond Wipe In", 12}, {"Curtain Wipe", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    const int32_t n = c.meltFrames;
    const std::string map = folder / "map.pgm";
    const auto made =
        hosttest::runVtrhost({"luma", "sweepkit", c.effect, "--size", "64x48", "-o", map}, folder);
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const std::string meltOut = folder / (std::string(c.effect) + "-melt/");
    const std::string hostOut = folder / (std::string(c.effect) + "-vtrhost/");
    fs::create_directories(meltOut);
    const std::string last = std::to_string(n - 1), log = folder / "melt.log";
    ASSERT_EQ(run({melt,
                   "-profile",
                   folder / "profile",
                   "pixbuf:" + (folder / "a.png"),
                   "out=" + last,
                   "-track",
                   "pixbuf:" + (folder / "b.png"),
                   "out=" + last,
                   "-transition",
                   "luma",
                   "resource=" + map,
                   "softness=0",
                   "in=0",
                   "out=" + last,
                   "a_track=0",
                   "b_track=1",
                   "-consumer",
                   "avformat:" + meltOut + "%03d.png",
                   "vcodec=png",
                   "start_number=0"},
                  log),
              0)
        << hosttest::readText(log);
    // Our run of N + 1 frames has frame j at j / N too.
    const auto rendered =
        hosttest::runVtrhost({"render", "sweepkit", c.effect, folder / "a.png", folder / "b.png",
                              "--frames", std::to_string(n + 1), "-o", hostOut + "%03d.png"},
                             folder);
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;

    int32_t compared = 0;
    for (int32_t j = 0; j < n; ++j) {
      if (int64_t(kSteps) * j % n != 0) continue;
      ASSERT_TRUE(fs::exists(frameName(meltOut, j))) << j << "\n" << hosttest::readText(log);
      const std::vector<bool> got = shownB(hosttest::readPng(frameName(meltOut, j)));
      const std::vector<bool> expected = shownB(hosttest::readPng(frameName(hostOut, j)));
      ASSERT_EQ(got.size(), expected.size());
      int32_t differences = 0;
      for (size_t i = 0; i < got.size(); ++i) differences += got[i] != expected[i];
      EXPECT_EQ(differences, 0) << "frame " << j << " of " << n;
      ++compared;
    }
    EXPECT_GE(compared, 4);
  }
}

}  // namespace
