// GStreamer's frei0r elements render through our plug-ins: two videotestsrc
// pictures into a transition of ours at a set position, raw RGBA frames
// out.  Each equals vtrhost render's frame at that progress, configured
// through the element's properties or through its settings string alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frei0rHost.h"
#include "Images.h"
#include "Pictures.h"
#include "Programs.h"
#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using frei0rtest::findProgram;
using frei0rtest::run;
using hosttest::TempFolder;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

std::string caps() {
  return "video/x-raw,format=RGBA,width=" + std::to_string(kWidth) +
         ",height=" + std::to_string(kHeight) + ",framerate=25/1";
}

// One RGBA frame of a videotestsrc pattern, written as a PNG for vtrhost.
void testPicture(const std::string& gst, const std::string& pattern, const fs::path& png,
                 const TempFolder& folder) {
  const std::string raw = folder / (pattern + ".rgba"), log = folder / "gst.log";
  ASSERT_EQ(run({gst, "-q", "videotestsrc", "pattern=" + pattern, "num-buffers=1", "!", caps(), "!",
                 "filesink", "location=" + raw},
                log),
            0)
      << hosttest::readText(log);
  const std::string bytes = hosttest::readText(raw);
  ASSERT_EQ(bytes.size(), size_t(kWidth) * kHeight * 4);
  const std::vector<unsigned char> dib =
      testsupport::makeDib24(kWidth, kHeight, [&](int32_t x, int32_t y) {
        const auto* p =
            reinterpret_cast<const unsigned char*>(bytes.data()) + (size_t(y) * kWidth + x) * 4;
        return DibLib::colorValue(p[0], p[1], p[2]);
      });
  host::writePng(png, dib.data());
}

TEST(Frei0rGstreamer, MixerFramesEqualVtrhostAtTheirProgress) {
#ifdef VTR_PLUGINS_SANITIZED
  GTEST_SKIP() << "the plug-ins of this build need the sanitizers' runtime, which GStreamer lacks";
#endif
  const std::string gst = findProgram("gst-launch-1.0");
  if (gst.empty()) GTEST_SKIP() << "gst-launch-1.0 is not installed (scripts/setup.sh installs it)";
  TempFolder folder;
  // A registry of its own, so that the scan sees our FREI0R_PATH.
  setenv("GST_REGISTRY", (folder / "registry.bin").c_str(), 1);
  testPicture(gst, "smpte", folder / "a.png", folder);
  testPicture(gst, "circular", folder / "b.png", folder);
  if (HasFatalFailure()) return;

  struct Case {
    const char* what;
    std::vector<std::string> properties;
    std::vector<std::string> vtrhostSettings;
    int32_t frame;  // of a run of 5: progress frame / 4
  };
  const Case cases[] = {
      {"defaults at the middle", {"position=0.5"}, {}, 2},
      {"typed properties",
       {"position=0.25", "needles=0.5", "reverse=true"},
       {"NEEDLES=5", "REVERSE=1"},
       1},
      // The element sets every property to its default when it builds the
      // instance; the string still decides.
      {"the settings string alone",
       {"position=0.75", "settings=NEEDLES=5;REVERSE=1"},
       {"NEEDLES=5", "REVERSE=1"},
       3},
      // A line break inside the value needs quotes gst-launch-1.0 sees.
      {"a typed property over the string",
       {"position=0.75", "settings=\"NEEDLES=5\nREVERSE=1\"", "needles=0.7"},
       {"NEEDLES=7", "REVERSE=1"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = folder / "out.rgba", log = folder / "gst.log";
    std::vector<std::string> command = {gst, "-q", "frei0r-mixer-clock-wipe", "name=mix"};
    command.insert(command.end(), c.properties.begin(), c.properties.end());
    command.insert(command.end(),
                   {"!", "filesink", "location=" + out, "videotestsrc", "pattern=smpte",
                    "num-buffers=1", "!", caps(), "!", "mix.sink_0", "videotestsrc",
                    "pattern=circular", "num-buffers=1", "!", caps(), "!", "mix.sink_1"});
    ASSERT_EQ(run(command, log), 0) << hosttest::readText(log);
    const std::string got = hosttest::readText(out);
    ASSERT_EQ(got.size(), size_t(kWidth) * kHeight * 4) << hosttest::readText(log);

    std::vector<std::string> render = {
        "render",   "sweepkit", "Clock Wipe", folder / "a.png",  folder / "b.png",
        "--frames", "5",        "-o",         folder / "v%d.png"};
    for (const std::string& s : c.vtrhostSettings) render.insert(render.end(), {"--set", s});
    const hosttest::RunResult host = hosttest::runVtrhost(render, folder);
    ASSERT_EQ(host.exitCode, 0) << host.err;
    const hosttest::RgbPicture expected =
        hosttest::readPng(folder / ("v" + std::to_string(c.frame) + ".png"));
    const hosttest::RgbPicture a = hosttest::readPng(folder / "a.png");
    EXPECT_NE(expected.rgb, a.rgb);
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < got.size(); i += 4)
      rgb.insert(rgb.end(), {uint8_t(got[i]), uint8_t(got[i + 1]), uint8_t(got[i + 2])});
    EXPECT_TRUE(rgb == expected.rgb);
  }
}

}  // namespace
