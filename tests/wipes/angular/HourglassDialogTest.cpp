// The Hourglass Wipe dialog: the number of needles and the inverted wipe.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "angular/HourglassW.h"

namespace {

using testsupport::control;
using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

// Wipe index of the Hourglass Wipe for WipeInstance.
constexpr uint32_t kHourglass = 21;

ui::TForm* form() { return Hourglasswf::HourglassWipeDlg; }

// Checks the caption, client size, the ten items "1".."10" of ComboBox1 and the accelerator
// captions.
TEST(HourglassDialog, TheFormAsDesigned) {
  WipeInstance hourglass(kHourglass);
  showDialog(hourglass, {check([] {
                           EXPECT_EQ(form()->Caption(), "Hourglass Wipe configuration");
                           EXPECT_EQ(form()->ClientWidth(), 257);
                           EXPECT_EQ(form()->ClientHeight(), 89);
                           const auto& list = control<ui::TComboBox>(form(), "ComboBox1");
                           ASSERT_EQ(list.Items().size(), 10u);
                           EXPECT_EQ(list.Items().front(), "1");
                           EXPECT_EQ(list.Items().back(), "10");
                           EXPECT_EQ(control<ui::TCheckBox>(form(), "CheckBox1").Caption(),
                                     "&Invert wipe");
                           EXPECT_EQ(control<ui::TLabel>(form(), "Label1").Caption(), "&Needles:");
                         }),
                         cancel()});
}

// Needles outside 1..10 become 2, not inverted, before the form appears;
// the reset stays when the user cancels after changing both controls.
TEST(HourglassDialog, NeedlesOutsideTheListAreResetEvenOnCancel) {
  // Each bad count is loaded together with REVERSE=1, so the reset must also clear the inversion.
  for (const char* needles : {"NEEDLES=0", "NEEDLES=11", "NEEDLES=-1"}) {
    WipeInstance hourglass(kHourglass);
    loadLines(hourglass, {needles, "REVERSE=1"});
    DialogOutcome outcome = showDialog(
        hourglass, {check([] {
                      EXPECT_EQ(control<ui::TComboBox>(form(), "ComboBox1").Text(), "2");
                      EXPECT_FALSE(control<ui::TCheckBox>(form(), "CheckBox1").Checked());
                    }),
                    type("ComboBox1", "7"), click("CheckBox1"), cancel()});
    EXPECT_FALSE(outcome.ok);
    // The name shows the reset count, so the reset reaches the stored settings, not only the form.
    EXPECT_EQ(savedLines(hourglass), (Lines{"NEEDLES=2", "REVERSE=0"})) << needles;
    EXPECT_EQ(hourglass.name(), "Hourglass Wipe (2)");
  }
  // In range both are shown as stored and kept on Cancel.
  WipeInstance hourglass(kHourglass);
  // Ten needles are in range and kept as stored.
  loadLines(hourglass, {"NEEDLES=10", "REVERSE=1"});
  DialogOutcome outcome =
      showDialog(hourglass, {check([] {
                               EXPECT_EQ(control<ui::TComboBox>(form(), "ComboBox1").Text(), "10");
                               EXPECT_TRUE(control<ui::TCheckBox>(form(), "CheckBox1").Checked());
                             }),
                             type("ComboBox1", "1"), click("CheckBox1"), cancel()});
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(savedLines(hourglass), (Lines{"NEEDLES=10", "REVERSE=1"}));
}

TEST(HourglassDialog, OkStoresTheNeedlesAndTheInversion) {
  const struct {
    const char* item;
    bool toggle;
    Lines lines;
  } cases[] = {{"7", true, {"NEEDLES=7", "REVERSE=1"}},
               {"1", false, {"NEEDLES=1", "REVERSE=0"}},
               {"10", true, {"NEEDLES=10", "REVERSE=1"}}};
  for (auto& c : cases) {
    WipeInstance hourglass(kHourglass);
    // Typing an item chooses the needle count; clicking CheckBox1 inverts the wipe from a fresh
    // instance's REVERSE=0.
    std::vector<StepDriver::Step> steps{type("ComboBox1", c.item)};
    if (c.toggle) steps.push_back(click("CheckBox1"));
    steps.push_back(ok());
    DialogOutcome outcome = showDialog(hourglass, steps);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(hourglass), c.lines) << c.item;
  }
}

}  // namespace
