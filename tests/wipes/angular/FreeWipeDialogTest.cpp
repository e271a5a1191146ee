/*
 * Dialog tests for Free Wipe, wipe index 1. Each test loads a DEGREE line into a WipeInstance and
 * shows Freewf::FreeWipeDlg with a scripted list of steps: checks run while the form is up, then
 * clicks, typing, focus moves and OK or Cancel. Afterwards it reads the saved lines back.
 * RadioButton1..8 are the presets and RadioButton9 the custom angle typed in Edit1.
 */
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "angular/FreeWipe.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

constexpr uint32_t kFreeWipe = 1;

// Finds a named control on the Free Wipe form, a radio button unless T says otherwise.
template <class T = ui::TRadioButton>
T& shown(const char* name) {
  return testsupport::control<T>(Freewf::FreeWipeDlg, name);
}

// The names of the checked radio buttons.
std::vector<std::string> checkedButtons() {
  std::vector<std::string> names;
  // Buttons 1..9 cover the eight presets and the custom one.
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "RadioButton" + std::to_string(i);
    if (shown(name.c_str()).Checked()) names.push_back(name);
  }
  return names;
}

// Each of the eight degrees checks its preset and leaves the custom angle
// as designed; any other checks the custom button and shows the degree.
TEST(FreeWipeDialog, TheStoredDegreeShowsAsPresetOrCustomAngle) {
  // Presets 0, 45, .., 315 map to buttons 1..8 and leave Edit1 at its designed 15; other degrees
  // check button 9 and show the degree.
  const struct {
    int32_t degree;
    std::vector<std::string> checked;
    const char* edit;
  } cases[] = {
      {0, {"RadioButton1"}, "15"},    {45, {"RadioButton2"}, "15"},  {90, {"RadioButton3"}, "15"},
      {135, {"RadioButton4"}, "15"},  {180, {"RadioButton5"}, "15"}, {225, {"RadioButton6"}, "15"},
      {270, {"RadioButton7"}, "15"},  {315, {"RadioButton8"}, "15"}, {33, {"RadioButton9"}, "33"},
      {359, {"RadioButton9"}, "359"},
  };
  for (auto& c : cases) {
    WipeInstance wipe(kFreeWipe);
    ASSERT_TRUE(wipe.load(0, ("DEGREE=" + std::to_string(c.degree)).c_str()));
    // The check runs while the form is shown; OK with no change must save the loaded degree again.
    DialogOutcome outcome = showDialog(wipe, {check([&] {
                                                EXPECT_EQ(checkedButtons(), c.checked) << c.degree;
                                                EXPECT_EQ(shown<ui::TEdit>("Edit1").Text(), c.edit);
                                              }),
                                              ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(wipe), Lines{"DEGREE=" + std::to_string(c.degree)});
  }
}

// A degree outside 0..359 becomes 0 before the form appears, and stays 0
// when the user cancels whatever was changed.
TEST(FreeWipeDialog, AnOutOfRangeDegreeIsResetEvenOnCancel) {
  // 360 already counts as out of range, as do values above it and negatives.
  for (const char* line : {"DEGREE=400", "DEGREE=360", "DEGREE=-1"}) {
    WipeInstance wipe(kFreeWipe);
    ASSERT_TRUE(wipe.load(0, line));
    DialogOutcome outcome = showDialog(
        wipe, {check([] { EXPECT_EQ(checkedButtons(), std::vector<std::string>{"RadioButton1"}); }),
               click("RadioButton4"), type("Edit1", "77"), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(wipe), Lines{"DEGREE=0"}) << line;
  }
}

TEST(FreeWipeDialog, OkStoresTheChosenAngle) {
  // Text that does not start with a digit or sign ("abc", " 12") saves 0. Focusing Label9 picks
  // the custom angle with Edit1's designed 15.
  const struct {
    const char* what;
    std::vector<StepDriver::Step> steps;
    const char* line;
  } cases[] = {
      {"a preset", {click("RadioButton3")}, "DEGREE=90"},
      // Entering the edit chooses the custom angle, which is not range-checked.
      {"a typed angle", {type("Edit1", "123")}, "DEGREE=123"},
      {"a large angle", {type("Edit1", "720")}, "DEGREE=720"},
      {"a negative angle", {type("Edit1", "-30")}, "DEGREE=-30"},
      {"no number", {type("Edit1", "abc")}, "DEGREE=0"},
      {"a blank", {type("Edit1", " 12")}, "DEGREE=0"},
      {"the label's accelerator", {focus("Label9")}, "DEGREE=15"},
      {"a preset after typing", {type("Edit1", "123"), click("RadioButton2")}, "DEGREE=45"},
  };
  for (auto& c : cases) {
    WipeInstance wipe(kFreeWipe);
    // Every case starts from 270, so each saved line differs from the start.
    ASSERT_TRUE(wipe.load(0, "DEGREE=270"));
    auto steps = c.steps;
    steps.push_back(ok());
    DialogOutcome outcome = showDialog(wipe, steps);
    EXPECT_TRUE(outcome.ok) << c.what;
    // No message is shown, even for text that is not a number.
    EXPECT_TRUE(outcome.messages.empty()) << c.what;
    EXPECT_EQ(savedLines(wipe), Lines{c.line}) << c.what;
  }
}

// A fresh instance starts at degree 0 with no button checked for custom; focusing Edit1 checks
// RadioButton9.
TEST(FreeWipeDialog, EnteringTheCustomAngleChecksItsButton) {
  WipeInstance wipe(kFreeWipe);
  showDialog(
      wipe,
      {
          check([] { EXPECT_FALSE(shown("RadioButton9").Checked()); }),
          focus("Edit1"),
          check([] { EXPECT_EQ(checkedButtons(), std::vector<std::string>{"RadioButton9"}); }),
          // Checking a preset while the edit has the focus wins.
          check([] { shown("RadioButton5").SetChecked(true); }),
          focus("Button1"),
          check([] { EXPECT_EQ(checkedButtons(), std::vector<std::string>{"RadioButton5"}); }),
          cancel(),
      });
  // Cancel keeps the fresh instance's degree 0.
  EXPECT_EQ(savedLines(wipe), Lines{"DEGREE=0"});
}

}  // namespace
