// melt, the command-line video editor, renders through our frei0r plug-ins:
// two PNG pictures in, a transition or filter of ours with a setting
// changed, a PNG image sequence out.  Every frame equals vtrhost render's
// frame of the same pictures and settings, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Frei0rHost.h"
#include "Images.h"
#include "Pictures.h"
#include "Programs.h"
#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using hosttest::TempFolder;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;
constexpr int32_t kFrames = 10;

using frei0rtest::findProgram;
using frei0rtest::run;

// Square pixels at the pictures' size, so that nothing is scaled.
void writeProfile(const std::string& path) {
  std::ofstream out(path);
  out << "description=test pictures\nframe_rate_num=25\nframe_rate_den=1\nwidth=" << kWidth
      << "\nheight=" << kHeight
      << "\nprogressive=1\nsample_aspect_num=1\nsample_aspect_den=1\n"
         "display_aspect_num=4\ndisplay_aspect_den=3\ncolorspace=601\n";
}

void writePicture(const std::string& path, uint32_t seed) {
  const std::vector<unsigned char> dib =
      testsupport::makeDib24(kWidth, kHeight, [&](int32_t x, int32_t y) {
        return DibLib::colorValue(x * 4 + seed * 90, y * 5 + seed * 31, (x ^ y) * 3 + seed * 7);
      });
  host::writePng(path, dib.data());
}

struct Case {
  const char* what;
  const char* library;
  const char* effect;   // as vtrhost names it
  const char* service;  // as melt names it
  bool transition;      // else a filter on picture A
  std::vector<std::string> meltSettings;
  std::vector<std::string> vtrhostSettings;
};

TEST(Frei0rMelt, RendersEveryFrameAsVtrhostDoes) {
#ifdef VTR_PLUGINS_SANITIZED
  GTEST_SKIP() << "the plug-ins of this build need the sanitizers' runtime, which melt lacks";
#endif
  const std::string melt = findProgram("melt");
  if (melt.empty()) GTEST_SKIP() << "melt is not installed (scripts/setup.sh installs it)";
  TempFolder folder;
  writeProfile(folder / "profile");
  writePicture(folder / "a.png", 1);
  writePicture(folder / "b.png", 2);
  const std::string last = std::to_string(kFrames - 1);

  // melt reads a string parameter holding "=" as keyframes: "0=" makes the
  // whole text the value at the first frame.  FRAMES= asks for the frames of
  // a run of that many, as vtrhost renders them.
  const std::string frames = "settings=0=FRAMES=" + std::to_string(kFrames);
  // clang-format off
  const Case cases[] = {
      // 0.5 stands for 5 of NEEDLES' 0 to 10.
      {"a transition with a typed parameter", "sweepkit", "Clock Wipe",
       "frei0r.sweepkit_clock_wipe", true, {"needles=0.5", frames}, {"NEEDLES=5"}},
      {"a transition with the settings string", "sweepkit", "Windshield Wipe",
       "frei0r.sweepkit_windshield_wipe", true, {frames + "\nREVERSE=1\nORIGIN=103"},
       {"REVERSE=1", "ORIGIN=103"}},
      // Without FRAMES position is the wipe's progress, which at k / 9 is
      // that of frame k of 10.
      {"a wipe by its progress", "sweepkit", "Clock Wipe", "frei0r.sweepkit_clock_wipe", true,
       {"needles=0.5"}, {"NEEDLES=5"}},
      {"a cross fade", "dimkit", "Linear cross fade", "frei0r.dimkit_linear_cross_fade", true,
       {frames}, {}},
      {"a filter", "dimkit", "Linear fade in", "frei0r.dimkit_linear_fade_in", false, {frames},
       {}},
      // 0.5 of 0 to 94 is 47; 0.25 of 0 to 92 is 23.
      {"a configured filter", "dimkit", "Crop (Static zoom)", "frei0r.dimkit_crop_static_zoom",
       false, {"left=0.5", "bottom=0.25"}, {"Left=47", "Bottom=23"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string meltOut = folder / (std::string(c.service) + "/"),
                      hostOut = folder / (std::string(c.service) + "-vtrhost/");
    fs::create_directories(meltOut);
    std::vector<std::string> command = {melt, "-profile", folder / "profile",
                                        "pixbuf:" + (folder / "a.png"), "out=" + last};
    if (c.transition) {
      command.insert(command.end(),
                     {"-track", "pixbuf:" + (folder / "b.png"), "out=" + last, "-transition",
                      c.service, "in=0", "out=" + last, "a_track=0", "b_track=1"});
    } else {
      command.insert(command.end(), {"-filter", c.service});
    }
    command.insert(command.end(), {"position=0=0;-1=1"});
    command.insert(command.end(), c.meltSettings.begin(), c.meltSettings.end());
    command.insert(command.end(), {"-consumer", "avformat:" + meltOut + "%03d.png", "vcodec=png",
                                   "start_number=0"});
    const std::string log = folder / "melt.log";
    ASSERT_EQ(run(command, log), 0) << hosttest::readText(log);

    std::vector<std::string> render = {"render",
                                       c.library,
                                       c.effect,
                                       folder / "a.png",
                                       folder / "b.png",
                                       "--frames",
                                       std::to_string(kFrames),
                                       "-o",
                                       hostOut + "%03d.png"};
    for (const std::string& s : c.vtrhostSettings) render.insert(render.end(), {"--set", s});
    const hosttest::RunResult host = hosttest::runVtrhost(render, folder);
    ASSERT_EQ(host.exitCode, 0) << host.err;

    // The frames differ from picture A (along the run, or all of them for
    // the crop), and melt's equal ours one by one.
    const auto name = [](int32_t k) {
      char text[16];
      std::snprintf(text, sizeof text, "%03d.png", k);
      return std::string(text);
    };
    EXPECT_NE(hosttest::readPng(folder / "a.png").rgb,
              hosttest::readPng(hostOut + name(kFrames / 2)).rgb);
    for (int32_t k = 0; k < kFrames; ++k) {
      ASSERT_TRUE(fs::exists(meltOut + name(k))) << name(k) << "\n" << hosttest::readText(log);
      const hosttest::RgbPicture got = hosttest::readPng(meltOut + name(k));
      const hosttest::RgbPicture expected = hosttest::readPng(hostOut + name(k));
      EXPECT_EQ(got.width, kWidth);
      EXPECT_EQ(got.height, kHeight);
      EXPECT_TRUE(got.rgb == expected.rgb) << "frame " << k;
    }
    EXPECT_FALSE(fs::exists(meltOut + name(kFrames))) << "melt rendered more frames than asked";
  }
}

}  // namespace
