// The dialogs of Sliding Boxes (direction, in or out, number of boxes) and
// Vanishing Bands (direction only).
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "bands/SlidingBoxes.h"
#include "bands/VanishingBands.h"

namespace {

using testsupport::control;
using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

// Export indices used to create instances of the two effects.
constexpr uint32_t kSlidingBoxes = 36, kVanishingBands = 37;

// The dialogs' form objects, read inside check steps while a dialog is showing.
ui::TForm* boxesForm() { return SlidingBoxesf::SlidingBoxesDlg; }
ui::TForm* stripesForm() { return VanishingBandsf::SlidingBandsDlg; }

// Cancelling the unchanged form leaves outcome.ok false; the checks cover caption, client size, a
// four-direction control without multi-select or neutral position, and the label that focuses the
// count field inside GroupBox3.
TEST(SlidingBoxesDialog, TheFormAsDesigned) {
  WipeInstance boxes(kSlidingBoxes);
  DialogOutcome outcome = showDialog(
      boxes, {check([] {
                ui::TForm* form = boxesForm();
                EXPECT_EQ(form->Caption(), "Sliding Boxes configuration");
                EXPECT_EQ(form->ClientWidth(), 264);
                EXPECT_EQ(form->ClientHeight(), 248);
                auto& d = control<ui::TDirection4Button>(form, "Direction4Button1");
                EXPECT_EQ(d.Hint(), "Select slide direction  (use numeric keyboard or mouse)");
                EXPECT_TRUE(d.Direction());
                EXPECT_FALSE(d.MultiSelect());
                EXPECT_FALSE(d.EightDirections());
                EXPECT_FALSE(d.NeutralPosition());
                EXPECT_EQ(control<ui::TRadioButton>(form, "RadioButton1").Caption(), "Slide &in");
                EXPECT_EQ(control<ui::TRadioButton>(form, "RadioButton2").Caption(), "Slide o&ut");
                EXPECT_EQ(control<ui::TLabel>(form, "Label1").FocusControl(),
                          &control<ui::TEdit>(form, "Edit1"));
                EXPECT_EQ(control<ui::TEdit>(form, "Edit1").Parent()->Name(), "GroupBox3");
              }),
              cancel()});
  EXPECT_FALSE(outcome.ok);
}

// A degree other than the four straight ones, or a count outside 1..9999,
// gives all the defaults before the form appears; the repair stays when
// the user cancels after changing every control.
TEST(SlidingBoxesDialog, OutOfRangeSettingsGetTheDefaultsEvenOnCancel) {
  // Each case loads three lines, checks what the form shows, then changes all three controls and
  // cancels; kept is what must be saved afterwards.
  const struct {
    Lines loaded;
    const char* count;
    TDir4CheckSet direction;
    bool in;
    Lines kept;
  } cases[] = {
      {{"DEGREE=45", "BANDS=5", "REVERSE=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      {{"DEGREE=90", "BANDS=0", "REVERSE=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      {{"DEGREE=0", "BANDS=10000", "REVERSE=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      // One box passes the repair (the field would not take it).
      {{"DEGREE=90", "BANDS=1", "REVERSE=1"},
       "1",
       {ui::tdUp},
       true,
       {"DEGREE=90", "BANDS=1", "REVERSE=1"}},
      {{"DEGREE=180", "BANDS=9999", "REVERSE=0"},
       "9999",
       {ui::tdLeft},
       false,
       {"DEGREE=180", "BANDS=9999", "REVERSE=0"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.loaded[0] + " " + c.loaded[1]);
    WipeInstance boxes(kSlidingBoxes);
    loadLines(boxes, c.loaded);
    // Numpad 6 points right and the radio clicked is the one not checked, so every control differs
    // from the repaired values before Cancel.
    DialogOutcome outcome = showDialog(
        boxes,
        {check([&] {
           // REVERSE=1 shows as Slide in, and degrees 270, 90 and 180 show as down, up and left.
           EXPECT_EQ(control<ui::TEdit>(boxesForm(), "Edit1").Text(), c.count);
           EXPECT_EQ(control<ui::TDirection4Button>(boxesForm(), "Direction4Button1").Checked(),
                     c.direction);
           EXPECT_EQ(control<ui::TRadioButton>(boxesForm(), "RadioButton1").Checked(), c.in);
           EXPECT_EQ(control<ui::TRadioButton>(boxesForm(), "RadioButton2").Checked(), !c.in);
         }),
         key("Direction4Button1", VK_NUMPAD0 + 6), click(c.in ? "RadioButton2" : "RadioButton1"),
         type("Edit1", "25"), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(boxes), c.kept);
  }
}

// OK stores the direction (four straight ones only), the form and the count.
TEST(SlidingBoxesDialog, OkStoresDirectionFormAndCount) {
  // Numpad 6, 8, 4 and 2 give degrees 0, 90, 180 and 270; RadioButton1 (Slide in) saves REVERSE=1
  // and RadioButton2 REVERSE=0.
  const struct {
    int key;
    const char* radio;
    Lines lines;
  } cases[] = {
      {6, "RadioButton1", {"DEGREE=0", "BANDS=25", "REVERSE=1"}},
      {8, "RadioButton2", {"DEGREE=90", "BANDS=25", "REVERSE=0"}},
      {4, "RadioButton1", {"DEGREE=180", "BANDS=25", "REVERSE=1"}},
      {2, "RadioButton2", {"DEGREE=270", "BANDS=25", "REVERSE=0"}},
      {9, "RadioButton1", {"DEGREE=90", "BANDS=25", "REVERSE=1"}},  // no diagonals: unchanged
  };
  for (auto& c : cases) {
    WipeInstance boxes(kSlidingBoxes);
    loadLines(boxes, {"DEGREE=90", "BANDS=3", "REVERSE=0"});
    DialogOutcome outcome = showDialog(boxes, {key("Direction4Button1", VK_NUMPAD0 + c.key),
                                               click(c.radio), type("Edit1", "25"), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(boxes), c.lines) << "numpad" << c.key;
    // substr(7) drops the seven characters of DEGREE=, so the expected name carries the bare
    // degree number, such as 180, after In or Out.
    EXPECT_EQ(boxes.name(), "Sliding Boxes " +
                                std::string(c.lines[2] == "REVERSE=1" ? "In" : "Out") + " (" +
                                c.lines[0].substr(7) + "\xB0,25)");
  }
}

// A count outside 2..9999, or no number, keeps the focus in the field.
TEST(SlidingBoxesDialog, TheCountIsCheckedWhenTheFocusLeaves) {
  WipeInstance boxes(kSlidingBoxes);
  auto stillOpen = check([] {
    EXPECT_EQ(boxesForm()->ActiveControl(), &control<ui::TEdit>(boxesForm(), "Edit1"));
    EXPECT_TRUE(boxesForm()->Showing());
  });
  // Each bad count is refused when the focus would leave: by OK, by focusing the direction
  // control, and by clicking a radio button; after each the form is still showing with the focus
  // in Edit1.
  DialogOutcome outcome =
      showDialog(boxes, {type("Edit1", "1"), ok(), stillOpen, type("Edit1", "10000"),
                         focus("Direction4Button1"), stillOpen, type("Edit1", "many"),
                         click("RadioButton1"), stillOpen, type("Edit1", "2"), ok()});
  EXPECT_TRUE(outcome.ok);
  // One message per refusal; the saved REVERSE=0 shows that the radio click made while the count
  // was bad did not select RadioButton1, and the fresh instance's DEGREE=270 stays.
  ASSERT_EQ(outcome.messages.size(), 3u);
  for (const Message& m : outcome.messages) {
    EXPECT_EQ(m.caption, "Input error");
    EXPECT_EQ(m.text, "The number of boxes must be in the interval 2-9999");
    EXPECT_EQ(m.type, 0x30u);
  }
  EXPECT_EQ(savedLines(boxes), (Lines{"DEGREE=270", "BANDS=2", "REVERSE=0"}));
}

// A fresh instance shows the direction control with only right checked.
TEST(VanishingBandsDialog, TheFormAsDesigned) {
  WipeInstance stripes(kVanishingBands);
  EXPECT_FALSE(
      showDialog(stripes, {check([] {
                             ui::TForm* form = stripesForm();
                             EXPECT_EQ(form->Caption(), "Vanishing Bands configuration");
                             EXPECT_EQ(form->ClientWidth(), 256);
                             EXPECT_EQ(form->ClientHeight(), 143);
                             auto& d = control<ui::TDirection4Button>(form, "Direction4Button1");
                             EXPECT_EQ(d.Hint(),
                                       "Select slide direction  (use numeric keyboard or mouse)");
                             EXPECT_TRUE(d.Direction());
                             EXPECT_FALSE(d.MultiSelect());
                             EXPECT_FALSE(d.EightDirections());
                             EXPECT_EQ(d.Checked(), TDir4CheckSet{ui::tdRight});
                           }),
                           cancel()})
          .ok);
}

// A degree other than the four straight ones becomes 0 before the form
// appears, and stays 0 on Cancel.
TEST(VanishingBandsDialog, OtherDegreesBecomeZeroEvenOnCancel) {
  // Degrees 45 and -90 show as right and are saved as 0, while 180 and 270 show as left and down
  // and stay; numpad 8 before Cancel changes the control but not the saved line.
  const struct {
    const char* loaded;
    TDir4CheckSet shown;
    const char* kept;
  } cases[] = {{"DEGREE=45", {ui::tdRight}, "DEGREE=0"},
               {"DEGREE=-90", {ui::tdRight}, "DEGREE=0"},
               {"DEGREE=180", {ui::tdLeft}, "DEGREE=180"},
               {"DEGREE=270", {ui::tdDown}, "DEGREE=270"}};
  for (auto& c : cases) {
    WipeInstance stripes(kVanishingBands);
    loadLines(stripes, {c.loaded});
    DialogOutcome outcome = showDialog(
        stripes,
        {check([&] {
           EXPECT_EQ(control<ui::TDirection4Button>(stripesForm(), "Direction4Button1").Checked(),
                     c.shown);
         }),
         key("Direction4Button1", VK_NUMPAD0 + 8), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(stripes), Lines{c.kept}) << c.loaded;
  }
}

// Same key mapping as the Sliding Boxes dialog; a diagonal key such as numpad 1 leaves the loaded
// DEGREE=90.
TEST(VanishingBandsDialog, OkStoresTheDirection) {
  const struct {
    int key;
    const char* degree;
  } cases[] = {{6, "DEGREE=0"},
               {8, "DEGREE=90"},
               {4, "DEGREE=180"},
               {2, "DEGREE=270"},
               {1, "DEGREE=90"}};  // no diagonals: unchanged
  for (auto& c : cases) {
    WipeInstance stripes(kVanishingBands);
    loadLines(stripes, {"DEGREE=90"});
    EXPECT_TRUE(showDialog(stripes, {key("Direction4Button1", VK_NUMPAD0 + c.key), ok()}).ok);
    EXPECT_EQ(savedLines(stripes), Lines{c.degree}) << "numpad" << c.key;
  }
}

}  // namespace
