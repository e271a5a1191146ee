// vtrhost configure --snapshot and --snapshot-each: pictures of dialogs
// held against reference pictures in tests/host/reference/.
//
// Outside text the pictures must match exactly.  Where text lies (found by
// painting the same run with every text drawn as a marked box) a small
// difference is allowed, as another FreeType may rasterise glyphs a little
// differently.
//
// To make the references anew after a deliberate change of the look, run
//   VTR_UPDATE_REFERENCES=1 build/tests/host_tests --gtest_filter='Snapshot*'
// which writes the pictures of this build into tests/host/reference/, and
// look at them before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "DialogPicture.h"
#include "DialogRun.h"
#include "Effects.h"
#include "VtrhostRun.h"

namespace {

using hosttest::runVtrhost;
using hosttest::TempFolder;
namespace fs = std::filesystem;

constexpr uint32_t kMarker = 0xFF00FF;  // no control is painted magenta

struct SnapshotCase {
  const char* reference;
  const char* library;
  const char* effect;
  std::vector<std::string> settings;
  const char* script;
  int picture;  // -1: the --snapshot picture; n: picture n of --snapshot-each
};

// The pictures an in-process run paints (each action's, then the last
// before the close), with every text drawn as a box of kMarker.
std::vector<host::WindowPicture> textBoxesOf(const SnapshotCase& c) {
  std::vector<host::WindowPicture> pictures;
  host::PluginLibrary library(c.library);
  uint32_t index = host::findEffect(library, c.effect);
  host::ScriptDriver script(c.script);
  host::EffectUse use(library, index);
  host::Instance instance(library, index, PI_PICTURE);
  for (const std::string& line : c.settings) instance.set(line);
  host::HostWindow window;
  vtrTextBoxes(1, kMarker);
  {
    host::PaintingDriver painter(
        [&pictures](const host::WindowPicture& p) { pictures.push_back(p); });
    library.api().piLocalDlg(index, instance.handle(), window.get());
    pictures.push_back(painter.last());
  }
  vtrTextBoxes(0, 0);
  vtrProcessMessages();
  return pictures;
}

struct Comparison {
  int64_t differentOutsideText = 0;
  int64_t textPixels = 0;
  double meanTextDifference = 0;  // per channel, over the text pixels
};

Comparison compare(const hosttest::RgbPicture& actual, const hosttest::RgbPicture& reference,
                   const host::WindowPicture& boxes) {
  const int32_t w = actual.width, h = actual.height;
  // Text cells, grown by two pixels for glyphs that reach past their cell.
  std::vector<bool> text(size_t(w) * size_t(h), false);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (boxes.pixels[size_t(y) * size_t(w) + size_t(x)] == kMarker)
        for (int32_t dy = -2; dy <= 2; ++dy)
          for (int32_t dx = -2; dx <= 2; ++dx)
            if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
              text[size_t(y + dy) * size_t(w) + size_t(x + dx)] = true;
  Comparison result;
  int64_t textDifference = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int32_t difference = 0;
    for (int channel = 0; channel < 3; ++channel)
      difference += std::abs(int32_t(actual.rgb[3 * i + channel]) -
                             int32_t(reference.rgb[3 * i + channel]));
    if (text[i]) {
      ++result.textPixels;
      textDifference += difference;
    } else if (difference != 0) {
      ++result.differentOutsideText;
    }
  }
  if (result.textPixels)
    result.meanTextDifference = double(textDifference) / double(3 * result.textPixels);
  return result;
}

TEST(Snapshot, DialogsLookAsTheirReferences) {
  const SnapshotCase cases[] = {
      // Group boxes, the eight-way selector, edits with the caret.
      {"chessboard.png", "sweepkit", "Chessboard+", {}, "type Edit1 12; focus Edit2", -1},
      // The navy frame and the blue rectangle of the margins 10, 20, 30, 40.
      {"crop.png", "dimkit", "crop", {"Left=10", "Top=20", "Right=30", "Bottom=40"}, "", -1},
      // A drop-down list with the focus, radio buttons, a bevel.
      {"circle.png", "sweepkit", "Circle Wipe", {}, "click rbWipeOut; focus cbCenter", -1},
      // The message box of a failed number check, over the dialog.
      {"input-error.png", "sweepkit", "Chessboard+", {}, "type Edit1 1; focus Edit2", 1},
  };
  const char* update = std::getenv("VTR_UPDATE_REFERENCES");
  for (const SnapshotCase& c : cases) {
    SCOPED_TRACE(c.reference);
    TempFolder folder;
    // The settings go in through a settings file, as a host stores them.
    std::string settings;
    for (const std::string& line : c.settings) settings += line + "\n";
    std::ofstream(folder / "settings.txt") << settings;
    std::vector<std::string> arguments = {"configure", c.library,  c.effect,
                                          "--script",  c.script,   "--settings",
                                          folder / "settings.txt"};
    std::string picturePath;
    if (c.picture < 0) {
      picturePath = folder / "snapshot.png";
      arguments.insert(arguments.end(), {"--snapshot", picturePath});
    } else {
      arguments.insert(arguments.end(), {"--snapshot-each", folder / "each"});
      char name[16];
      std::snprintf(name, sizeof name, "%03d.png", c.picture);
      picturePath = (fs::path(folder / "each") / name).string();
    }
    auto run = runVtrhost(arguments, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    hosttest::RgbPicture actual = hosttest::readPng(picturePath);

    fs::path reference = fs::path(VTR_SOURCE_DIR) / "tests/host/reference" / c.reference;
    if (update && *update) {
      fs::create_directories(reference.parent_path());
      fs::copy_file(picturePath, reference, fs::copy_options::overwrite_existing);
      continue;
    }
    hosttest::RgbPicture expected = hosttest::readPng(reference.string());
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    std::vector<host::WindowPicture> boxes = textBoxesOf(c);
    const host::WindowPicture& box = c.picture < 0 ? boxes.back() : boxes.at(size_t(c.picture));
    ASSERT_EQ(box.width, actual.width);
    ASSERT_EQ(box.height, actual.height);
    Comparison result = compare(actual, expected, box);
    EXPECT_EQ(result.differentOutsideText, 0);
    EXPECT_GT(result.textPixels, 0);
    EXPECT_LE(result.meanTextDifference, 12.0);
  }
  if (update && *update) GTEST_SKIP() << "references written to tests/host/reference/";
}

TEST(Snapshot, EachActionGetsAPictureAndAMessageBoxOneOfItsOwn) {
  TempFolder folder;
  auto run = runVtrhost({"configure", "sweepkit", "Chessboard+", "--script",
                         "type Edit1 1; focus Edit2; type Edit1 5; ok", "--snapshot-each",
                         folder / "each", "--snapshot", folder / "last.png"},
                        folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Four actions, and the box the first focus move showed (before the
  // picture of that move): five pictures.
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder / "each"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"000.png", "001.png", "002.png", "003.png", "004.png"}));
  auto dialog = hosttest::readPng(folder / "each/000.png");
  auto box = hosttest::readPng(folder / "each/001.png");
  EXPECT_GT(box.width, dialog.width);  // the box is wider than the dialog
  // --snapshot shows the dialog before the OK that closed it: as the last
  // action before the OK left it.
  auto last = hosttest::readPng(folder / "last.png");
  auto beforeOk = hosttest::readPng(folder / "each/003.png");
  EXPECT_EQ(last.rgb, beforeOk.rgb);
  EXPECT_NE(last.rgb, hosttest::readPng(folder / "each/004.png").rgb);  // the OK focuses its button
}

TEST(Snapshot, NoPictureIsLeftWhenAnyCannotBeWritten) {
  TempFolder folder;
  fs::create_directory(folder / "taken");
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      // A folder where the picture should go.
      {{"--snapshot", folder / "taken", "--snapshot-each", folder / "each", "--script",
        "focus Edit2"},
       "taken"},
      // The effect shows no dialog.
      {{"--snapshot", folder / "never.png"}, "shows no dialog"},
  };
  const char* effects[] = {"Chessboard+", "Cross Wipe In"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> arguments = {"configure", "sweepkit", effects[i]};
    arguments.insert(arguments.end(), cases[i].arguments.begin(), cases[i].arguments.end());
    auto run = runVtrhost(arguments, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(cases[i].error), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(folder / "each/000.png"));
  EXPECT_FALSE(fs::exists(folder / "never.png"));
}

TEST(Snapshot, DialogPictureGivesTheFormAfterTheScript) {
  host::PluginLibrary library("sweepkit");
  uint32_t index = host::findEffect(library, "Chessboard+");
  uint32_t noDialog = host::findEffect(library, "Cross Wipe In");
  host::EffectUse use(library, index), useNoDialog(library, noDialog);
  host::RgbPicture untouched, typed, none;
  std::string error;
  ASSERT_TRUE(host::dialogPicture(library, index, {"WIDTH=7"}, "", untouched, error)) << error;
  ASSERT_TRUE(host::dialogPicture(library, index, {"WIDTH=7"}, "type Edit1 12; ok", typed, error))
      << error;
  EXPECT_EQ(untouched.width, 243 + 2 * VTR_DIALOG_FRAME);  // the form's client width
  EXPECT_EQ(untouched.height, 230 + 2 * VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT);
  EXPECT_NE(untouched.rgb, typed.rgb);
  EXPECT_FALSE(host::dialogPicture(library, index, {}, "click Nothing", none, error));
  EXPECT_NE(error.find("Nothing"), std::string::npos) << error;
  EXPECT_FALSE(host::dialogPicture(library, noDialog, {}, "", none, error));
  EXPECT_NE(error.find("shows no dialog"), std::string::npos) << error;
}

}  // namespace
