// The dialogs of Falling Bands Slide, Push and Wipe: the same controls, the
// slide's with a choice of picture to slide.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "bands/FBandsP.h"
#include "bands/FBandsS.h"
#include "bands/FBandsW.h"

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

// The effect indices the library is asked for; kAll runs each test over all three dialogs in turn.
constexpr uint32_t kSlide = 22, kPush = 23, kWipe = 24;
constexpr uint32_t kAll[] = {kSlide, kPush, kWipe};

// Any index other than kSlide or kPush falls to the wipe form.
ui::TForm* shown(uint32_t index) {
  switch (index) {
    case kSlide: return FBandssf::FallingBandsSlideDlg;
    case kPush: return FBandspf::FallingBandsPushDlg;
    default: return FBandswf::FallingBandsWipeDlg;
  }
}

// The lines of an effect from its first three; the slide adds REVERSE.
Lines linesOf(uint32_t index, Lines lines, const char* reverse = "REVERSE=0") {
  // Push and Wipe keep their three lines, so only kSlide gets the fourth; linesOf(kPush, {D, B,
  // O}) returns them unchanged, while linesOf(kSlide, ...) appends REVERSE=0 unless told
  // otherwise.
  if (index == kSlide) lines.push_back(reverse);
  return lines;
}

TEST(FallingBandsDialog, TheFormsDifferOnlyAsDesigned) {
  const char* moving =
      "Check this to make the bottommost/rightmost band start moving first. (Normally the "
      "topmost/leftmost band starts moving first)";
  const struct {
    const char* form;
    std::span<const ui::Binding> bindings;
    const char* caption;
    int32_t width, height;
    const char *hint, *checkHint;
  } cases[] = {
      {"TFallingBandsSlideDlg", FallingBands::kSlideBindings, "Falling Bands Slide configuration",
       272, 263, "Select slide direction (use numeric keyboard or mouse)", moving},
      {"TFallingBandsPushDlg", FallingBands::kBindings, "Falling Bands Push configuration", 255,
       222, "Select push direction (use numeric keyboard or mouse)", moving},
      {"TFallingBandsWipeDlg", FallingBands::kBindings, "Falling Bands Wipe configuration", 258,
       234, "Select wipe direction (use numeric keyboard or mouse)",
       "Check this to make the bottommost/rightmost band wipe first. (Normally the "
       "topmost/leftmost band is wiped first)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Each form is built by name from its bindings and the shared BandsEdit handlers, with no
    // WipeInstance behind it, so this checks the designed layout alone.
    ui::TBoundForm form(c.form, c.bindings, BandsEdit::kHandlers);
    EXPECT_EQ(form.Caption(), c.caption);
    EXPECT_EQ(form.ClientWidth(), c.width);
    EXPECT_EQ(form.ClientHeight(), c.height);
    // A selector of four directions with one choice.
    const auto& selector = *form.FindComponentAs<ui::TDirection4Button>("Direction4Button1");
    EXPECT_EQ(selector.Hint(), c.hint);
    EXPECT_TRUE(selector.Direction());
    EXPECT_FALSE(selector.MultiSelect());
    EXPECT_FALSE(selector.EightDirections());
    const auto& otherEnd = *form.FindComponentAs<ui::TCheckBox>("CheckBox1");
    EXPECT_EQ(otherEnd.Caption(), "Start in opposite &end");
    EXPECT_EQ(otherEnd.Hint(), c.checkHint);
    // The slide case is recognised by its bindings having three entries; RadioButton1 and Bevel1
    // must exist exactly then.
    const bool slide = c.bindings.size() == 3;
    EXPECT_EQ(form.FindComponent("RadioButton1") != nullptr, slide);
    EXPECT_EQ(form.FindComponent("Bevel1") != nullptr, slide);
    if (slide) {
      EXPECT_EQ(form.FindComponentAs<ui::TRadioButton>("RadioButton1")->Caption(),
                "Slide new picture &in");
      // RadioButton2 starts checked, so the slide-in button RadioButton1 is off in the designed
      // state.
      EXPECT_TRUE(form.FindComponentAs<ui::TRadioButton>("RadioButton2")->Checked());
    }
    // Label1 points at Edit1, so the label's accelerator moves focus to the band count field.
    EXPECT_EQ(form.FindComponentAs<ui::TLabel>("Label1")->FocusControl(),
              form.FindComponentAs<ui::TEdit>("Edit1"));
  }
}

// A degree other than the four or a count outside 1..9999 brings back every
// default before the form appears; the reset stays when the user cancels
// after changing every control.  Settings in range are shown as stored.
TEST(FallingBandsDialog, TheResetBeforeTheFormStaysOnCancel) {
  // Each case loads `stored`, checks that the form shows `shown`, `selected` and `otherEnd`, then
  // changes every control and cancels; `kept` and `reverse` are what must be saved afterwards.
  // DEGREE=180 with BANDS=0 still saves DEGREE=270 and REVERSE=0, because one bad value brings
  // back every default.
  const struct {
    Lines stored;  // degree, bands, other end (reverse 1 for the slide)
    const char* shown;
    TDir4CheckSet selected;
    bool otherEnd;
    Lines kept;
    const char* reverse;
  } cases[] = {
      {{"DEGREE=45", "BANDS=5", "OTHEREND=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "OTHEREND=0"},
       "REVERSE=0"},
      {{"DEGREE=180", "BANDS=0", "OTHEREND=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "OTHEREND=0"},
       "REVERSE=0"},
      {{"DEGREE=0", "BANDS=10000", "OTHEREND=1"},
       "10",
       {ui::tdDown},
       false,
       {"DEGREE=270", "BANDS=10", "OTHEREND=0"},
       "REVERSE=0"},
      {{"DEGREE=180", "BANDS=1", "OTHEREND=1"},
       "1",
       {ui::tdLeft},
       true,
       {"DEGREE=180", "BANDS=1", "OTHEREND=1"},
       "REVERSE=1"},
      {{"DEGREE=0", "BANDS=9999", "OTHEREND=0"},
       "9999",
       {ui::tdRight},
       false,
       {"DEGREE=0", "BANDS=9999", "OTHEREND=0"},
       "REVERSE=1"},
  };
  for (uint32_t index : kAll)
    for (auto& c : cases) {
      SCOPED_TRACE(testing::Message() << index << " " << c.stored[0] << " " << c.stored[1]);
      WipeInstance falling(index);
      // The slide always gets REVERSE=1 stored, so its slide-in button shows checked unless a
      // reset has cleared it.
      loadLines(falling, linesOf(index, c.stored, "REVERSE=1"));
      std::vector<StepDriver::Step> steps{
          check([&] {
            EXPECT_EQ(control<ui::TEdit>(shown(index), "Edit1").Text(), c.shown);
            EXPECT_EQ(control<ui::TDirection4Button>(shown(index), "Direction4Button1").Checked(),
                      c.selected);
            EXPECT_EQ(control<ui::TCheckBox>(shown(index), "CheckBox1").Checked(), c.otherEnd);
          }),
          key("Direction4Button1", VK_NUMPAD0 + 8), click("CheckBox1"), type("Edit1", "25")};
      if (index == kSlide) {
        // This check runs before RadioButton2 is clicked, so it sees the loaded or reset REVERSE.
        steps.push_back(check([&] {
          EXPECT_EQ(control<ui::TRadioButton>(shown(index), "RadioButton1").Checked(),
                    std::string(c.reverse) == "REVERSE=1");
        }));
        steps.push_back(click("RadioButton2"));
      }
      steps.push_back(cancel());
      DialogOutcome outcome = showDialog(falling, steps);
      EXPECT_FALSE(outcome.ok);
      // The edits made on the form are discarded, but a reset made before the form appeared is
      // what gets saved.
      EXPECT_EQ(savedLines(falling), linesOf(index, c.kept, c.reverse));
    }
}

// Four directions by keypad; a diagonal or the centre cannot be chosen.
TEST(FallingBandsDialog, OkStoresTheDirectionTheEndAndTheBands) {
  // Keypad digits map to degrees: 6 (right) to 0, 8 (up) to 90, 4 (left) to 180 and 2 (down) to
  // 270. Keys 9 (a diagonal) and 5 (centre) leave the default 270 selected.
  const struct {
    int key;
    const char* degree;
  } cases[] = {{6, "DEGREE=0"},   {8, "DEGREE=90"},  {4, "DEGREE=180"},
               {2, "DEGREE=270"}, {9, "DEGREE=270"}, {5, "DEGREE=270"}};
  for (uint32_t index : kAll)
    for (auto& c : cases) {
      WipeInstance falling(index);
      std::vector<StepDriver::Step> steps{key("Direction4Button1", VK_NUMPAD0 + c.key),
                                          click("CheckBox1"), type("Edit1", "2")};
      // Only the slide has RadioButton1; choosing it is saved as REVERSE=1.
      if (index == kSlide) steps.push_back(click("RadioButton1"));
      steps.push_back(ok());
      DialogOutcome outcome = showDialog(falling, steps);
      EXPECT_TRUE(outcome.ok);
      // Every run toggles CheckBox1 from its default off and types 2, so OTHEREND=1 and BANDS=2
      // follow whatever key was pressed.
      EXPECT_EQ(savedLines(falling),
                linesOf(index, {c.degree, "BANDS=2", "OTHEREND=1"}, "REVERSE=1"))
          << index << " numpad" << c.key;
    }
}

// A count outside 2..9999 keeps the dialog open; text that is no integer
// when OK is taken (the field never lost the focus) stores 10 bands.
TEST(FallingBandsDialog, TheBandCountIsCheckedAndNoIntegerStoresTen) {
  for (uint32_t index : kAll) {
    WipeInstance falling(index);
    // 10000 is rejected when Edit1 loses focus: exactly one message is raised and focus goes back
    // to Edit1, so typing 3 replaces the value and OK then succeeds.
    DialogOutcome outcome =
        showDialog(falling, {type("Edit1", "10000"), focus("CheckBox1"), check([index] {
                               EXPECT_EQ(shown(index)->ActiveControl(),
                                         &control<ui::TEdit>(shown(index), "Edit1"));
                             }),
                             type("Edit1", "3"), ok()});
    EXPECT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text, "The number of bands must be in the interval 2-9999");
    // Index 1 of the saved lines is BANDS, after DEGREE.
    EXPECT_EQ(savedLines(falling)[1], "BANDS=3");

    // The same instance is shown again. SetText changes the field without it ever losing focus, so
    // the range check does not run; OK stores BANDS=10 for the non-integer text, and DEGREE from
    // key 4 is still stored.
    outcome = showDialog(
        falling, {check([index] { control<ui::TEdit>(shown(index), "Edit1").SetText("many"); }),
                  key("Direction4Button1", VK_NUMPAD0 + 4), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(savedLines(falling)[0], "DEGREE=180");
    EXPECT_EQ(savedLines(falling)[1], "BANDS=10");
  }
}

}  // namespace
