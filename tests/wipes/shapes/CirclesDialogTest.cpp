// Circles Wipe as a host sees it: name, settings lines, frames through the
// exports, and its dialog.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "shapes/CirclesW.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::GlobalHandle;
using testsupport::loadLines;
using testsupport::provenancePicture;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

// Index under which the exports serve the Circles Wipe; every instance in this file uses it.
constexpr uint32_t kCirclesWipe = 19;

// Looks up a named control on the Circles dialog; only valid inside check steps, while the form
// exists.
template <class T>
T& shown(const char* name) {
  return testsupport::control<T>(Circlswf::CirclesWipeDlg, name);
}

// The name shows the square of CIRCLES and "Out" unless REVERSE is 1, the opposite sense to the
// Circle Wipe.
TEST(CirclesExports, NamesLinesAndFlags) {
  // Each case loads some lines into a fresh instance, then checks the name and what is saved back.
  const struct {
    Lines loaded;
    const char* name;
    Lines saved;
  } cases[] = {
      {{}, "Circles Wipe Out (16)", {"CIRCLES=4", "REVERSE=0"}},
      {{"CIRCLES=3", "REVERSE=1"}, "Circles Wipe In (9)", {"CIRCLES=3", "REVERSE=1"}},
      // Not checked when loaded; the count's square does not wrap.
      {{"CIRCLES=100000", "REVERSE=2"}, "Circles Wipe Out (10000000000)", {"CIRCLES=100000", "REVERSE=0"}},
      {{"circles=-3", "x"}, "Circles Wipe Out (9)", {"CIRCLES=-3", "REVERSE=0"}},
  };
  for (auto& c : cases) {
    WipeInstance circles(kCirclesWipe);
    loadLines(circles, c.loaded);
    EXPECT_EQ(circles.name(), c.name);
    EXPECT_EQ(savedLines(circles), c.saved);
    // Only two settings lines exist, so index 2 is refused whatever was loaded.
    EXPECT_FALSE(circles.load(2, "CIRCLES=2"));
    // The instance flags do not depend on the loaded settings and equal the global flags checked
    // below.
    EXPECT_EQ(piLocalFlags(kCirclesWipe, circles.handle), 0x10032A01u);
  }
  EXPECT_STREQ(piLocalName(kCirclesWipe, nullptr), "Circles Wipe");
  EXPECT_EQ(piFlags(kCirclesWipe), 0x10032A01u);
}

// Counts a settings line can give that lay out no grid still give every
// frame of a run, ending on B.
TEST(CirclesExports, EveryCountARunCanBeGivenEndsOnB) {
  auto a = provenancePicture('A', 12, 8);
  auto b = provenancePicture('B', 12, 8);
  // On 12 x 8, count 9 exceeds the shorter side 8, and 0, -7 and INT32_MAX fall outside any grid
  // too; frame 3 of 4 is the last frame.
  for (const char* count : {"CIRCLES=0", "CIRCLES=-7", "CIRCLES=9", "CIRCLES=2147483647"})
    for (const char* reverse : {"REVERSE=0", "REVERSE=1"}) {
      WipeInstance circles(kCirclesWipe);
      loadLines(circles, {count, reverse});
      for (int32_t f = 0; f < 4; ++f) {
        GlobalHandle out(circles.render(a->data(), b->data(), 4, f));
        ASSERT_NE(out.get(), nullptr) << count << " frame " << f;
        if (f == 3) {
          EXPECT_EQ(testsupport::sourceMap(out.get()), Lines(8, "BBBBBBBBBBBB")) << count;
        }
      }
    }
}

TEST(CirclesDialog, TheFormIsTheDesignedOne) {
  WipeInstance circles(kCirclesWipe);
  // The outcome is not checked here; cancel only closes the form after the checks.
  showDialog(circles, {check([] {
                         ui::TForm& form = *Circlswf::CirclesWipeDlg;
                         EXPECT_EQ(form.Caption(), "Circles Wipe configuration");
                         EXPECT_EQ(form.ClientWidth(), 279);
                         EXPECT_EQ(form.ClientHeight(), 111);
                         EXPECT_EQ(shown<ui::TLabel>("Label1").Caption(), "&Circles:");
                         // The label's accelerator moves focus to the count list.
                         EXPECT_EQ(shown<ui::TLabel>("Label1").FocusControl(), &shown<ui::TComboBox>("ComboBox1"));
                         EXPECT_EQ(shown<ui::TComboBox>("ComboBox1").Items(),
                                   (Lines{"1 (1x1)", "4 (2x2)", "9 (3x3)", "16 (4x4)", "25 (5x5)", "36 (6x6)",
                                          "49 (7x7)", "64 (8x8)", "81 (9x9)", "100 (10x10)"}));
                         EXPECT_EQ(shown<ui::TRadioButton>("RadioButton1").Caption(), "Wipe &in");
                         EXPECT_EQ(shown<ui::TRadioButton>("RadioButton2").Caption(), "Wipe o&ut");
                       }),
                       cancel()});
}

// The list shows the stored count (item CIRCLES - 1) and the radio buttons
// the wipe form; OK stores the chosen item + 1 and the form.
TEST(CirclesDialog, OkStoresTheCountAndTheForm) {
  // shownIn is whether RadioButton1 ("Wipe in") starts checked; steps run between the opening
  // check and OK.
  const struct {
    Lines loaded;
    const char* shownItem;
    bool shownIn;
    std::vector<StepDriver::Step> steps;
    Lines stored;
  } cases[] = {
      {{"CIRCLES=1", "REVERSE=0"}, "1 (1x1)", false, {}, {"CIRCLES=1", "REVERSE=0"}},
      {{"CIRCLES=10", "REVERSE=1"}, "100 (10x10)", true, {}, {"CIRCLES=10", "REVERSE=1"}},
      {{"CIRCLES=4", "REVERSE=0"},
       "16 (4x4)",
       false,
       {type("ComboBox1", "100 (10x10)"), click("RadioButton1")},
       {"CIRCLES=10", "REVERSE=1"}},
      {{"CIRCLES=7", "REVERSE=1"},
       "49 (7x7)",
       true,
       {type("ComboBox1", "4 (2x2)"), click("RadioButton2")},
       {"CIRCLES=2", "REVERSE=0"}},
  };
  for (auto& c : cases) {
    WipeInstance circles(kCirclesWipe);
    loadLines(circles, c.loaded);
    // The opening check is always first and OK always last, so every case ends confirmed.
    std::vector<StepDriver::Step> steps{check([&c] {
      EXPECT_EQ(shown<ui::TComboBox>("ComboBox1").Text(), c.shownItem);
      EXPECT_EQ(shown<ui::TRadioButton>("RadioButton1").Checked(), c.shownIn);
      EXPECT_EQ(shown<ui::TRadioButton>("RadioButton2").Checked(), !c.shownIn);
    })};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.push_back(ok());
    EXPECT_TRUE(showDialog(circles, steps).ok);
    EXPECT_EQ(savedLines(circles), c.stored) << c.loaded[0];
  }
}

// A count outside 1 to 10 becomes 4 with wipe out before the form appears,
// and stays so when the user cancels after changing every control.
TEST(CirclesDialog, ACountOutsideTheListIsResetEvenOnCancel) {
  // Every count here lies outside 1 to 10, and each is loaded with REVERSE=1 to show that the form
  // is reset too.
  for (const char* count : {"CIRCLES=12", "CIRCLES=0", "CIRCLES=-1"}) {
    WipeInstance circles(kCirclesWipe);
    loadLines(circles, {count, "REVERSE=1"});
    DialogOutcome outcome = showDialog(
        circles, {check([] {
                    EXPECT_EQ(shown<ui::TComboBox>("ComboBox1").Text(), "16 (4x4)");
                    EXPECT_TRUE(shown<ui::TRadioButton>("RadioButton2").Checked());
                  }),
                  type("ComboBox1", "9 (3x3)"), click("RadioButton1"), cancel()});
    EXPECT_FALSE(outcome.ok);
    // The reset values were stored before the form opened, so cancelling the later changes leaves
    // CIRCLES=4 and REVERSE=0.
    EXPECT_EQ(savedLines(circles), (Lines{"CIRCLES=4", "REVERSE=0"})) << count;
    // The dialog's form pointer is cleared once the dialog has closed.
    EXPECT_EQ(Circlswf::CirclesWipeDlg, nullptr);
  }
}

}  // namespace
