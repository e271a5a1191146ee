// The dialogs of Clock Wipe and Windshield Wipe: a clockwise/counterclockwise
// picker and one drop-down list each.
#include <gtest/gtest.h>

#include "angular/ClockW.h"
#include "DialogRun.h"
#include "angular/WindshW.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

constexpr uint32_t kClockWipe = 9;
constexpr uint32_t kWindshieldWipe = 29;

ui::TForm* clockForm() { return Clockwf::ClockWipeDlg; }
ui::TForm* windshieldForm() { return Windshwf::WindshieldWipeDlg; }


// Needles outside 1..10 become 4 turning counter-clockwise before the form
// appears; the reset stays when the user then cancels whatever he changed.
TEST(ClockDialog, NeedlesOutsideTheListAreResetEvenOnCancel) {
  for (const char* needles : {"NEEDLES=0", "NEEDLES=11", "NEEDLES=-3"}) {
    WipeInstance clock(kClockWipe);
    loadLines(clock, {needles, "REVERSE=1"});
    DialogOutcome outcome = showDialog(
        clock, {check([] {
                  EXPECT_EQ(testsupport::control<ui::TComboBox>(clockForm(), "ComboBox1").ItemIndex(), 3);
                  EXPECT_FALSE(testsupport::control<ui::TClockDirection>(clockForm(), "ClockDirection1").Clockwise());
                }),
                type("ComboBox1", "8"), key("ClockDirection1", VK_NUMPAD0 + 6), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(clock), (Lines{"NEEDLES=4", "REVERSE=0"})) << needles;
    EXPECT_EQ(clock.name(), "Clock Wipe counterclockwise (4)");
    EXPECT_EQ(Clockwf::ClockWipeDlg, nullptr);
  }
}

// Within range nothing is reset: the form shows the stored values, and
// Cancel after changing every control leaves them.
TEST(ClockDialog, CancelKeepsStoredValues) {
  WipeInstance clock(kClockWipe);
  loadLines(clock, {"NEEDLES=10", "REVERSE=1"});
  DialogOutcome outcome =
      showDialog(clock, {check([] {
                           EXPECT_EQ(testsupport::control<ui::TComboBox>(clockForm(), "ComboBox1").Text(), "10");
                           EXPECT_TRUE(testsupport::control<ui::TClockDirection>(clockForm(), "ClockDirection1").Clockwise());
                         }),
                         type("ComboBox1", "1"), key("ClockDirection1", VK_NUMPAD0 + 4), cancel()});
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(savedLines(clock), (Lines{"NEEDLES=10", "REVERSE=1"}));
}

// OK stores item index + 1 and the picker's direction, set with the
// keypad (4 counterclockwise, 6 clockwise) or a click on either button.
TEST(ClockDialog, OkStoresTheNeedlesAndTheDirection) {
  const struct {
    const char* item;
    std::vector<StepDriver::Step> turn;
    Lines lines;
  } cases[] = {
      {"1", {key("ClockDirection1", VK_NUMPAD0 + 6)}, {"NEEDLES=1", "REVERSE=1"}},
      {"10",
       {key("ClockDirection1", VK_NUMPAD0 + 6), key("ClockDirection1", VK_NUMPAD0 + 4)},
       {"NEEDLES=10", "REVERSE=0"}},
      // 97 wide: the right button from x 55, the left one up to x 42.
      {"5",
       {mouse("ClockDirection1", VTR_ACTION_MOUSE_DOWN, 60, 20),
        mouse("ClockDirection1", VTR_ACTION_MOUSE_UP, 60, 20)},
       {"NEEDLES=5", "REVERSE=1"}},
      {"7",
       {mouse("ClockDirection1", VTR_ACTION_MOUSE_DOWN, 60, 20),
        mouse("ClockDirection1", VTR_ACTION_MOUSE_UP, 60, 20),
        mouse("ClockDirection1", VTR_ACTION_MOUSE_DOWN, 40, 20),
        mouse("ClockDirection1", VTR_ACTION_MOUSE_UP, 40, 20)},
       {"NEEDLES=7", "REVERSE=0"}},
      // A release between the buttons changes nothing.
      {"2",
       {mouse("ClockDirection1", VTR_ACTION_MOUSE_DOWN, 48, 20),
        mouse("ClockDirection1", VTR_ACTION_MOUSE_UP, 48, 20)},
       {"NEEDLES=2", "REVERSE=0"}},
  };
  for (auto& c : cases) {
    WipeInstance clock(kClockWipe);
    std::vector<StepDriver::Step> steps{type("ComboBox1", c.item)};
    steps.insert(steps.end(), c.turn.begin(), c.turn.end());
    steps.push_back(ok());
    DialogOutcome outcome = showDialog(clock, steps);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(clock), c.lines) << c.item;
  }
}

// Item i is the pivot 101 + i; the stored pivot shows as its item.
TEST(WindshieldDialog, EveryItemStoresItsPivot) {
  const char* items[] = {"Right center",    "Top right corner",   "Top center",
                         "Top left corner", "Left center",        "Bottom left corner",
                         "Bottom center",   "Bottom right corner"};
  for (int i = 0; i < 8; ++i) {
    WipeInstance wiper(kWindshieldWipe);
    loadLines(wiper, {"ORIGIN=" + std::to_string(101 + (i + 3) % 8), "REVERSE=0"});
    DialogOutcome outcome = showDialog(
        wiper, {check([i] { EXPECT_EQ(testsupport::control<ui::TComboBox>(windshieldForm(), "cbCenter").ItemIndex(), (i + 3) % 8); }),
                type("cbCenter", items[i]), key("ClockDirection1", VK_NUMPAD0 + 6), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(wiper), (Lines{"ORIGIN=" + std::to_string(101 + i), "REVERSE=1"}));
  }
}

TEST(WindshieldDialog, APivotOutsideTheListIsResetEvenOnCancel) {
  for (const char* origin : {"ORIGIN=100", "ORIGIN=109", "ORIGIN=0"}) {
    WipeInstance wiper(kWindshieldWipe);
    loadLines(wiper, {origin, "REVERSE=1"});
    DialogOutcome outcome = showDialog(
        wiper, {check([] {
                  EXPECT_EQ(testsupport::control<ui::TComboBox>(windshieldForm(), "cbCenter").Text(), "Bottom center");
                  EXPECT_FALSE(testsupport::control<ui::TClockDirection>(windshieldForm(), "ClockDirection1").Clockwise());
                }),
                type("cbCenter", "Top center"), key("ClockDirection1", VK_NUMPAD0 + 6), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(wiper), (Lines{"ORIGIN=107", "REVERSE=0"})) << origin;
    EXPECT_EQ(wiper.name(), "Windshield Wipe counterclockwise (Bottom center)");
    EXPECT_EQ(Windshwf::WindshieldWipeDlg, nullptr);
  }
  // In range, the clockwise flag survives the opening.
  WipeInstance wiper(kWindshieldWipe);
  loadLines(wiper, {"ORIGIN=108", "REVERSE=1"});
  EXPECT_FALSE(showDialog(wiper, {type("cbCenter", "Top center"), cancel()}).ok);
  EXPECT_EQ(savedLines(wiper), (Lines{"ORIGIN=108", "REVERSE=1"}));
}

}  // namespace
