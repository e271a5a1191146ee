// vtrhost on the crop: one picture in, the effect found by its short name,
// and its dialog driven with the mouse.
#include <gtest/gtest.h>

#include "Pictures.h"
#include "VtrhostRun.h"

namespace {

using hosttest::runVtrhost;
using hosttest::TempFolder;
namespace fs = std::filesystem;

// Packs red into the lowest byte, green into the next and blue into the third, so kBlue is 200 <<
// 16 = 0xC80000.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t kRed = rgb(200, 0, 0), kBlue = rgb(0, 0, 200), kGreen = rgb(0, 200, 0);

// 8 x 4: the left half red, the right half blue, the bottom-right quarter green.
void writeQuarters(const std::string& path) {
  // Pixels left of x = 4 are red; to the right, rows with y below 2 are blue and the rest green.
  hosttest::writeFile(path, hosttest::bmpFile(testsupport::makeDib24(8, 4, [](int32_t x, int32_t y) {
                        return x < 4 ? kRed : (y < 2 ? kBlue : kGreen);
                      })));
}

TEST(CropCommand, RendersOnePictureFoundByItsShortName) {
  TempFolder folder;
  writeQuarters(folder / "a.bmp");
  // The lower-case short name, the full title in a different case, and "5" must all pick the same
  // effect.
  for (const char* name : {"crop", "CROP (STATIC ZOOM)", "5"}) {
    SCOPED_TRACE(name);
    // Each name gets its own folder from its first character (outc, outC, out5), so one run cannot
    // satisfy another's checks; %d becomes the frame number.
    const std::string out = folder / (std::string("out") + name[0] + "/%d.png");
    // Left=50 and top=50 (a lower-case key is accepted) leave only the green part. That part must
    // fill the whole 8 x 4 output in both frames.
    auto run = runVtrhost({"render", "dimkit", name, folder / "a.bmp", "--set", "Left=50",
                           "--set", "top=50", "--frames", "2", "-o", out},
                          folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* frame : {"0.png", "1.png"}) {
      hosttest::RgbPicture picture =
          hosttest::readPng((fs::path(out).parent_path() / frame).string());
      ASSERT_EQ(picture.width, 8);
      ASSERT_EQ(picture.height, 4);
      for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(picture.at(x, y), kGreen) << x << ", " << y;
    }
  }
}

TEST(CropCommand, OnePictureIsOnlyForEffectsThatReadOne) {
  TempFolder folder;
  writeQuarters(folder / "a.bmp");
  // A transition that needs two pictures, given one, must fail with exit 1 before any output
  // folder is created.
  auto run = runVtrhost(
      {"render", "sweepkit", "Cross Wipe Out", folder / "a.bmp", "-o", folder / "out/%d.png"},
      folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"Cross Wipe Out\" needs two pictures"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(CropCommand, MarginsThatLeaveNothingAreARefusedFrame) {
  TempFolder folder;
  writeQuarters(folder / "a.bmp");
  // Left and Right of 50 each leave no width, so the effect refuses the first frame and nothing is
  // written.
  auto run = runVtrhost({"render", "dimkit", "crop", folder / "a.bmp", "--set", "Left=50", "--set",
                         "Right=50", "-o", folder / "out/%d.png"},
                        folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"Crop (Static zoom)\" refused frame 0"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(CropCommand, TheScriptedMouseDragsTheRectangle) {
  TempFolder folder;
  // Hover on the left edge, press, move 40 pixels right (a quarter of the
  // 160-pixel frame), release; then the bottom edge 30 pixels up.
  auto run = runVtrhost({"configure", "dimkit", "Crop", "--script",
                         "mouse pnCropped move 2 50; mouse pnCropped down 2 50; "
                         "mouse pnCropped move 42 50; mouse pnCropped up 42 50; "
                         "mouse pnCropped move 60 118; mouse pnCropped down 60 118; "
                         "mouse pnCropped move 60 88; mouse pnCropped up 60 88; ok",
                         "--save", folder / "crop.txt"},
                        folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // 40 of the 160-pixel width gives Left=25, and the 30-pixel drag on the bottom edge likewise
  // gives Bottom=25. --save writes the same lines without the result line.
  EXPECT_EQ(run.out, "result: OK\nLeft=25\nTop=0\nRight=0\nBottom=25\n");
  EXPECT_EQ(hosttest::readText(folder / "crop.txt"), "Left=25\nTop=0\nRight=0\nBottom=25\n");
}

}  // namespace
