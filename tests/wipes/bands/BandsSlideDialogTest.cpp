// The dialogs of Bands Slide and Bands Slide 2 Phase: one design, two forms.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "bands/BandsS.h"
#include "bands/BandsS2.h"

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

// Indices of Bands Slide and Bands Slide 2 Phase, as given to WipeInstance.
constexpr uint32_t kBandsSlide = 20, kBandsSlide2 = 25;

// Any index other than kBandsSlide yields the 2 Phase dialog's pointer.
ui::TForm* shown(uint32_t index) {
  return index == kBandsSlide ? Bandssf::BandsSlideDlg : Bandss2f::BandsSlide2Dlg;
}

// The settings lines of an effect, PHASES=2 in their place for 2 Phase.
Lines linesOf(uint32_t index, const char* degree, const char* bands, const char* reverse) {
  // Bands Slide saves three lines; 2 Phase puts PHASES=2 before REVERSE, giving four lines in
  // saved order.
  if (index == kBandsSlide) return {degree, bands, reverse};
  return {degree, bands, "PHASES=2", reverse};
}

TEST(BandsSlideDialog, TheTwoFormsDifferInCaptionAndSize) {
  const struct {
    const char* form;
    const char* caption;
    int32_t width, height;
  } cases[] = {{"TBandsSlideDlg", "Bands Slide configuration", 265, 238},
               {"TBandsSlide2Dlg", "Bands Slide 2 Phase  configuration", 280, 240}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Both forms are built from the same bindings and handlers, so the rest of the checks must
    // hold for each.
    ui::TBoundForm form(c.form, BandsSlide::kBindings, BandsEdit::kHandlers);
    EXPECT_EQ(form.Caption(), c.caption);
    EXPECT_EQ(form.ClientWidth(), c.width);
    EXPECT_EQ(form.ClientHeight(), c.height);
    const auto& selector = *form.FindComponentAs<ui::TDirection4Button>("Direction4Button1");
    EXPECT_EQ(selector.Hint(), "Select slide direction (use numeric keyboard or mouse)");
    // The slide selector is in axis mode: non-directional, multi-select, starting on the vertical
    // axis.
    EXPECT_FALSE(selector.Direction());
    EXPECT_TRUE(selector.MultiSelect());
    EXPECT_EQ(selector.Checked(), (TDir4CheckSet{ui::tdUp, ui::tdDown}));
    EXPECT_EQ(form.FindComponentAs<ui::TRadioButton>("RadioButton1")->Caption(), "Slide &in");
    EXPECT_EQ(form.FindComponentAs<ui::TRadioButton>("RadioButton2")->Caption(), "Slide o&ut");
    // "Slide out" is the default sense.
    EXPECT_TRUE(form.FindComponentAs<ui::TRadioButton>("RadioButton2")->Checked());
    EXPECT_EQ(form.FindComponentAs<ui::TLabel>("Label1")->FocusControl(),
              form.FindComponentAs<ui::TEdit>("Edit1"));
  }
}

// A degree other than 0 and 90 or a count outside 1..9999 gives 270 (the
// vertical push), no REVERSE and 10 bands before the form appears; 270
// shows as horizontal.  2 Phase sets PHASES 2 in every case.  All of it
// stays when the user cancels after changing every control.
TEST(BandsSlideDialog, TheResetBeforeTheFormStaysOnCancel) {
  // Worked case: DEGREE=0 with BANDS=10000 is out of range, so the reset gives 270, shown as
  // horizontal, 10 bands and out. DEGREE=90 with BANDS=1 is kept whole, shown as "1", vertical and
  // in (REVERSE=1), because the reset accepts 1.
  const struct {
    const char *degree, *bands, *reverse;
    const char* shown;
    TDir4CheckSet axis;
    bool in;
    Lines kept;  // degree, bands, reverse
  } cases[] = {
      {"DEGREE=45",
       "BANDS=5",
       "REVERSE=1",
       "10",
       {ui::tdLeft, ui::tdRight},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      {"DEGREE=90",
       "BANDS=0",
       "REVERSE=1",
       "10",
       {ui::tdLeft, ui::tdRight},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      {"DEGREE=0",
       "BANDS=10000",
       "REVERSE=0",
       "10",
       {ui::tdLeft, ui::tdRight},
       false,
       {"DEGREE=270", "BANDS=10", "REVERSE=0"}},
      {"DEGREE=90",
       "BANDS=1",
       "REVERSE=1",
       "1",
       {ui::tdUp, ui::tdDown},
       true,
       {"DEGREE=90", "BANDS=1", "REVERSE=1"}},
      {"DEGREE=0",
       "BANDS=9999",
       "REVERSE=0",
       "9999",
       {ui::tdLeft, ui::tdRight},
       false,
       {"DEGREE=0", "BANDS=9999", "REVERSE=0"}},
  };
  for (uint32_t index : {kBandsSlide, kBandsSlide2})
    for (auto& c : cases) {
      SCOPED_TRACE(testing::Message() << index << " " << c.degree << " " << c.bands);
      WipeInstance slide(index);
      Lines stored{c.degree, c.bands, c.reverse};
      // PHASES=1 goes before REVERSE, where the 2 Phase effect keeps it; the reset is expected to
      // turn it into 2.
      if (index == kBandsSlide2) stored.insert(stored.begin() + 2, "PHASES=1");
      loadLines(slide, stored);
      DialogOutcome outcome = showDialog(
          slide,
          {check([&] {
             EXPECT_EQ(control<ui::TEdit>(shown(index), "Edit1").Text(), c.shown);
             EXPECT_EQ(control<ui::TDirection4Button>(shown(index), "Direction4Button1").Checked(),
                       c.axis);
             EXPECT_EQ(control<ui::TRadioButton>(shown(index), "RadioButton1").Checked(), c.in);
             EXPECT_EQ(control<ui::TRadioButton>(shown(index), "RadioButton2").Checked(), !c.in);
           }),
           click(c.in ? "RadioButton2" : "RadioButton1"),
           key("Direction4Button1", VK_NUMPAD0 + (c.axis.Contains(ui::tdUp) ? 4 : 8)),
           type("Edit1", "25"), cancel()});
      EXPECT_FALSE(outcome.ok);
      // After cancel the reset values remain, with PHASES=2 added for 2 Phase.
      EXPECT_EQ(savedLines(slide),
                linesOf(index, c.kept[0].c_str(), c.kept[1].c_str(), c.kept[2].c_str()));
    }
}

TEST(BandsSlideDialog, OkStoresTheSenseTheAxisAndTheBands) {
  const struct {
    std::vector<StepDriver::Step> steps;
    Lines lines;  // degree, bands, reverse
  } cases[] = {
      {{click("RadioButton1"), key("Direction4Button1", VK_NUMPAD0 + 8), type("Edit1", "25")},
       {"DEGREE=90", "BANDS=25", "REVERSE=1"}},
      {{key("Direction4Button1", VK_NUMPAD0 + 2), type("Edit1", "2")},
       {"DEGREE=90", "BANDS=2", "REVERSE=0"}},
      // No diagonals in axis mode: the selection stays horizontal.
      {{key("Direction4Button1", VK_NUMPAD0 + 9), click("RadioButton2")},
       {"DEGREE=0", "BANDS=10", "REVERSE=0"}},
      {{}, {"DEGREE=0", "BANDS=10", "REVERSE=0"}},
  };
  for (uint32_t index : {kBandsSlide, kBandsSlide2})
    for (auto& c : cases) {
      WipeInstance slide(index);
      // Copied so the const cases stay intact while OK is appended.
      std::vector<StepDriver::Step> steps = c.steps;
      steps.push_back(ok());
      DialogOutcome outcome = showDialog(slide, steps);
      EXPECT_TRUE(outcome.ok);
      EXPECT_TRUE(outcome.messages.empty());
      EXPECT_EQ(savedLines(slide),
                linesOf(index, c.lines[0].c_str(), c.lines[1].c_str(), c.lines[2].c_str()))
          << index;
    }
}

// A count outside 2..9999 keeps the focus in Edit1 and the dialog open;
// text that is no integer when OK is taken (the field never lost the
// focus) stores 10 bands, in both dialogs.
TEST(BandsSlideDialog, TheBandCountIsCheckedAndNoIntegerStoresTen) {
  for (uint32_t index : {kBandsSlide, kBandsSlide2}) {
    WipeInstance slide(index);
    auto stillOpen = check([index] {
      EXPECT_EQ(shown(index)->ActiveControl(), &control<ui::TEdit>(shown(index), "Edit1"));
      EXPECT_EQ(shown(index)->ModalResult(), ui::mrNone);
    });
    // "1" is refused on OK and "x" on Enter, giving two messages. "7" is then accepted when the
    // focus moves away, and OK closes the dialog.
    DialogOutcome outcome = showDialog(
        slide, {type("Edit1", "1"), ok(), stillOpen, type("Edit1", "x"), key("Edit1", VK_RETURN),
                stillOpen, type("Edit1", "7"), focus("Direction4Button1"), ok()});
    EXPECT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.messages.size(), 2u);
    EXPECT_EQ(outcome.messages[0].text, "The number of bands must be in the interval 2-9999");
    EXPECT_EQ(outcome.messages[0].caption, "Input error");
    EXPECT_EQ(outcome.messages[0].type, 0x30u);
    EXPECT_EQ(savedLines(slide)[1], "BANDS=7");

    // Valid settings, so no reset; the instance is reused for a second run.
    loadLines(slide, {"DEGREE=90", "BANDS=5"});
    outcome = showDialog(
        slide,
        {check([index] { control<ui::TEdit>(shown(index), "Edit1").SetText("seven"); }), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(savedLines(slide)[0], "DEGREE=90");
    EXPECT_EQ(savedLines(slide)[1], "BANDS=10");
  }
}

}  // namespace
