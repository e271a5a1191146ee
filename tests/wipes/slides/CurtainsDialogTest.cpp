// Curtain Wipe, Curtain Push and Curtain Slide+ as a host sees them: names,
// settings lines, frames through the exports, and their dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "DialogRun.h"
#include "LineOrigins.h"
#include "slides/CurtainP.h"
#include "slides/CurtainS.h"
#include "slides/CurtainW.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::GlobalHandle;
using testsupport::loadLines;
using testsupport::provenancePicture;
using testsupport::rowOrigins;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

// Export indices of the three curtain effects, as passed to WipeInstance and the pi exports.
constexpr uint32_t kCurtainPush = 10, kCurtainWipe = 17, kCurtainSlide = 18;
// A direction selector with multiple selection shows an axis as a pair of checked directions.
const TDir4CheckSet kHorizontal{ui::tdLeft, ui::tdRight}, kVertical{ui::tdUp, ui::tdDown};

// The form pointer for the dialog being shown; every index but push and wipe maps to the Curtain
// Slide+ form. The cancel test expects it to be null once the dialog has closed.
ui::TForm* shownForm(uint32_t index) {
  switch (index) {
    case kCurtainPush: return Curtaipf::CurtainPushDlg;
    case kCurtainWipe: return Curtaiwf::CurtainWipeDlg;
    default: return Curtaisf::CurtainSlideDlg;
  }
}
// Only usable while a dialog is open, inside a check step, since the form pointer is looked up at
// that moment.
template <class T>
T& shown(uint32_t index, const char* name) {
  return testsupport::control<T>(shownForm(index), name);
}

TEST(CurtainExports, NamesLinesAndFlags) {
  // The name follows the settings: degree 0 reads as Hor. or Horizontal and any other degree as
  // vertical, REVERSE 1 reads as In and any other value as Out. Keys match regardless of case,
  // "$1" reads as 1, and saving writes upper-case keys and 0 or 1 for REVERSE.
  const struct {
    uint32_t index;
    Lines loaded;
    const char* name;
    Lines saved;
  } cases[] = {
      {kCurtainWipe, {}, "Curtain Wipe Out (Hor.)", {"DEGREE=0", "REVERSE=0"}},
      {kCurtainPush, {"DEGREE=90", "REVERSE=1"}, "Curtain Push In (Ver.)", {"DEGREE=90", "REVERSE=1"}},
      // Loaded values are not checked; REVERSE is set only by 1.
      {kCurtainWipe, {"DEGREE=45", "REVERSE=2"}, "Curtain Wipe Out (Ver.)", {"DEGREE=45", "REVERSE=0"}},
      {kCurtainPush, {"degree=-90", "reverse=$1"}, "Curtain Push In (Ver.)", {"DEGREE=-90", "REVERSE=1"}},
      {kCurtainSlide, {}, "Curtain Slide+ Out (Horizontal)", {"DEGREE=0", "REVERSE=0", "FLAP=0"}},
      {kCurtainSlide,
       {"DEGREE=90", "REVERSE=1", "FLAP=1"},
       "Curtain Slide+ In (Vertical, Flap)",
       {"DEGREE=90", "REVERSE=1", "FLAP=1"}},
      {kCurtainSlide,
       {"DEGREE=45", "REVERSE=257", "FLAP=1"},
       "Curtain Slide+ Out (Vertical, Flap)",
       {"DEGREE=45", "REVERSE=0", "FLAP=1"}},
  };
  // Each case uses a fresh instance, so settings do not carry over from one case to the next.
  for (auto& c : cases) {
    WipeInstance curtain(c.index);
    loadLines(curtain, c.loaded);
    EXPECT_EQ(curtain.name(), c.name);
    EXPECT_EQ(savedLines(curtain), c.saved) << c.name;
    // Loading at an index equal to the number of settings returns false and leaves the settings as
    // they were.
    EXPECT_FALSE(curtain.load(int32_t(c.saved.size()), "DEGREE=90"));
    EXPECT_EQ(savedLines(curtain), c.saved) << "a line beyond the settings changes nothing";
    // All three effects report the same flags, and the per-instance query agrees with the global
    // one.
    EXPECT_EQ(piLocalFlags(c.index, curtain.handle), 0x10032A01u);
    EXPECT_EQ(piFlags(c.index), 0x10032A01u);
  }
  // With no instance the local name is the bare effect name.
  EXPECT_STREQ(piLocalName(kCurtainPush, nullptr), "Curtain Push");
  EXPECT_STREQ(piLocalName(kCurtainSlide, nullptr), "Curtain Slide+");
}

// Through the exports the progress of frame 1 of 6 is the double 1 / 5;
// the curtains stand where the extended-precision products put them.
TEST(CurtainExports, FramesOfARunAndDegreesThatDrawNothing) {
  auto a = provenancePicture('A', 11, 2);
  auto b = provenancePicture('B', 11, 2);
  WipeInstance wipe(kCurtainWipe);
  // Frame 1 of 6 puts the wipe's edge so that B fills columns 3..7 of the 11.
  GlobalHandle frame(wipe.render(a->data(), b->data(), 6, 1));
  EXPECT_EQ(rowOrigins(frame.get(), 1), "A0 A1 A2 B3 B4 B5 B6 B7 A8 A9 A10");
  for (uint32_t index : {kCurtainWipe, kCurtainPush}) {
    WipeInstance odd(index);
    loadLines(odd, {"DEGREE=45", "REVERSE=1"});
    // At degree 45, frames 0, 3 and 5, progress 0 to 1, are each drawn as a copy of A in either
    // form.
    for (int32_t f : {0, 3, 5}) {
      GlobalHandle out(odd.render(a->data(), b->data(), 6, f));
      ASSERT_NE(out.get(), nullptr) << "the frame is drawn, as the copy of A";
      EXPECT_EQ(testsupport::sourceMap(out.get()), Lines(2, "aaaaaaaaaaa"));
    }
  }
  WipeInstance slide(kCurtainSlide);
  loadLines(slide, {"DEGREE=0", "REVERSE=0", "FLAP=1"});
  // With the flap on, frame 0 shows column 1 of A one row lower, leaving its top pixel without a
  // source.
  GlobalHandle first(slide.render(a->data(), b->data(), 6, 0));
  EXPECT_EQ(testsupport::columnOrigins(first.get(), 1), "K A0") << "rippled A on the first frame";
}

TEST(CurtainDialogs, TheFormsDifferAsDesigned) {
  // The forms are built straight from their bindings with no handlers, so these are the designed
  // values before any settings are applied.
  const std::span<const ui::Handler> kNone;
  const struct {
    std::unique_ptr<ui::TForm> form;
    const char* caption;
    int32_t width, height;
    TDir4CheckSet designed;
    const char *in, *out;
  } cases[] = {
      // The wipe's form file sets three positions before it turns on
      // multiple selection: only a form being loaded takes them.
      {std::make_unique<ui::TBoundForm>("TCurtainWipeDlg", Curtains::kDialogBindings, kNone),
       "Curtain Wipe configuration", 280, 217, TDir4CheckSet{ui::tdUp, ui::tdRight, ui::tdDown},
       "Wipe new picture &in", "Wipe new picture o&ut"},
      {std::make_unique<ui::TBoundForm>("TCurtainPushDlg", Curtains::kDialogBindings, kNone),
       "Curtain Push configuration", 279, 213, kVertical, "Push new picture &in",
       "Push old picture o&ut"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.form->Caption(), c.caption);
    EXPECT_EQ(c.form->ClientWidth(), c.width);
    EXPECT_EQ(c.form->ClientHeight(), c.height);
    EXPECT_TRUE(c.form->ShowHint());
    auto& selector = *c.form->FindComponentAs<ui::TDirection4Button>("Direction4Button1");
    EXPECT_EQ(selector.Checked(), c.designed);
    EXPECT_FALSE(selector.Direction());
    EXPECT_TRUE(selector.MultiSelect());
    EXPECT_EQ(selector.Hint(), "Select Horizontal or Vertical (use numeric keyboard or mouse)");
    EXPECT_EQ(c.form->FindComponentAs<ui::TRadioButton>("RadioButton1")->Caption(), c.in);
    EXPECT_EQ(c.form->FindComponentAs<ui::TRadioButton>("RadioButton2")->Caption(), c.out);
    EXPECT_TRUE(c.form->FindComponentAs<ui::TRadioButton>("RadioButton2")->Checked());
  }
}

// The form shows the stored settings; OK stores the axis (90 exactly for
// up and down) and the form chosen on the radio buttons.
TEST(CurtainDialogs, OkStoresTheAxisAndTheForm) {
  // Each effect loads vertical and In, confirms the form shows that, then switches to horizontal
  // and Out and back, checking the first two saved lines after each OK.
  for (uint32_t index : {kCurtainWipe, kCurtainPush, kCurtainSlide}) {
    SCOPED_TRACE(index);
    WipeInstance curtain(index);
    loadLines(curtain, {"DEGREE=90", "REVERSE=1"});
    // Numpad 4 on the selector gives the horizontal pair, stored as DEGREE=0, and RadioButton2 the
    // out form.
    DialogOutcome toOut = showDialog(
        curtain, {check([index] {
                    EXPECT_EQ(shown<ui::TDirection4Button>(index, "Direction4Button1").Checked(), kVertical);
                    EXPECT_TRUE(shown<ui::TRadioButton>(index, "RadioButton1").Checked());
                    EXPECT_FALSE(shown<ui::TRadioButton>(index, "RadioButton2").Checked());
                  }),
                  key("Direction4Button1", VK_NUMPAD0 + 4), click("RadioButton2"), ok()});
    EXPECT_TRUE(toOut.ok);
    EXPECT_EQ(savedLines(curtain)[0], "DEGREE=0");
    EXPECT_EQ(savedLines(curtain)[1], "REVERSE=0");
    // Numpad 2 gives the vertical pair, stored as exactly 90, and RadioButton1 the in form.
    DialogOutcome toIn = showDialog(
        curtain, {check([index] {
                    EXPECT_EQ(shown<ui::TDirection4Button>(index, "Direction4Button1").Checked(), kHorizontal);
                  }),
                  key("Direction4Button1", VK_NUMPAD0 + 2), click("RadioButton1"), ok()});
    EXPECT_TRUE(toIn.ok);
    EXPECT_EQ(savedLines(curtain)[0], "DEGREE=90");
    EXPECT_EQ(savedLines(curtain)[1], "REVERSE=1");
  }
}

// A degree other than 0 and 90 is reset before the form appears and stays
// reset on Cancel: to 0 and the out form for the curtain wipe and push, to
// 0 alone for Curtain Slide+.  Cancel after changing every control keeps
// the rest.
TEST(CurtainDialogs, AnOddDegreeIsResetEvenOnCancel) {
  // Each case lists the loaded lines, the lines kept after Cancel, the name then shown and the
  // selection the form opens with.
  const struct {
    uint32_t index;
    Lines loaded, kept;
    const char* name;
    TDir4CheckSet shown;
  } cases[] = {
      {kCurtainWipe, {"DEGREE=45", "REVERSE=1"}, {"DEGREE=0", "REVERSE=0"}, "Curtain Wipe Out (Hor.)",
       kHorizontal},
      {kCurtainPush, {"DEGREE=180", "REVERSE=1"}, {"DEGREE=0", "REVERSE=0"}, "Curtain Push Out (Hor.)",
       kHorizontal},
      {kCurtainPush, {"DEGREE=90", "REVERSE=1"}, {"DEGREE=90", "REVERSE=1"}, "Curtain Push In (Ver.)",
       kVertical},
      {kCurtainSlide,
       {"DEGREE=45", "REVERSE=1", "FLAP=1"},
       {"DEGREE=0", "REVERSE=1", "FLAP=1"},
       "Curtain Slide+ In (Horizontal, Flap)",
       kHorizontal},
  };
  for (auto& c : cases) {
    WipeInstance curtain(c.index);
    loadLines(curtain, c.loaded);
    const uint32_t index = c.index;
    const TDir4CheckSet selection = c.shown;
    // The steps change the axis with numpad 8 and pick the out form, then cancel, so the kept
    // lines show only the reset done before the form appeared.
    DialogOutcome outcome = showDialog(
        curtain, {check([index, selection] {
                    EXPECT_EQ(shown<ui::TDirection4Button>(index, "Direction4Button1").Checked(),
                              selection);
                  }),
                  key("Direction4Button1", VK_NUMPAD0 + 8), click("RadioButton2"), cancel()});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(savedLines(curtain), c.kept) << c.loaded[0];
    EXPECT_EQ(curtain.name(), c.name);
    EXPECT_EQ(shownForm(c.index), nullptr);
  }
}

TEST(CurtainSlideDialog, TheCheckBoxShowsAndStoresTheFlap) {
  // A fresh Curtain Slide+ starts horizontal, out and without the flap; the first OK turns the
  // flap on with the other settings unchanged, the second turns it off.
  WipeInstance slide(kCurtainSlide);
  DialogOutcome on = showDialog(
      slide, {check([] {
                auto& form = *Curtaisf::CurtainSlideDlg;
                EXPECT_EQ(form.Caption(), "Curtain Slide+ configuration");
                EXPECT_EQ(form.ClientWidth(), 259);
                EXPECT_EQ(form.ClientHeight(), 230);
                EXPECT_EQ(shown<ui::TCheckBox>(kCurtainSlide, "CheckBox1").Caption(), "Make curtain &flap");
                EXPECT_FALSE(shown<ui::TCheckBox>(kCurtainSlide, "CheckBox1").Checked());
                EXPECT_EQ(shown<ui::TDirection4Button>(kCurtainSlide, "Direction4Button1").Hint(),
                          "Select slide direction (use numeric keyboard or mouse)");
              }),
              click("CheckBox1"), ok()});
  EXPECT_TRUE(on.ok);
  EXPECT_EQ(savedLines(slide), (Lines{"DEGREE=0", "REVERSE=0", "FLAP=1"}));
  DialogOutcome off = showDialog(
      slide, {check([] { EXPECT_TRUE(shown<ui::TCheckBox>(kCurtainSlide, "CheckBox1").Checked()); }),
              click("CheckBox1"), ok()});
  EXPECT_TRUE(off.ok);
  // With the flap off again, the name loses its Flap part.
  EXPECT_EQ(slide.name(), "Curtain Slide+ Out (Horizontal)");
}

}  // namespace
