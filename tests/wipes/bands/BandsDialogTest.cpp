/*
 * Drives the four band configuration dialogs (Bands Wipe, Bands Push and their 2 Phase forms)
 * through scripted steps and checks what each stores. Each test loads settings lines into a
 * WipeInstance and calls showDialog with a list of steps: checks, keys, typed text, then OK or
 * cancel. It then compares the outcome and savedLines. Checks that run inside a dialog reach its
 * controls through shownForm, which maps an effect index to the global dialog pointer, so it is
 * only useful while that dialog is up. One test builds the four forms directly and compares their
 * designed properties.
 */
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "bands/BandsDialog.h"
#include "bands/BandsP.h"
#include "bands/BandsP2.h"
#include "bands/BandsW.h"
#include "bands/BandsW2.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

// Effect indices given to WipeInstance; shownForm switches on the same values.
constexpr uint32_t kBandsWipe = 2, kBandsPush = 3, kBandsWipe2 = 6, kBandsPush2 = 7;
constexpr uint32_t kAllBands[] = {kBandsWipe, kBandsPush, kBandsWipe2, kBandsPush2};

// The form of the dialog being shown for effect `index`.
struct BandsForm {
  ui::TForm* form;
  ui::TEdit* Edit1;
  ui::TDirection4Button* Direction4Button1;
  // Returning this lets a BandsForm value be used with -> as well as with the dot.
  BandsForm* operator->() { return this; }
};
// Looks both controls up by component name, so it works on a form built in the test as well as on
// the one being shown; callers use the pointers without a null check.
BandsForm controlsOf(ui::TForm* form) {
  return {form, form->FindComponentAs<ui::TEdit>("Edit1"),
          form->FindComponentAs<ui::TDirection4Button>("Direction4Button1")};
}
// Any index other than the four, or a dialog pointer still null, leaves form null and throws
// logic_error instead of dereferencing null inside a check.
BandsForm shownForm(uint32_t index) {
  ui::TForm* form = nullptr;
  switch (index) {
    case kBandsWipe: form = Bandswf::BandsWipeDlg; break;
    case kBandsPush: form = Bandspf::BandsPushDlg; break;
    case kBandsWipe2: form = Bandsw2f::BandsWipe2Dlg; break;
    case kBandsPush2: form = Bandsp2f::BandsPush2Dlg; break;
  }
  if (!form) throw std::logic_error("no band dialog is shown");
  return controlsOf(form);
}

TEST(BandsDialog, TheFormsDifferOnlyAsDesigned) {
  // Empty handler span: these forms are built with their bindings only, so no event code runs
  // while their properties are read.
  const std::span<const ui::Handler> kNone;
  const TDir4CheckSet axis{ui::tdUp, ui::tdDown};
  const struct {
    std::unique_ptr<ui::TForm> form;
    const char* caption;
    int32_t width, height;
    const char* hint;
    bool axisMode;
  } cases[] = {
      {std::make_unique<ui::TBoundForm>("TBandsWipeDlg", BandsDialog::kAxisBindings, kNone), "Bands Wipe configuration", 280, 209,
       "Select Horizontal or Vertical (use numeric keyboard or mouse)", true},
      {std::make_unique<ui::TBoundForm>("TBandsPushDlg", BandsDialog::kAxisBindings, kNone), "Bands Push  configuration", 281, 205,
       "Select Horizontal or Vertical (use numeric keyboard or mouse)", true},
      {std::make_unique<ui::TBoundForm>("TBandsWipe2Dlg", BandsDialog::kDirectionBindings, kNone), "Bands Wipe 2 Phase configuration", 280, 205,
       "Select direction of first wipe phase (use numeric keyboard or mouse)", false},
      {std::make_unique<ui::TBoundForm>("TBandsPush2Dlg", BandsDialog::kDirectionBindings, kNone), "Bands Push 2 Phase configuration", 280, 207,
       "Select direction of first push phase (use numeric keyboard or mouse)", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.form->Caption(), c.caption);
    EXPECT_EQ(c.form->ClientWidth(), c.width);
    EXPECT_EQ(c.form->ClientHeight(), c.height);
    const BandsForm f = controlsOf(c.form.get());
    const ui::TDirection4Button& d = *f.Direction4Button1;
    EXPECT_EQ(d.Hint(), c.hint);
    // Axis forms (Wipe, Push) have a non-directional multi-select selector; direction forms (the 2
    // Phase ones) have a directional single-select one.
    EXPECT_EQ(d.Direction(), !c.axisMode);
    EXPECT_EQ(d.MultiSelect(), c.axisMode);
    EXPECT_FALSE(d.EightDirections());
    // Axis forms start on the vertical axis, up and down both checked; direction forms start on up
    // alone.
    EXPECT_EQ(d.Checked(), c.axisMode ? axis : TDir4CheckSet{ui::tdUp});
    EXPECT_EQ(f.Edit1->Parent()->Name(), "GroupBox2");
    EXPECT_EQ(c.form->FindComponentAs<ui::TLabel>("Label1")->FocusControl(), f.Edit1);
  }
}

// The check before the form appears, kept even when the user cancels after
// changing every control; phases are forced to the effect's own value.
TEST(BandsDialog, TheResetBeforeTheFormStaysOnCancel) {
  // Worked case: Bands Wipe with DEGREE=180 and BANDS=5. 180 is no axis, so the reset gives
  // DEGREE=0 and BANDS=10, shown as "10" with left and right checked, and PHASES is forced to 1.
  // Wipe 2 with DEGREE=45 also resets although BANDS=12 is valid, and BANDS=1 survives the reset.
  const struct {
    uint32_t index;
    Lines stored;
    const char* shown;
    TDir4CheckSet selected;
    Lines kept;
  } cases[] = {
      {kBandsWipe,
       {"DEGREE=180", "BANDS=5", "PHASES=2"},
       "10",
       {ui::tdLeft, ui::tdRight},
       {"DEGREE=0", "BANDS=10", "PHASES=1"}},
      {kBandsWipe,
       {"DEGREE=90", "BANDS=1", "PHASES=2"},
       "1",
       {ui::tdUp, ui::tdDown},
       {"DEGREE=90", "BANDS=1", "PHASES=1"}},
      {kBandsPush,
       {"DEGREE=90", "BANDS=10000"},
       "10",
       {ui::tdLeft, ui::tdRight},
       {"DEGREE=0", "BANDS=10"}},
      {kBandsPush,
       {"DEGREE=90", "BANDS=9999"},
       "9999",
       {ui::tdUp, ui::tdDown},
       {"DEGREE=90", "BANDS=9999"}},
      {kBandsWipe2,
       {"DEGREE=270", "BANDS=1", "PHASES=1"},
       "10",
       {ui::tdRight},
       {"DEGREE=0", "BANDS=10", "PHASES=2"}},
      {kBandsWipe2,
       {"DEGREE=45", "BANDS=12", "PHASES=1"},
       "10",
       {ui::tdRight},
       {"DEGREE=0", "BANDS=10", "PHASES=2"}},
      {kBandsWipe2,
       {"DEGREE=180", "BANDS=2", "PHASES=1"},
       "2",
       {ui::tdLeft},
       {"DEGREE=180", "BANDS=2", "PHASES=2"}},
      {kBandsPush2,
       {"DEGREE=270", "BANDS=1", "PHASES=1"},
       "1",
       {ui::tdDown},
       {"DEGREE=270", "BANDS=1", "PHASES=2"}},
      {kBandsPush2,
       {"DEGREE=90", "BANDS=0", "PHASES=7"},
       "10",
       {ui::tdRight},
       {"DEGREE=0", "BANDS=10", "PHASES=2"}},
  };
  for (auto& c : cases) {
    // c.stored[0] and [1] are the degree and band lines, enough to tell the cases apart.
    SCOPED_TRACE(c.stored[0] + " " + c.stored[1] + " for index " + std::to_string(c.index));
    WipeInstance bands(c.index);
    loadLines(bands, c.stored);
    // The check runs first, on the form as it appears. The user then picks numpad 4 (left) and
    // types 25 before cancelling, so that every control differs from the reset values.
    DialogOutcome outcome = showDialog(
        bands, {check([&] {
                  auto f = shownForm(c.index);
                  EXPECT_EQ(f.Edit1->Text(), c.shown);
                  EXPECT_EQ(f.Direction4Button1->Checked(), c.selected);
                }),
                key("Direction4Button1", VK_NUMPAD0 + 4), type("Edit1", "25"), cancel()});
    EXPECT_FALSE(outcome.ok);
    // The kept lines are the reset values, not the stored ones: the reset is written before the
    // form shows, and cancelling does not undo it.
    EXPECT_EQ(savedLines(bands), c.kept);
  }
}

// Axis mode: a click selects a whole axis, and only the straight ones.
TEST(BandsDialog, OkStoresTheAxisAndTheBands) {
  // Numpad 4 and 6 give the horizontal axis (DEGREE=0), 8 and 2 the vertical one (90). Diagonal 7
  // and centre 5 leave the stored 90.
  const struct {
    int key;
    const char* degree;
  } cases[] = {{4, "DEGREE=0"},  {6, "DEGREE=0"}, {8, "DEGREE=90"}, {2, "DEGREE=90"},
               {7, "DEGREE=90"}, {5, "DEGREE=90"}};  // no diagonals, no centre: unchanged
  for (uint32_t index : {kBandsWipe, kBandsPush})
    for (auto& c : cases) {
      WipeInstance bands(index);
      loadLines(bands, {"DEGREE=90", "BANDS=3"});
      DialogOutcome outcome = showDialog(
          bands, {key("Direction4Button1", VK_NUMPAD0 + c.key), type("Edit1", "2"), ok()});
      EXPECT_TRUE(outcome.ok);
      Lines expected{c.degree, "BANDS=2"};
      // Bands Push saves only degree and bands; Bands Wipe adds PHASES=1.
      if (index == kBandsWipe) expected.push_back("PHASES=1");
      EXPECT_EQ(savedLines(bands), expected) << "index " << index << " numpad" << c.key;
    }
}

// Direction mode: one of four directions, the first phase's.
TEST(BandsDialog, OkStoresTheFirstPhaseDirectionAndTheBands) {
  // Numpad 6, 8, 4 and 2 map to 0, 90, 180 and 270. Diagonal 9 and centre 5 keep the stored 270.
  const struct {
    int key;
    const char* degree;
  } cases[] = {{6, "DEGREE=0"},   {8, "DEGREE=90"}, {4, "DEGREE=180"}, {2, "DEGREE=270"},
               {9, "DEGREE=270"}, {5, "DEGREE=270"}};  // no diagonals, no centre: unchanged
  for (uint32_t index : {kBandsWipe2, kBandsPush2})
    for (auto& c : cases) {
      WipeInstance bands(index);
      loadLines(bands, {"DEGREE=270", "BANDS=3", "PHASES=1"});
      DialogOutcome outcome = showDialog(
          bands, {key("Direction4Button1", VK_NUMPAD0 + c.key), type("Edit1", "9999"), ok()});
      EXPECT_TRUE(outcome.ok);
      // PHASES is saved as 2 whatever was stored; 9999 is the top of the accepted band range.
      EXPECT_EQ(savedLines(bands), (Lines{c.degree, "BANDS=9999", "PHASES=2"}))
          << "index " << index << " numpad" << c.key;
    }
}

// A count outside 2..9999 (or no number) keeps the focus in the field and
// the dialog open, whichever way the user tries to leave it.
TEST(BandsDialog, TheBandCountIsCheckedWhenTheFocusLeaves) {
  // Type 0x30 is the message box style every refusal must carry.
  const Message expected{"Input error", "The number of bands must be in the interval 2-9999", 0x30};
  for (uint32_t index : kAllBands) {
    SCOPED_TRACE(index);
    WipeInstance bands(index);
    // The refusal must leave Edit1 focused, no modal result set and the form still showing.
    auto stillOpen = check([index] {
      auto f = shownForm(index);
      EXPECT_EQ(f.form->ActiveControl(), f.Edit1);
      EXPECT_EQ(f.form->ModalResult(), ui::mrNone);
      EXPECT_TRUE(f.form->Showing());
    });
    // Each refused value leaves the field by a different route: "1" (below 2) by OK, "10000" by
    // Enter, "abc" by a focus move. "2" is then accepted, and numpad 8 gives 90 in both modes.
    // This gives exactly three messages.
    DialogOutcome outcome = showDialog(bands, {
                                                  type("Edit1", "1"),
                                                  ok(),
                                                  stillOpen,
                                                  type("Edit1", "10000"),
                                                  key("Edit1", VK_RETURN),
                                                  stillOpen,
                                                  type("Edit1", "abc"),
                                                  focus("Direction4Button1"),
                                                  stillOpen,
                                                  type("Edit1", "2"),
                                                  focus("Direction4Button1"),
                                                  key("Direction4Button1", VK_NUMPAD0 + 8),
                                                  ok(),
                                              });
    EXPECT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.messages.size(), 3u);
    for (auto& m : outcome.messages) {
      EXPECT_EQ(m.caption, expected.caption);
      EXPECT_EQ(m.text, expected.text);
      EXPECT_EQ(m.type, expected.type);
    }
    EXPECT_EQ(savedLines(bands)[0], "DEGREE=90");
    EXPECT_EQ(savedLines(bands)[1], "BANDS=2");
  }
}

// A count shown from the settings is checked only once the user leaves the
// field: OK without touching it keeps a stored 1.  Text that is no number
// when OK is taken (the field never had the focus) writes nothing back.
TEST(BandsDialog, OkTakesTheFieldAsItStands) {
  // A stored 1, below the edit range, passes: OK without touching the field runs no check.
  // PHASES=1 is added for Bands Wipe.
  WipeInstance wipe(kBandsWipe);
  loadLines(wipe, {"DEGREE=90", "BANDS=1"});
  EXPECT_TRUE(showDialog(wipe, {ok()}).ok);
  EXPECT_EQ(savedLines(wipe), (Lines{"DEGREE=90", "BANDS=1", "PHASES=1"}));

  WipeInstance push2(kBandsPush2);
  loadLines(push2, {"DEGREE=90", "BANDS=7", "PHASES=1"});
  // SetText changes the field without giving it the focus, so no range check runs. Numpad 4 would
  // give 180.
  DialogOutcome outcome =
      showDialog(push2, {key("Direction4Button1", VK_NUMPAD0 + 4),
                         check([] { shownForm(kBandsPush2).Edit1->SetText("seven"); }), ok()});
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.messages.empty());
  // OK fails silently and the dialog writes nothing: neither the band count nor the left direction
  // is saved. Only the reset's PHASES=2 remains.
  EXPECT_EQ(savedLines(push2), (Lines{"DEGREE=90", "BANDS=7", "PHASES=2"}));
}

}  // namespace
