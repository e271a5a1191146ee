// The dialogs of Multiple rectangle Wipe (direction and grid size) and
// Square Wipe (anchor and wipe in/out).
#include <gtest/gtest.h>

#include <array>

#include "DialogRun.h"
#include "shapes/SquareW.h"
#include "shapes/SquaresW.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

constexpr uint32_t kMultipleRectangleWipe = 4;
constexpr uint32_t kSquareWipe = 11;


ui::TForm* gridForm() { return Squarswf::SquaresWipeDlg; }
ui::TForm* squareForm() { return Squarewf::SquareWipeDlg; }

// The degree and the grid size are reset independently before the form
// appears, and the reset stays when the user cancels.
TEST(MultipleRectangleDialog, OutOfRangeSettingsAreResetEvenOnCancel) {
  const struct {
    Lines loaded, kept;
  } cases[] = {
      {{"SQUARES=0", "DEGREE=90"}, {"SQUARES=4", "DEGREE=90"}},
      {{"SQUARES=11", "DEGREE=315"}, {"SQUARES=4", "DEGREE=315"}},
      {{"SQUARES=7", "DEGREE=30"}, {"SQUARES=7", "DEGREE=45"}},
      {{"SQUARES=2", "DEGREE=360"}, {"SQUARES=2", "DEGREE=45"}},
      {{"SQUARES=-1", "DEGREE=-45"}, {"SQUARES=4", "DEGREE=45"}},
      {{"SQUARES=10", "DEGREE=180"}, {"SQUARES=10", "DEGREE=180"}},
  };
  for (auto& c : cases) {
    WipeInstance grid(kMultipleRectangleWipe);
    loadLines(grid, c.loaded);
    DialogOutcome outcome = showDialog(
        grid, {type("ComboBox1", "1 (1x1)"), key("Direction4Button1", VK_NUMPAD0 + 2), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(grid), c.kept) << c.loaded[0] << " " << c.loaded[1];
    EXPECT_EQ(Squarswf::SquaresWipeDlg, nullptr);
  }
}

// The form shows the stored values; OK stores item index + 1 and the
// selected direction's degree.
TEST(MultipleRectangleDialog, OkStoresTheGridAndTheDirection) {
  const struct {
    int key;
    const char* item;
    Lines lines;
  } cases[] = {
      {1, "1 (1x1)", {"SQUARES=1", "DEGREE=225"}},  {2, "4 (2x2)", {"SQUARES=2", "DEGREE=270"}},
      {3, "9 (3x3)", {"SQUARES=3", "DEGREE=315"}},  {4, "25 (5x5)", {"SQUARES=5", "DEGREE=180"}},
      {6, "49 (7x7)", {"SQUARES=7", "DEGREE=0"}},   {7, "64 (8x8)", {"SQUARES=8", "DEGREE=135"}},
      {8, "81 (9x9)", {"SQUARES=9", "DEGREE=90"}},  {9, "100 (10x10)", {"SQUARES=10", "DEGREE=45"}},
      {5, "36 (6x6)", {"SQUARES=6", "DEGREE=270"}},  // no centre: the shown 270 stays
  };
  for (auto& c : cases) {
    WipeInstance grid(kMultipleRectangleWipe);
    loadLines(grid, {"SQUARES=3", "DEGREE=270"});
    DialogOutcome outcome = showDialog(
        grid, {check([] {
                 EXPECT_EQ(testsupport::control<ui::TComboBox>(gridForm(), "ComboBox1").Text(), "9 (3x3)");
                 EXPECT_EQ(testsupport::control<ui::TDirection4Button>(gridForm(), "Direction4Button1").Checked(), TDir4CheckSet{ui::tdDown});
               }),
               type("ComboBox1", c.item), key("Direction4Button1", VK_NUMPAD0 + c.key), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(grid), c.lines) << "numpad" << c.key;
  }
}

// The list is not in origin order: each item stores its own origin, and
// each stored origin shows as its own item.
TEST(SquareDialog, EveryItemStandsForItsOrigin) {
  const struct {
    const char* item;
    int32_t origin;
    const char* name;
  } cases[] = {
      {"Image center", 101, "Square Wipe Out (Center)"},
      {"Top left corner", 103, "Square Wipe Out (Top Left)"},
      {"Top right corner", 102, "Square Wipe Out (Top Right)"},
      {"Bottom left corner", 104, "Square Wipe Out (Bottom Left)"},
      {"Bottom right corner", 105, "Square Wipe Out (Bottom Right)"},
  };
  for (auto& c : cases) {
    WipeInstance square(kSquareWipe);
    DialogOutcome outcome = showDialog(square, {type("cbCenter", c.item), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(square), (Lines{"ORIGIN=" + std::to_string(c.origin), "REVERSE=0"}));
    EXPECT_EQ(square.name(), c.name);
    showDialog(square,
               {check([&] { EXPECT_EQ(testsupport::control<ui::TComboBox>(squareForm(), "cbCenter").Text(), c.item); }), cancel()});
  }
}

// The radio buttons show and store the wipe form; an accelerator or a
// click checks one and unchecks the other.
TEST(SquareDialog, TheRadioButtonsChooseInOrOut) {
  WipeInstance square(kSquareWipe);
  loadLines(square, {"ORIGIN=105", "REVERSE=1"});
  DialogOutcome toOut = showDialog(square, {check([] {
                                              EXPECT_TRUE(testsupport::control<ui::TRadioButton>(squareForm(), "RadioButton6").Checked());
                                              EXPECT_FALSE(testsupport::control<ui::TRadioButton>(squareForm(), "RadioButton7").Checked());
                                            }),
                                            click("RadioButton7"), ok()});
  EXPECT_TRUE(toOut.ok);
  EXPECT_EQ(savedLines(square), (Lines{"ORIGIN=105", "REVERSE=0"}));
  DialogOutcome toIn = showDialog(square, {check([] {
                                             EXPECT_FALSE(testsupport::control<ui::TRadioButton>(squareForm(), "RadioButton6").Checked());
                                             EXPECT_TRUE(testsupport::control<ui::TRadioButton>(squareForm(), "RadioButton7").Checked());
                                           }),
                                           click("RadioButton6"), ok()});
  EXPECT_TRUE(toIn.ok);
  EXPECT_EQ(square.name(), "Square Wipe In (Bottom Right)");
}

// An origin outside 101..105 becomes 101 with wipe out before the form
// appears; the reset stays on Cancel.  Within range nothing is reset.
TEST(SquareDialog, AnOriginOutsideTheListIsResetEvenOnCancel) {
  const struct {
    Lines loaded, kept;
  } cases[] = {
      {{"ORIGIN=100", "REVERSE=1"}, {"ORIGIN=101", "REVERSE=0"}},
      {{"ORIGIN=106", "REVERSE=1"}, {"ORIGIN=101", "REVERSE=0"}},
      {{"ORIGIN=104", "REVERSE=1"}, {"ORIGIN=104", "REVERSE=1"}},
  };
  for (auto& c : cases) {
    WipeInstance square(kSquareWipe);
    loadLines(square, c.loaded);
    DialogOutcome outcome =
        showDialog(square, {type("cbCenter", "Top right corner"), click("RadioButton7"), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(square), c.kept) << c.loaded[0];
    EXPECT_EQ(Squarewf::SquareWipeDlg, nullptr);
  }
  WipeInstance square(kSquareWipe);
  loadLines(square, {"ORIGIN=0", "REVERSE=1"});
  showDialog(square, {check([] {
                        EXPECT_EQ(testsupport::control<ui::TComboBox>(squareForm(), "cbCenter").Text(), "Image center");
                        EXPECT_TRUE(testsupport::control<ui::TRadioButton>(squareForm(), "RadioButton7").Checked());
                      }),
                      cancel()});
}

}  // namespace
