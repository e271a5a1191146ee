/*
 * Tests TDirection4Button and TClockDirection through their public calls: default properties, the
 * selection rules of single choice, multiple choice and axis mode, hiding the diagonals and the
 * centre, keypad and mouse input, bound limits, hit testing, painting, and reading from form text.
 * A selection changes through SetChecked or Choose, through KeyDown with numeric-keypad keys, or
 * through MouseDown followed by MouseUp, where the release point decides. Painting checks read the
 * control's Surface after a change and compare pixel blocks with state columns of the control's
 * own pictures, using throughMask and expectCell. The second namespace checks how the knob dims
 * and that OnClick runs before a form-level click changes the selection.
 */
#include <gtest/gtest.h>

#include "Direction4Button.h"
#include "Forms.h"
#include "UiTestSupport.h"

namespace {

using namespace ui;

// Packs the listed positions into a set and returns its bit value, so expected values can be
// written as lists of positions; for example valueOf({tdNeutral}) is 1.
uint16_t valueOf(std::initializer_list<TDir4Check> set) { return TDir4CheckSet(set).Value(); }

TEST(Direction4Button, StartsWithTheDeclaredDefaults) {
  TDirection4Button b;
  EXPECT_EQ(b.Width(), 58);
  EXPECT_EQ(b.Height(), 58);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdUp});
  EXPECT_TRUE(b.Direction());
  EXPECT_FALSE(b.NeutralPosition());
  EXPECT_FALSE(b.MultiSelect());
  EXPECT_FALSE(b.EightDirections());
  EXPECT_TRUE(b.TabStop());
  EXPECT_TRUE(b.ParentColor());
  EXPECT_EQ(b.Color(), clWindow);
  EXPECT_NE(b.ArrowsPicture(), nullptr);
  EXPECT_EQ(b.KnobPicture(), nullptr);
  EXPECT_EQ(b.DiagonalsPicture(), nullptr);
  // Bit values of the set: neutral is 1 and lower-left 256; the 480 of kDiagonals is 160 plus 320,
  // the two diagonal axes whose values AxisModeSelectsWholeAxes expects.
  EXPECT_EQ(valueOf({tdNeutral}), 1);
  EXPECT_EQ(valueOf({tdLowerLeft}), 256);
  EXPECT_EQ(kDiagonals.Value(), 480);
}

TEST(Direction4Button, SingleChoiceActsLikeRadioButtons) {
  TDirection4Button b;
  b.SetChecked({tdLeft, tdRight});  // two new straight positions are no single choice
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdUp});
  // In single choice Choose replaces the selection with the chosen position.
  b.Choose(tdLeft);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdLeft});
  b.Choose(tdLeft);  // the selected position cannot be switched off
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdLeft});
  b.SetChecked({tdDown, tdLeft});  // only the newly added one counts
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdDown});
  b.Choose(tdUpperLeft);  // corners and centre are not shown
  b.Choose(tdNeutral);
  // Both calls are ignored: eight directions and the neutral position are off by default, so those
  // positions are not shown and cannot be chosen.
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdDown});
}

TEST(Direction4Button, MultipleChoiceIsNeverEmpty) {
  TDirection4Button b;
  b.SetMultiSelect(true);
  b.Choose(tdLeft);
  // In multiple choice Choose toggles, so left is added to the default up.
  EXPECT_EQ(b.Checked().Value(), valueOf({tdUp, tdLeft}));
  // Choosing the selected up switches it off and leaves only left.
  b.Choose(tdUp);
  b.Choose(tdLeft);  // the only selected position stays
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdLeft});
}

TEST(Direction4Button, DiagonalPairIsAcceptedAsOneNewChoice) {
  TDirection4Button b;
  b.SetEightDirections(true);
  // Unlike the two straight positions at the start of SingleChoiceActsLikeRadioButtons, this
  // opposite diagonal pair is kept whole: 160 is the value of the upper-left and lower-right axis.
  b.SetChecked({tdUpperLeft, tdLowerRight});
  EXPECT_EQ(b.Checked().Value(), 160);
}

TEST(Direction4Button, HidingPositionsDropsThemAndTheirPictures) {
  TDirection4Button b;
  b.SetEightDirections(true);
  b.SetNeutralPosition(true);
  EXPECT_NE(b.DiagonalsPicture(), nullptr);
  EXPECT_NE(b.KnobPicture(), nullptr);
  // Selects a corner so that hiding the diagonals has a selection to drop.
  b.Choose(tdUpperRight);
  // Without diagonals the corner is dropped, and the selection falls back to up rather than
  // becoming empty.
  b.SetEightDirections(false);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdUp});
  EXPECT_EQ(b.DiagonalsPicture(), nullptr);
  // Keypad 5 is the centre key; it selects neutral because the neutral position is now shown.
  uint16_t key = VK_NUMPAD0 + 5;
  b.KeyDown(key, 0);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdNeutral});
  // Hiding the centre drops the neutral selection, which again falls back to up.
  b.SetNeutralPosition(false);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdUp});
  EXPECT_EQ(b.KnobPicture(), nullptr);
  key = VK_NUMPAD0 + 5;  // the centre is gone again
  b.KeyDown(key, 0);
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdUp});
}

// Axis mode needs Direction false together with multiple choice; choosing either end of an axis
// selects both of its ends.
TEST(Direction4Button, AxisModeSelectsWholeAxes) {
  TDirection4Button b;
  b.SetMultiSelect(true);
  b.SetEightDirections(true);
  b.SetDirection(false);
  const struct {
    TDir4Check chosen;
    uint16_t value;
  } cases[] = {{tdRight, 10},       {tdLeft, 10},       {tdDown, 20},       {tdUp, 20},
               {tdLowerRight, 160}, {tdUpperLeft, 160}, {tdLowerLeft, 320}, {tdUpperRight, 320}};
  // The cases run in sequence on one control. After right gives 10, choosing left still gives 10,
  // and down then gives 20 rather than 30, so each choice replaces the previous axis instead of
  // toggling within it.
  for (auto& c : cases) {
    b.Choose(c.chosen);
    EXPECT_EQ(b.Checked().Value(), c.value) << int(c.chosen);
  }
  b.SetMultiSelect(false);  // axis mode needs multiple selection
  EXPECT_TRUE(b.Direction());
}

TEST(Direction4Button, KeypadFollowsTheKeypadLayoutAndClicks) {
  TDirection4Button b;
  b.SetEightDirections(true);
  int clicks = 0;
  b.OnClick = [&](TObject*) { ++clicks; };
  // Indexed by digit minus 1 and laid out like a numeric keypad: 1 to 3 run from lower-left to
  // lower-right, 7 to 9 from upper-left to upper-right, 4 and 6 are left and right, 2 and 8 down
  // and up.
  const TDir4Check expected[] = {tdLowerLeft,           tdDown,  tdLowerRight, tdLeft,
                                 tdUp /*5: no centre*/, tdRight, tdUpperLeft,  tdUp,
                                 tdUpperRight};
  for (int digit = 1; digit <= 9; ++digit) {
    // Before digit 5 the selection is reset to up; with no centre shown, 5 must leave it
    // unchanged, so up is the expected value.
    if (digit == 5) b.SetChecked({tdUp});
    uint16_t key = uint16_t(VK_NUMPAD0 + digit);
    b.KeyDown(key, 0);
    EXPECT_EQ(b.Checked(), TDir4CheckSet{expected[digit - 1]}) << digit;
  }
  // Nine keypad digits leave nine clicks; VK_LEFT below is not a keypad key and adds none.
  EXPECT_EQ(clicks, 9);
  uint16_t other = VK_LEFT;
  b.KeyDown(other, 0);
  EXPECT_EQ(clicks, 9);
}

// Width is rounded up to an even value and height raised to at least 44: 45 by 30 becomes 46 by
// 44, and 100 by 43 becomes 100 by 44.
TEST(Direction4Button, BoundsAreEvenAndAtLeast44) {
  TDirection4Button b;
  b.SetBounds(3, 4, 45, 30);
  EXPECT_EQ(b.Width(), 46);
  EXPECT_EQ(b.Height(), 44);
  b.SetBounds(3, 4, 100, 43);
  EXPECT_EQ(b.Width(), 100);
  EXPECT_EQ(b.Height(), 44);
  // TClockDirection follows its own rules: an odd width such as 97 stands, and the height stays 50
  // when 60 is asked for.
  TClockDirection c;
  EXPECT_EQ(c.Width(), 90);
  EXPECT_EQ(c.Height(), 50);
  EXPECT_TRUE(c.Clockwise());
  c.SetBounds(0, 0, 97, 60);
  EXPECT_EQ(c.Width(), 97);
  EXPECT_EQ(c.Height(), 50);
}

TEST(Direction4Button, HitTestLeavesTheDividingLinesEmpty) {
  TDirection4Button b;  // 58 x 58: lines at 23 and 34 both ways
  // With lines at 23 and 34, each axis splits into below 23, 24 to 33, and 35 upward. So (22, 24)
  // is still left and (35, 33) right, and a point with any coordinate on a line, such as (10, 34),
  // hits nothing.
  const struct {
    int32_t x, y;
    std::optional<TDir4Check> hit;
  } cases[] = {
      {10, 29, tdLeft},       {50, 29, tdRight},      {29, 10, tdUp},
      {29, 50, tdDown},       {29, 29, tdNeutral},    {10, 10, tdUpperLeft},
      {50, 10, tdUpperRight}, {50, 50, tdLowerRight}, {10, 50, tdLowerLeft},
      {22, 24, tdLeft},       {35, 33, tdRight},      {23, 29, std::nullopt},
      {34, 29, std::nullopt}, {29, 23, std::nullopt}, {29, 34, std::nullopt},
      {23, 23, std::nullopt}, {10, 34, std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(b.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Only the point where the button is released chooses; the press point is not compared with it.
TEST(Direction4Button, TheReleasePointDecides) {
  TDirection4Button b;
  b.MouseDown(mbLeft, ssLeft, 10, 29);  // left arrow
  b.MouseUp(mbLeft, 0, 50, 29);         // released over the right arrow
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdRight});
  b.MouseDown(mbLeft, ssLeft, 23, 29);  // a dividing line
  b.MouseUp(mbLeft, 0, 23, 29);
  // A release on a dividing line hits nothing, so right stays selected.
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdRight});
}

// In a control 97 wide, the counterclockwise button reaches to x 42 and the clockwise one starts
// at W minus 42, which is 55; x 50 lies in the gap between them. The single press at the start
// serves all three releases.
TEST(ClockDirection, ButtonsFollowReleaseAndKeypad) {
  TClockDirection c;
  c.SetBounds(0, 0, 97, 50);
  c.MouseDown(mbLeft, ssLeft, 20, 20);
  c.MouseUp(mbLeft, 0, 42, 20);  // still the left button
  EXPECT_FALSE(c.Clockwise());
  c.MouseUp(mbLeft, 0, 50, 20);  // between the buttons: nothing
  EXPECT_FALSE(c.Clockwise());
  c.MouseUp(mbLeft, 0, 55, 20);  // W - 42
  EXPECT_TRUE(c.Clockwise());
  // Keypad 4 picks counterclockwise and 6 picks clockwise; 8 is no clock key and leaves the
  // selection as it is.
  uint16_t key = VK_NUMPAD0 + 4;
  c.KeyDown(key, 0);
  EXPECT_FALSE(c.Clockwise());
  key = VK_NUMPAD0 + 8;
  c.KeyDown(key, 0);
  EXPECT_FALSE(c.Clockwise());
  key = VK_NUMPAD0 + 6;
  c.KeyDown(key, 0);
  EXPECT_TRUE(c.Clockwise());
}

// ---- painting ----

constexpr uint32_t kTeal = 0x808000;

// What drawing cell (column, row) through its mask leaves at a destination
// pixel over a background: the image inside the shape, the background round it.
uint32_t throughMask(const TBitmap& picture, int32_t cellW, int32_t maskX, int32_t column,
                     int32_t row, int32_t dx, int32_t dy, uint32_t background) {
  // A mask pixel of 0 marks the inside of the shape; the mask sits at column maskX, in the same
  // row band as the images.
  bool inside = picture.Pixel(maskX + dx, row + dy) == 0;
  return inside ? picture.Pixel(column * cellW + dx, row + dy) : background;
}

// Counts the mismatching pixels of a cellW by cellH block at (left, top) and fails once, naming
// the cell, instead of once per pixel.
void expectCell(const TCustomControl& control, const TBitmap& picture, int32_t cellW, int32_t cellH,
                int32_t maskX, int32_t column, int32_t row, int32_t left, int32_t top,
                const char* what) {
  int mismatches = 0;
  for (int32_t dy = 0; dy < cellH; ++dy)
    for (int32_t dx = 0; dx < cellW; ++dx) {
      uint32_t expected = throughMask(picture, cellW, maskX, column, row, dx, dy, kTeal);
      if (control.Surface().Pixel(left + dx, top + dy) != expected) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0) << what << " in state column " << column;
}

// Arrow cells are 16 by 16 and diagonal cells 14 by 14. Their state columns are 0 plain, 1
// selected, 2 dimmed and 3 dimmed while selected, with the mask after them at x 64 and x 56;
// pressing or disabling dims a cell. In a control 100 by 98, the left arrow sits at (2, 41), where
// 41 is (98 - 16) / 2, and the right arrow at x 100 - 2 - 16 = 82.
TEST(Direction4ButtonPainting, ArrowsShowTheirStateColumns) {
  TDirection4Button b;
  b.SetColor(clTeal);
  b.SetBounds(0, 0, 100, 98);
  b.SetEightDirections(true);
  // In single choice this leaves upper-right as the only selection, so up is unselected and
  // upper-right shows column 1.
  b.Choose(tdUpperRight);
  const TBitmap& arrows = *b.ArrowsPicture();
  const TBitmap& diagonals = *b.DiagonalsPicture();
  // Straight arrows: left, right, up, down at their rows of picture 1.
  expectCell(b, arrows, 16, 16, 64, 0, 0, 2, 41, "left");
  expectCell(b, arrows, 16, 16, 64, 0, 16, 82, 41, "right");
  expectCell(b, arrows, 16, 16, 64, 0, 32, 42, 2, "up");
  expectCell(b, arrows, 16, 16, 64, 0, 48, 42, 80, "down");
  // Diagonals at W div 8, H div 8 = 12, 12 from the corners.
  expectCell(b, diagonals, 14, 14, 56, 0, 0, 12, 12, "upper-left");
  // The right and lower diagonals sit at 100 - 12 - 14 = 74 and 98 - 12 - 14 = 72.
  expectCell(b, diagonals, 14, 14, 56, 1, 14, 74, 12, "upper-right");
  expectCell(b, diagonals, 14, 14, 56, 0, 28, 74, 72, "lower-right");
  expectCell(b, diagonals, 14, 14, 56, 0, 42, 12, 72, "lower-left");
  // The border and the background in the control's colour, no focus.
  EXPECT_EQ(b.Surface().Pixel(0, 0), kTeal);
  EXPECT_EQ(b.Surface().Pixel(99, 97), kTeal);
  EXPECT_EQ(b.Surface().Pixel(30, 30), kTeal);

  // Held down on the up arrow: it dims, and the focus rectangle shows.
  b.MouseDown(mbLeft, ssLeft, 50, 10);
  // The pressed, unselected up arrow moves to dimmed column 2, while the selected upper-right
  // keeps column 1.
  expectCell(b, arrows, 16, 16, 64, 2, 32, 42, 2, "up, pressed");
  expectCell(b, diagonals, 14, 14, 56, 1, 14, 74, 12, "upper-right while another is pressed");
  // The focus rectangle inverts the colour and is dotted: (0, 0) is inverted and (1, 0) is not.
  EXPECT_EQ(b.Surface().Pixel(0, 0), kTeal ^ 0xFFFFFFu);
  EXPECT_EQ(b.Surface().Pixel(1, 0), kTeal);
  EXPECT_EQ(b.Surface().Pixel(99, 1), kTeal ^ 0xFFFFFFu);
  // Releasing over up selects it, and the focus rectangle is gone again.
  b.MouseUp(mbLeft, 0, 50, 10);
  expectCell(b, arrows, 16, 16, 64, 1, 32, 42, 2, "up, selected");
  EXPECT_EQ(b.Surface().Pixel(0, 0), kTeal);

  // Disabled: every arrow dims.
  b.SetEnabled(false);
  // When disabled, the selected up shows column 3 and the unselected left shows column 2.
  expectCell(b, arrows, 16, 16, 64, 3, 32, 42, 2, "up, disabled");
  expectCell(b, arrows, 16, 16, 64, 2, 0, 2, 41, "left, disabled");
}

// The knob is 10 by 10 and centred, at 58 / 2 - 5 = 24 both ways; the selected knob is column 1 of
// its picture, starting at x 10.
TEST(Direction4ButtonPainting, KnobIsCopiedWhole) {
  TDirection4Button b;
  b.SetColor(clTeal);
  b.SetNeutralPosition(true);
  b.Choose(tdNeutral);
  const TBitmap& knob = *b.KnobPicture();
  int mismatches = 0;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x)
      if (b.Surface().Pixel(24 + x, 24 + y) != knob.Pixel(10 + x, y)) ++mismatches;
  EXPECT_EQ(mismatches, 0);
  b.SetNeutralPosition(false);  // the knob disappears at once
  // The centre pixel shows the background colour again with no further paint call.
  EXPECT_EQ(b.Surface().Pixel(29, 29), kTeal);
}

TEST(Direction4Button, AFormMayStoreAnySelection) {
  TForm form;
  form.ReadFormText(R"(object F: TForm
      object D: TDirection4Button
        Color = clTeal
        Checked = [tdUp, tdRight, tdDown]
        Width = 60
      end
    end)",
                    "reading.form");
  auto* d = form.FindComponentAs<TDirection4Button>("D");
  // Read as stored, although a single choice could not hold three.
  EXPECT_EQ(d->Checked().Value(), valueOf({tdUp, tdRight, tdDown}));
  EXPECT_EQ(d->Width(), 60);
  // Reading from the form leaves the control ready to paint, with a surface at the stored width of
  // 60.
  EXPECT_TRUE(d->ReadyToPaint());
  EXPECT_EQ(d->Surface().Width(), 60);
  d->SetChecked({tdLeft});  // the rules hold again
  EXPECT_EQ(d->Checked(), TDir4CheckSet{tdLeft});
}

// Cells are 42 by 46 with the mask at x 168, four columns in. Row 0 is counterclockwise, drawn at
// (2, 2), and row 46 clockwise, drawn at x 97 - 2 - 42 = 53. The default clockwise selection shows
// column 1, and pressing it while selected shows column 3.
TEST(ClockDirectionPainting, ButtonsShowClockwiseAndThePress) {
  TClockDirection c;
  c.SetColor(clTeal);
  c.SetBounds(0, 0, 97, 50);
  const TBitmap& picture = *c.Picture();
  expectCell(c, picture, 42, 46, 168, 0, 0, 2, 2, "counterclockwise");
  expectCell(c, picture, 42, 46, 168, 1, 46, 53, 2, "clockwise");
  c.MouseDown(mbLeft, ssLeft, 60, 10);
  expectCell(c, picture, 42, 46, 168, 3, 46, 53, 2, "clockwise, pressed");
  // Releasing over the other button moves the selection to counterclockwise.
  c.MouseUp(mbLeft, 0, 10, 10);
  expectCell(c, picture, 42, 46, 168, 1, 0, 2, 2, "counterclockwise, selected");
  expectCell(c, picture, 42, 46, 168, 0, 46, 53, 2, "clockwise, not selected");
  c.SetEnabled(false);
  expectCell(c, picture, 42, 46, 168, 3, 0, 2, 2, "counterclockwise, disabled");
  expectCell(c, picture, 42, 46, 168, 2, 46, 53, 2, "clockwise, disabled");
}

}  // namespace

// The knob's dimming and the order of a click's events.
namespace knobAndClick {
namespace {

using namespace ui;

// Pixels of the control at (left, top) that differ from column `column` of
// the knob picture, which is copied without a mask.
int knobMismatches(const TDirection4Button& b, int32_t column) {
  // The knob is centred: for the default 58 by 58 control, left and top are 29 - 5 = 24.
  const TBitmap& knob = *b.KnobPicture();
  const int32_t left = b.Width() / 2 - 5, top = b.Height() / 2 - 5;
  int mismatches = 0;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x)
      if (b.Surface().Pixel(left + x, top + y) != knob.Pixel(10 * column + x, y)) ++mismatches;
  return mismatches;
}

TEST(Direction4Button, KnobDimsWhenDisabledButNotWhenPressed) {
  TDirection4Button b;
  b.SetNeutralPosition(true);
  b.Choose(tdNeutral);
  b.MouseDown(mbLeft, ssLeft, 29, 29);  // held on the centre itself
  // Pressed on the centre while selected, the knob keeps column 1; unlike the arrows, it does not
  // dim when pressed.
  EXPECT_EQ(knobMismatches(b, 1), 0);
  b.MouseUp(mbLeft, 0, 29, 29);  // chosen again: it stays selected
  EXPECT_EQ(b.Checked(), TDir4CheckSet{tdNeutral});
  b.SetEnabled(false);
  // When disabled and selected the knob shows column 3, and after SetChecked moves the selection
  // away it shows column 2.
  EXPECT_EQ(knobMismatches(b, 3), 0);
  b.SetChecked({tdLeft});
  EXPECT_EQ(knobMismatches(b, 2), 0);
}

TEST(Direction4Button, MouseClickRaisesOnClickBeforeTheSelectionChanges) {
  TForm form;
  form.ReadFormText(R"(object F: TForm
      object D: TDirection4Button
        Left = 8
        Top = 8
      end
    end)",
                    "review.form");
  auto* d = form.FindComponentAs<TDirection4Button>("D");
  std::vector<uint16_t> seen;
  // Records the selection at the moment OnClick runs; the test expects up, the value from before
  // the release chooses left.
  d->OnClick = [&](TObject*) { seen.push_back(d->Checked().Value()); };
  form.MousePress(d, 10, 29);
  form.MouseRelease(d, 10, 29);  // the left arrow
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], TDir4CheckSet{tdUp}.Value());
  EXPECT_EQ(d->Checked(), TDir4CheckSet{tdLeft});
}

}  // namespace
}  // namespace knobAndClick
