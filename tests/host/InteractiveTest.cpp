// vtrhost configure --interactive: the dialog in a real window on a virtual
// X display (xvfb-run), clicked and typed into with xdotool, photographed
// with xwd before the closing key and held against the --snapshot picture
// of the same actions as a script.  Skipped only where xvfb-run, xdotool or
// xwd is missing (the set-up script installs them).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "VtrhostRun.h"
#include "vtrsys.h"

namespace {

using hosttest::Process;
using hosttest::runVtrhost;
using hosttest::TempFolder;
using hosttest::VirtualDisplay;
using hosttest::vtrhostPath;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An xwd window dump: 32-bit pixels under the red, green and blue masks.
hosttest::RgbPicture readXwd(const std::string& path) {
  std::string bytes = hosttest::readText(path);
  auto card = [&](size_t field) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * field;
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  hosttest::RgbPicture picture;
  if (bytes.size() < 100) return picture;
  uint32_t headerSize = card(0), width = card(4), height = card(5), byteOrder = card(7),
           bitsPerPixel = card(11), bytesPerLine = card(12), redMask = card(14),
           greenMask = card(15), blueMask = card(16), colours = card(19);
  size_t data = headerSize + 12 * size_t(colours);
  if (bitsPerPixel != 32 || bytes.size() < data + size_t(bytesPerLine) * height) return picture;
  auto channel = [](uint32_t value, uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return uint8_t((value >> shift) & 0xFF);
  };
  picture.width = int32_t(width);
  picture.height = int32_t(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p =
          reinterpret_cast<const unsigned char*>(bytes.data()) + data + y * bytesPerLine + 4 * x;
      uint32_t v = byteOrder == 0 ? uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24
                                  : uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      picture.rgb.insert(picture.rgb.end(),
                         {channel(v, redMask), channel(v, greenMask), channel(v, blueMask)});
    }
  return picture;
}

TEST(Interactive, TheUserConfiguresTheDialogInAWindow) {
  for (const char* tool : {"xvfb-run", "xdotool", "xwd"})
    if (!hosttest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  TempFolder folder;

  // The same actions as a script: the left arrow of the direction selector
  // pressed and released, the rows edit clicked, emptied and typed into.
  const std::string script =
      "mouse Direction4Button1 down 10 48; mouse Direction4Button1 up 10 48; click Edit2; "
      "key Edit2 backspace; key Edit2 backspace; key Edit2 1; key Edit2 2";
  auto scripted = runVtrhost({"configure", "sweepkit", "Chessboard+", "--script", script,
                              "--snapshot", folder / "scripted.png"},
                             folder);
  ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
  hosttest::RgbPicture expected = hosttest::readPng(folder / "scripted.png");
  // And the dialog as it first shows.
  auto opened = runVtrhost(
      {"configure", "sweepkit", "Chessboard+", "--snapshot", folder / "opened.png"}, folder);
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  hosttest::RgbPicture first = hosttest::readPng(folder / "opened.png");

  VirtualDisplay display(folder);
  ASSERT_TRUE(display.started()) << display.failure();
  const std::vector<std::string>& environment = display.environment();

  Process host({vtrhostPath(), "configure", "sweepkit", "Chessboard+", "--interactive"},
               environment, folder / "host.out", folder / "host.err");
  auto tool = [&](std::vector<std::string> words) {
    Process p(std::move(words), environment, folder / "tool.out", folder / "tool.err");
    EXPECT_EQ(p.wait(20s), 0) << hosttest::readText(folder / "tool.err");
    return hosttest::readText(folder / "tool.out");
  };
  std::string window =
      tool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Chessboard\\+$"});
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty()) << hosttest::readText(folder / "host.err");
  // The window shows a picture once the program has caught up with the
  // events sent before.
  auto waitFor = [&](const hosttest::RgbPicture& picture) {
    hosttest::RgbPicture shot;
    for (int i = 0; i < 200 && shot.rgb != picture.rgb; ++i) {
      std::this_thread::sleep_for(100ms);
      tool({"xwd", "-id", window, "-out", folder / "shot.xwd"});
      shot = readXwd(folder / "shot.xwd");
    }
    EXPECT_EQ(shot.width, picture.width);
    EXPECT_EQ(shot.height, picture.height);
    return shot.rgb == picture.rgb;
  };
  ASSERT_TRUE(waitFor(first)) << "the window never showed the dialog as it opens";

  // Window coordinates: the client area starts below the caption, inside
  // the frame; the selector lies at (30, 28) of it, the rows edit at (96, 186).
  const int32_t left = VTR_DIALOG_FRAME, top = VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT;
  tool({"xdotool", "mousemove", "--window", window, std::to_string(left + 30 + 10),
        std::to_string(top + 28 + 48), "click", "1"});
  tool({"xdotool", "mousemove", "--window", window, std::to_string(left + 96 + 20),
        std::to_string(top + 186 + 10), "click", "1"});
  tool({"xdotool", "windowfocus", "--sync", window});
  tool({"xdotool", "key", "BackSpace", "BackSpace"});
  tool({"xdotool", "type", "12"});

  // The window shows what the script's snapshot shows.
  EXPECT_TRUE(waitFor(expected)) << "the window differs from the snapshot";

  tool({"xdotool", "key", "Return"});  // OK
  EXPECT_EQ(host.wait(20s), 0) << hosttest::readText(folder / "host.err");
  EXPECT_EQ(hosttest::readText(folder / "host.out"),
            "result: OK\nDEGREE=180\nWIDTH=10\nHEIGHT=12\n");
}

TEST(Interactive, WithoutADisplayNothingHappens) {
  TempFolder folder;
  Process host({vtrhostPath(), "configure", "sweepkit", "Chessboard+", "--interactive", "--save",
                folder / "saved.txt"},
               {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, folder / "out",
               folder / "err");
  EXPECT_EQ(host.wait(20s), 1);
  EXPECT_EQ(hosttest::readText(folder / "out"), "");
  std::string err = hosttest::readText(folder / "err");
  EXPECT_NE(err.find("--interactive: no display"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(fs::exists(folder / "saved.txt"));
}

}  // namespace
