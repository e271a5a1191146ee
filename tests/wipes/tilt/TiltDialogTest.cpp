// The Tilt-slide dialog: a four-direction selector and the in/out choice.
#include <gtest/gtest.h>

#include <array>

#include "DialogRun.h"
#include "tilt/TiltSlide.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

constexpr uint32_t kTiltSlide = 39;

template <class T>
T& control(const char* name) {
  // Each lookup goes through Doorsf::DoorsDlg, which is null again once showDialog returns, so
  // these helpers are only usable inside a check callback while the form is up.
  return testsupport::control<T>(Doorsf::DoorsDlg, name);
}
ui::TDirection4Button& selector() { return control<ui::TDirection4Button>("Direction4Button1"); }
// RadioButton1 is the "Slide in" choice and RadioButton2 the "Slide out" one; both sit in
// GroupBox3, so exactly one is checked.
bool slideIn() { return control<ui::TRadioButton>("RadioButton1").Checked(); }
bool slideOut() { return control<ui::TRadioButton>("RadioButton2").Checked(); }

// Builds the form straight from the unit's dialog bindings, without any stored settings, so the
// checked values seen here are the designed defaults: left and out.
TEST(TiltDialog, TheFormIsTheDesignedOne) {
  ui::TBoundForm f("TDoorsDlg", TiltSlide::Unit::kDialog.bindings, {});
  EXPECT_EQ(f.Caption(), "Tilt-slide configuration");
  EXPECT_EQ(f.BorderStyle(), "bsDialog");
  EXPECT_EQ(f.ClientWidth(), 265);
  EXPECT_EQ(f.ClientHeight(), 205);
  EXPECT_TRUE(f.ShowHint());
  EXPECT_EQ(f.FindComponentAs<ui::TGroupBox>("GroupBox1")->Caption(), "&Direction");
  auto* picker = f.FindComponentAs<ui::TDirection4Button>("Direction4Button1");
  EXPECT_EQ(picker->Parent()->Name(), "GroupBox1");
  EXPECT_EQ(picker->Hint(), "Select slide direction  (use numeric keyboard or mouse)");
  EXPECT_EQ(picker->Checked(), TDir4CheckSet{ui::tdLeft});
  EXPECT_FALSE(picker->EightDirections());
  EXPECT_FALSE(picker->MultiSelect());
  EXPECT_FALSE(picker->NeutralPosition());
  EXPECT_EQ(f.FindComponentAs<ui::TGroupBox>("GroupBox3")->Caption(), "&Options");
  auto* in = f.FindComponentAs<ui::TRadioButton>("RadioButton1");
  auto* out = f.FindComponentAs<ui::TRadioButton>("RadioButton2");
  EXPECT_EQ(in->Parent()->Name(), "GroupBox3");
  EXPECT_EQ(out->Parent()->Name(), "GroupBox3");
  EXPECT_EQ(in->Caption(), "Slide &in");
  EXPECT_EQ(out->Caption(), "Slide o&ut");
  EXPECT_FALSE(in->Checked());
  EXPECT_TRUE(out->Checked());
  auto* ok = f.FindComponentAs<ui::TButton>("Button1");
  auto* cancel = f.FindComponentAs<ui::TButton>("Button2");
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->ModalResult(), ui::mrOk);
  EXPECT_EQ(cancel->Caption(), "Cancel");
  EXPECT_TRUE(cancel->Cancel());
  EXPECT_EQ(cancel->ModalResult(), ui::mrCancel);
}

// The form shows the stored settings: right, up and down as themselves,
// every other multiple of 90 as left.
TEST(TiltDialog, ShowsTheStoredSettings) {
  // Each case gives the loaded settings lines, the arrow the selector should show for them, and
  // whether the in radio should be checked.
  const struct {
    Lines lines;
    TDir4CheckSet shown;
    bool in;
  } cases[] = {
      {{"DEGREE=0", "REVERSE=1"}, {ui::tdRight}, true},
      {{"DEGREE=90", "REVERSE=0"}, {ui::tdUp}, false},
      {{"DEGREE=180", "REVERSE=1"}, {ui::tdLeft}, true},
      {{"DEGREE=270", "REVERSE=0"}, {ui::tdDown}, false},
      {{"DEGREE=360", "REVERSE=1"}, {ui::tdLeft}, true},
      {{"DEGREE=-90", "REVERSE=0"}, {ui::tdLeft}, false},
  };
  for (const auto& c : cases) {
    // A fresh instance per case keeps one case's loaded lines from leaking into the next.
    WipeInstance tilt(kTiltSlide);
    loadLines(tilt, c.lines);
    DialogOutcome outcome = showDialog(tilt, {check([&] {
                                                EXPECT_EQ(selector().Checked(), c.shown)
                                                    << c.lines[0];
                                                EXPECT_EQ(slideIn(), c.in);
                                                EXPECT_EQ(slideOut(), !c.in);
                                              }),
                                              cancel()});
    // Cancel must leave the lines exactly as loaded, so DEGREE=360 and DEGREE=-90 stay stored
    // verbatim even though the form showed left.
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(tilt), c.lines);
    EXPECT_EQ(Doorsf::DoorsDlg, nullptr);
  }
}

// OK stores the selected direction's degree and the chosen form; the
// diagonal and centre keys select nothing on this selector.
TEST(TiltDialog, OkStoresDirectionAndForm) {
  // key is a numeric-keypad digit. 6, 8, 4 and 2 give 0, 90, 180 and 270. 7 and 5 change nothing,
  // so the loaded DEGREE=270 survives: key 7 with RadioButton1 saves DEGREE=270 and REVERSE=1.
  const struct {
    int key;
    const char* radio;
    Lines lines;
  } cases[] = {
      {6, "RadioButton1", {"DEGREE=0", "REVERSE=1"}},
      {8, "RadioButton2", {"DEGREE=90", "REVERSE=0"}},
      {4, "RadioButton1", {"DEGREE=180", "REVERSE=1"}},
      {2, "RadioButton2", {"DEGREE=270", "REVERSE=0"}},
      {7, "RadioButton1", {"DEGREE=270", "REVERSE=1"}},
      {5, "RadioButton2", {"DEGREE=270", "REVERSE=0"}},
  };
  for (const auto& c : cases) {
    WipeInstance tilt(kTiltSlide);
    loadLines(tilt, {"DEGREE=270", "REVERSE=0"});
    DialogOutcome outcome =
        showDialog(tilt, {key("Direction4Button1", VK_NUMPAD0 + c.key), click(c.radio), ok()});
    EXPECT_TRUE(outcome.ok);
    // A valid choice must close the form without any message being raised.
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(savedLines(tilt), c.lines) << "numpad" << c.key;
  }
  // A degree shown as left is stored as 180 when OK is pressed untouched.
  WipeInstance tilt(kTiltSlide);
  // 450 is a multiple of 90 outside 0 to 270, so the form shows left. OK without edits then
  // rewrites it as 180, and the name follows.
  loadLines(tilt, {"DEGREE=450", "REVERSE=1"});
  EXPECT_TRUE(showDialog(tilt, {ok()}).ok);
  EXPECT_EQ(savedLines(tilt), (Lines{"DEGREE=180", "REVERSE=1"}));
  EXPECT_EQ(tilt.name(), "Tilt-slide In (Left)");
}

// A degree that is not a multiple of 90 becomes left, out, before the form
// appears, and stays so when the user cancels.
TEST(TiltDialog, ADegreeOffTheFourIsResetEvenOnCancel) {
  // These degrees are not multiples of 90; before the dialog opens, the name shows an empty
  // direction in the brackets.
  for (const char* degree : {"DEGREE=45", "DEGREE=-30", "DEGREE=91"}) {
    WipeInstance tilt(kTiltSlide);
    loadLines(tilt, {degree, "REVERSE=1"});
    EXPECT_EQ(tilt.name(), "Tilt-slide In (");
    DialogOutcome outcome = showDialog(
        tilt, {check([] {
                 EXPECT_EQ(selector().Checked(), TDir4CheckSet{ui::tdLeft});
                 EXPECT_TRUE(slideOut());
               }),
               key("Direction4Button1", VK_NUMPAD0 + 8), click("RadioButton1"), cancel()});
    EXPECT_FALSE(outcome.ok);
    // Although up and in were chosen before Cancel, the lines read 180 and 0. The reset happened
    // when the form opened, and Cancel only drops the user's edits.
    EXPECT_EQ(savedLines(tilt), (Lines{"DEGREE=180", "REVERSE=0"})) << degree;
    EXPECT_EQ(tilt.name(), "Tilt-slide Out (Left)");
  }
}

TEST(TiltDialog, AClickOnAnArrowChoosesIt) {
  // 82 x 82: the up arrow lies above y 35 between x 35 and 46.
  WipeInstance tilt(kTiltSlide);
  // The press and release land at (41, 10), inside the up arrow's area, so up is chosen. The out
  // form stays as this fresh instance had it.
  DialogOutcome outcome =
      showDialog(tilt, {mouse("Direction4Button1", VTR_ACTION_MOUSE_DOWN, 41, 10),
                        mouse("Direction4Button1", VTR_ACTION_MOUSE_UP, 41, 10), ok()});
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(tilt.name(), "Tilt-slide Out (Up)");
}

}  // namespace
