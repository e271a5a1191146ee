/*
 * Drives the Swap configuration form through scripted steps and checks its layout, how the number
 * pad picks one of four degrees, and what is saved afterwards. The steps are checks run while the
 * form is shown, key presses, then OK or Cancel. The form exists only while shown, so selector is
 * called inside check steps.
 */
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "slides/Swap.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

constexpr uint32_t kSwap = 30;

// Looks up the four-way selector by name on the live form; it needs Swapf::SwapDlg, which is null
// once the dialog has closed.
ui::TDirection4Button& selector() {
  return testsupport::control<ui::TDirection4Button>(Swapf::SwapDlg, "Direction4Button1");
}

TEST(SwapDialog, TheFormOffersFourDirections) {
  WipeInstance swap(kSwap);
  DialogOutcome outcome = showDialog(swap, {check([] {
                                              ui::TForm& form = *Swapf::SwapDlg;
                                              EXPECT_EQ(form.Caption(), "Swap configuration");
                                              EXPECT_EQ(form.ClientWidth(), 247);
                                              EXPECT_EQ(form.ClientHeight(), 153);
                                              EXPECT_EQ(selector().Hint(),
                                                        "Select swap direction  (use numeric keyboard or mouse)");
                                              EXPECT_FALSE(selector().EightDirections());
                                              EXPECT_FALSE(selector().MultiSelect());
                                              EXPECT_EQ(selector().Parent()->Name(), "GroupBox1");
                                            }),
                                            cancel()});
  EXPECT_FALSE(outcome.ok);
}

// The keypad picks as on its layout; the diagonals and the centre are not
// offered, so they leave the shown direction selected.
TEST(SwapDialog, TheKeypadChoosesTheDegree) {
  const struct {
    int key;
    int32_t degree;
  } cases[] = {{6, 0}, {8, 90}, {4, 180}, {2, 270}, {9, 270}, {1, 270}, {5, 270}};
  for (auto& c : cases) {
    WipeInstance swap(kSwap);
    ASSERT_TRUE(swap.load(0, "DEGREE=270"));
    DialogOutcome outcome = showDialog(
        swap, {check([] { EXPECT_EQ(selector().Checked(), TDir4CheckSet{ui::tdDown}); }),
               key("Direction4Button1", VK_NUMPAD0 + c.key), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(swap), Lines{"DEGREE=" + std::to_string(c.degree)}) << "numpad" << c.key;
  }
}

// A degree other than the four is reset to 0 before the form appears, and
// the reset stays when the user cancels.
TEST(SwapDialog, ADegreeOutsideTheFourIsResetEvenOnCancel) {
  for (const char* line : {"DEGREE=45", "DEGREE=-90", "DEGREE=360"}) {
    WipeInstance swap(kSwap);
    ASSERT_TRUE(swap.load(0, line));
    DialogOutcome outcome = showDialog(
        swap, {check([] { EXPECT_EQ(selector().Checked(), TDir4CheckSet{ui::tdRight}); }),
               key("Direction4Button1", VK_NUMPAD0 + 8), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(swap), Lines{"DEGREE=0"}) << line;
    EXPECT_EQ(swap.name(), "Swap (0\xB0)");
    EXPECT_EQ(Swapf::SwapDlg, nullptr);
  }
}

}  // namespace
