// The dialogs of Chessboard+ and Snake Wipe+: the same controls and reset,
// different captions, sizes, hints and number intervals, and whether the
// focus is put back into a refused field.
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "shapes/Chessb.h"
#include "shapes/SnakeW.h"

namespace {

using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using ui::TDir4CheckSet;
using Lines = std::vector<std::string>;

// The two effect indices every test here runs; index 34 is also the index the Chessboard exports
// tests open.
constexpr uint32_t kChessboard = 34, kSnake = 35;

// Any index other than kChessboard gives the Snake Wipe+ form. The tests dereference it only
// inside steps that showDialog runs while the form is up.
ui::TForm* shownForm(uint32_t index) { return index == kChessboard ? Chessbf::CheckerboardDlg : Snakewf::SnakeWipeDlg; }
// Looks up a named control of the form shown for that index through testsupport::control. The
// template type must name the control's actual class.
template <class T>
T& control(uint32_t index, const char* name) {
  return testsupport::control<T>(shownForm(index), name);
}

// Checks everything the two forms share, such as hints, label bindings and starting values, along
// with the caption, size and selector hint that differ. Cancel then closes without storing.
TEST(ChessDialogs, TheFormsDifferOnlyAsDesigned) {
  // One row per effect, holding only the values meant to differ between the two forms.
  const struct {
    uint32_t index;
    const char* caption;
    int32_t width, height;
    const char* hint;
  } cases[] = {
      {kChessboard, "Chessboard+ configuration", 243, 230, "Select direction  (use numeric keyboard or mouse)"},
      {kSnake, "Snake Wipe+ configuration", 246, 222, "Select wipe direction  (use numeric keyboard or mouse)"},
  };
  for (auto& c : cases) {
    // A fresh instance has the default settings, so Edit1 must show "10" and the selector must
    // check tdRight, which is how DEGREE=0 appears.
    WipeInstance effect(c.index);
    // showDialog runs the steps in order against the modal form: first the check, then cancel.
    showDialog(effect, {check([&] {
                          ui::TForm& form = *shownForm(c.index);
                          EXPECT_EQ(form.Caption(), c.caption);
                          EXPECT_EQ(form.ClientWidth(), c.width);
                          EXPECT_EQ(form.ClientHeight(), c.height);
                          auto& selector = control<ui::TDirection4Button>(c.index, "Direction4Button1");
                          EXPECT_EQ(selector.Hint(), c.hint);
                          // The selector offers eight directions but lets only one be checked at a
                          // time.
                          EXPECT_TRUE(selector.EightDirections());
                          EXPECT_FALSE(selector.MultiSelect());
                          auto& edit1 = control<ui::TEdit>(c.index, "Edit1");
                          auto& edit2 = control<ui::TEdit>(c.index, "Edit2");
                          EXPECT_EQ(edit1.Parent()->Name(), "GroupBox2");
                          EXPECT_EQ(edit1.Hint(), "The picture will be divided into this many squares horizontally");
                          EXPECT_EQ(edit2.Hint(), "The picture will be divided into this many squares vertically");
                          // The caption is compared exactly as the form declares it, with &
                          // marking the accelerator. FocusControl ties each label's accelerator to
                          // its edit.
                          EXPECT_EQ(control<ui::TLabel>(c.index, "Label1").Caption(), "Co&lums:");
                          EXPECT_EQ(control<ui::TLabel>(c.index, "Label1").FocusControl(), &edit1);
                          EXPECT_EQ(control<ui::TLabel>(c.index, "Label2").FocusControl(), &edit2);
                          EXPECT_EQ(edit1.Text(), "10");
                          EXPECT_EQ(selector.Checked(), TDir4CheckSet{ui::tdRight});
                        }),
                        cancel()});
  }
}

// A degree outside the eight or a count outside 1..9999 puts all three
// settings back to 0, 10, 10 before the form appears; Cancel keeps that.
TEST(ChessDialogs, OutOfRangeSettingsResetAllThreeEvenOnCancel) {
  // Each case gives the lines loaded before the dialog and the lines expected after Cancel.
  // DEGREE=30 and 360 are not among the eight degrees. WIDTH=0 and HEIGHT=10000 fall outside
  // 1..9999. The last case sits on every edge and is kept as loaded.
  const struct {
    Lines loaded, kept;
  } cases[] = {
      {{"DEGREE=30", "WIDTH=5", "HEIGHT=6"}, {"DEGREE=0", "WIDTH=10", "HEIGHT=10"}},
      {{"DEGREE=45", "WIDTH=0", "HEIGHT=6"}, {"DEGREE=0", "WIDTH=10", "HEIGHT=10"}},
      {{"DEGREE=45", "WIDTH=5", "HEIGHT=10000"}, {"DEGREE=0", "WIDTH=10", "HEIGHT=10"}},
      {{"DEGREE=360", "WIDTH=5", "HEIGHT=6"}, {"DEGREE=0", "WIDTH=10", "HEIGHT=10"}},
      {{"DEGREE=315", "WIDTH=1", "HEIGHT=9999"}, {"DEGREE=315", "WIDTH=1", "HEIGHT=9999"}},
  };
  for (uint32_t index : {kChessboard, kSnake})
    for (auto& c : cases) {
      WipeInstance effect(index);
      // Settings are applied before the form opens, so any reset happens before the first step
      // runs.
      loadLines(effect, c.loaded);
      // The check runs before any input, so it sees the value after the reset; substr(6) drops
      // "WIDTH=" and leaves the number. The numpad 8 key then changes the direction on the form,
      // but Cancel discards it, so the saved DEGREE is still the kept one.
      DialogOutcome outcome = showDialog(
          effect, {check([&] { EXPECT_EQ(control<ui::TEdit>(index, "Edit1").Text(), c.kept[1].substr(6)); }),
                   key("Direction4Button1", VK_NUMPAD0 + 8), cancel()});
      EXPECT_FALSE(outcome.ok);
      EXPECT_EQ(savedLines(effect), c.kept) << index << " " << c.loaded[0] << " " << c.loaded[1];
    }
}

// Numpad 1, the lower-left key, is stored as DEGREE=225. Both counts are inside either effect's
// interval, so no message appears.
TEST(ChessDialogs, OkStoresTheSquaresAndTheDirection) {
  for (uint32_t index : {kChessboard, kSnake}) {
    WipeInstance effect(index);
    DialogOutcome outcome = showDialog(effect, {type("Edit1", "12"), type("Edit2", "3"),
                                                key("Direction4Button1", VK_NUMPAD0 + 1), ok()});
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(savedLines(effect), (Lines{"DEGREE=225", "WIDTH=12", "HEIGHT=3"}));
  }
}

// Leaving a field with a count outside its interval (no number counts as
// 0) shows the field's message and keeps the dialog open with the field
// focused.  Chessboard+ takes 2..9999, Snake Wipe+ 1..9999.
TEST(ChessDialogs, EachFieldIsCheckedWhenTheFocusLeaves) {
  // Each effect has the count just below its interval, which is refused, and its lowest accepted
  // count.
  const struct {
    uint32_t index;
    const char* refused;
    const char* lowest;
    const char* width;
    const char* height;
  } cases[] = {
      {kChessboard, "1", "2", "The width must be in the interval 2-9999", "The height must be in the interval 2-9999"},
      {kSnake, "0", "1", "The width must be in the interval 1-9999", "The height must be in the interval 1-9999"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.index);
    WipeInstance effect(c.index);
    // Builds a check step asserting that the form is still showing, has no modal result and has
    // focus back in the given field.
    auto stillOpenIn = [&](const char* field) {
      return check([&c, field] {
        ui::TForm& form = *shownForm(c.index);
        EXPECT_EQ(form.ActiveControl(), &control<ui::TEdit>(c.index, field));
        EXPECT_EQ(form.ModalResult(), ui::mrNone);
        EXPECT_TRUE(form.Showing());
      });
    };
    // Refusals in turn: a too-low width left by focus, 10000 with OK, and "many" (read as 0) with
    // Return. That makes three width messages. A height of -3 left by focus makes the one height
    // message. A height of 9999 with OK then closes the dialog.
    DialogOutcome outcome = showDialog(effect, {
                                                   type("Edit1", c.refused),
                                                   focus("Edit2"),
                                                   stillOpenIn("Edit1"),
                                                   type("Edit1", "10000"),
                                                   ok(),
                                                   stillOpenIn("Edit1"),
                                                   type("Edit1", "many"),
                                                   key("Edit1", VK_RETURN),
                                                   stillOpenIn("Edit1"),
                                                   type("Edit1", c.lowest),
                                                   focus("Edit2"),
                                                   type("Edit2", "-3"),
                                                   focus("Direction4Button1"),
                                                   stillOpenIn("Edit2"),
                                                   type("Edit2", "9999"),
                                                   ok(),
                                               });
    EXPECT_TRUE(outcome.ok);
    // Three width refusals, then one height refusal, each shown in a box with the same caption and
    // type.
    ASSERT_EQ(outcome.messages.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(outcome.messages[i].caption, "Input error");
      EXPECT_EQ(outcome.messages[i].text, i < 3 ? c.width : c.height);
      EXPECT_EQ(outcome.messages[i].type, 0x30u);
    }
    // The saved counts are the last accepted ones. The direction was never touched, so DEGREE
    // stays 0.
    EXPECT_EQ(savedLines(effect), (Lines{"DEGREE=0", std::string("WIDTH=") + c.lowest, "HEIGHT=9999"}));
  }
}

}  // namespace
