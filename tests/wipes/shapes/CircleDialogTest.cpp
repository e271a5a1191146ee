// The Circle Wipe dialog (centre and wipe in or out), its settings lines
// and its name.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "shapes/CircleW.h"

namespace {

using testsupport::control;
using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

// Index under which the exports serve the Circle Wipe; every WipeInstance in this file is built
// from it.
constexpr uint32_t kCircleWipe = 5;

// The check steps call this while showDialog has the dialog open, so it reads the form of the
// current run.
ui::TForm* circleForm() { return Circlewf::CircleWipeDlg; }

// The position of an entry in this list is the ORIGIN value the dialog stores, so ORIGIN=5 is
// "Bottom right" and 0 is "Image Center".
const char* const kItems[] = {"Image Center",  "Top left",     "Top center",
                              "Top right",     "Right center", "Bottom right",
                              "Bottom center", "Bottom Left",  "Left Center"};

// A fresh instance defaults to the centre and wipe in, saved as two lines.
TEST(CircleWipeSettings, LinesAndName) {
  WipeInstance circle(kCircleWipe);
  EXPECT_EQ(circle.name(), "Circle Wipe In (Image Center)");
  EXPECT_EQ(savedLines(circle), (Lines{"ORIGIN=0", "REVERSE=0"}));
  EXPECT_FALSE(circle.load(2, "ORIGIN=1"));
  // Each word carries the closing parenthesis because the name ends with it only for origins 0 to
  // 8.
  const char* words[] = {"Image Center)",  "Top left)",     "Top center)",
                         "Top right)",     "Right center)", "Bottom right)",
                         "Bottom center)", "Bottom Left)",  "Left Center)"};
  // REVERSE=1 turns the name from "In" to "Out" for every origin in the loop.
  ASSERT_TRUE(circle.load(1, "REVERSE=1"));
  for (int origin = 0; origin <= 8; ++origin) {
    ASSERT_TRUE(circle.load(0, ("ORIGIN=" + std::to_string(origin)).c_str()));
    EXPECT_EQ(circle.name(), std::string("Circle Wipe Out (") + words[origin]);
  }
  // Any other origin renders as the centre and adds no word.
  ASSERT_TRUE(circle.load(0, "ORIGIN=12"));
  // REVERSE=2 is taken as wipe in and saved back as 0, while the out-of-list ORIGIN=12 is saved
  // unchanged.
  ASSERT_TRUE(circle.load(1, "REVERSE=2"));
  EXPECT_EQ(circle.name(), "Circle Wipe In (");
  EXPECT_EQ(savedLines(circle), (Lines{"ORIGIN=12", "REVERSE=0"}));
}

// Cancel ends the dialog, so the outcome is not ok and nothing is stored.
TEST(CircleWipeDialog, TheFormAsDesigned) {
  WipeInstance circle(kCircleWipe);
  EXPECT_FALSE(
      showDialog(circle,
                 {check([] {
                    ui::TForm* form = circleForm();
                    EXPECT_EQ(form->Caption(), "Circle wipe configuration");
                    EXPECT_EQ(form->ClientWidth(), 288);
                    EXPECT_EQ(form->ClientHeight(), 104);
                    auto& list = control<ui::TComboBox>(form, "cbCenter");
                    EXPECT_EQ(list.Items(),
                              std::vector<std::string>(std::begin(kItems), std::end(kItems)));
                    EXPECT_EQ(list.Parent()->Name(), "GroupBox2");
                    EXPECT_EQ(control<ui::TRadioButton>(form, "rbWipeIn").Caption(), "Wipe &in");
                    EXPECT_EQ(control<ui::TRadioButton>(form, "rbWipeOut").Caption(), "Wipe o&ut");
                  }),
                  cancel()})
          .ok);
}

// The form shows the stored values unchecked; OK stores the chosen item's
// position and whether rbWipeOut is checked.
TEST(CircleWipeDialog, OkStoresTheCentreAndTheForm) {
  // Each pass loads the mirrored origin and a parity-based form, then picks a different item and
  // the opposite button. For item 3: ORIGIN=5 and REVERSE=1 are loaded, the form shows index 5
  // with rbWipeOut, typing "Top right" and clicking rbWipeIn saves ORIGIN=3 and REVERSE=0.
  for (int item = 0; item <= 8; ++item) {
    WipeInstance circle(kCircleWipe);
    loadLines(circle,
              {"ORIGIN=" + std::to_string(8 - item), "REVERSE=" + std::to_string(item % 2)});
    DialogOutcome outcome = showDialog(
        circle,
        {check([item] {
           EXPECT_EQ(control<ui::TComboBox>(circleForm(), "cbCenter").ItemIndex(), 8 - item);
           EXPECT_EQ(control<ui::TRadioButton>(circleForm(), "rbWipeOut").Checked(), item % 2 == 1);
           EXPECT_EQ(control<ui::TRadioButton>(circleForm(), "rbWipeIn").Checked(), item % 2 == 0);
         }),
         type("cbCenter", kItems[item]), click(item % 2 ? "rbWipeIn" : "rbWipeOut"), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(circle),
              (Lines{"ORIGIN=" + std::to_string(item), "REVERSE=" + std::to_string(1 - item % 2)}));
  }
}

// An origin outside the list selects no item; Cancel keeps it, OK stores
// -1 for no selection.
TEST(CircleWipeDialog, NoItemSelectedStoresMinusOne) {
  WipeInstance cancelled(kCircleWipe);
  loadLines(cancelled, {"ORIGIN=12", "REVERSE=1"});
  EXPECT_FALSE(showDialog(cancelled,
                          {check([] {
                             // ORIGIN=12 matches no entry, so the list opens with nothing
                             // selected.
                             EXPECT_EQ(control<ui::TComboBox>(circleForm(), "cbCenter").ItemIndex(),
                                       -1);
                           }),
                           click("rbWipeIn"), cancel()})
                   .ok);
  // Cancel discards both the missing selection and the rbWipeIn click, leaving the lines as
  // loaded.
  EXPECT_EQ(savedLines(cancelled), (Lines{"ORIGIN=12", "REVERSE=1"}));

  WipeInstance confirmed(kCircleWipe);
  loadLines(confirmed, {"ORIGIN=12", "REVERSE=1"});
  // OK with nothing touched writes the list's -1 as the origin while REVERSE=1 is kept.
  EXPECT_TRUE(showDialog(confirmed, {ok()}).ok);
  EXPECT_EQ(savedLines(confirmed), (Lines{"ORIGIN=-1", "REVERSE=1"}));
  // -1 lies outside 0 to 8, so the name gets no centre word and no closing parenthesis.
  EXPECT_EQ(confirmed.name(), "Circle Wipe Out (");
}

TEST(CircleWipeExports, RendersARunThroughIndexFive) {
  auto a = testsupport::provenancePicture('A', 9, 7);
  auto b = testsupport::provenancePicture('B', 9, 7);
  WipeInstance circle(kCircleWipe);
  testsupport::GlobalHandle out(circle.render(a->data(), b->data(), 3, 1));  // p = 0.5
  ASSERT_NE(out.get(), nullptr);
  // Defaults at half way: radius 0.5 * sqrt(4^2 + 3^2) = 2.5 about (4, 3). In row 1 (dy = -2) only
  // |dx| <= 1 keeps dx^2 + 4 <= 6.25, giving columns 3 to 5; row 0 (dy = -3) has none.
  EXPECT_EQ(testsupport::sourceMap(out.get()),
            (Lines{"aaaaaaaaa", "aaaBBBaaa", "aaBBBBBaa", "aaBBBBBaa", "aaBBBBBaa", "aaaBBBaaa",
                   "aaaaaaaaa"}));
}

}  // namespace
