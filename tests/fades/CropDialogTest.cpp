// The crop dialog, shown through piLocalDlg with scripted steps playing the
// user: the rectangle that follows typed margins, the margins that follow a
// drag, the edges a hover grabs, and what OK and Cancel store.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "CropForm.h"
#include "FadeTesting.h"

namespace {

using namespace uitest;
using Bounds = std::array<int32_t, 4>;  // left, top, width, height
using Lines = std::vector<std::string>;

// The first argument of every piLocal call these tests make.
constexpr uint32_t kCrop = 5;

// Gives a control's bounds in the order of Bounds: left, top, width, height.
Bounds bounds(const ui::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The form exists only while piLocalDlg runs, so form and everything built on it may be called
// only from steps.
CropForm::TCropDlg& form() { return *CropForm::CropDlg; }
// The cropped panel's bounds within pnFullSize. The full frame is (1, 1) 160 x 120.
Bounds rectangle() { return bounds(*form().pnCropped); }
// The four edits as the user sees them: left, top, right, bottom.
Lines shown() {
  return {form().edLeft->Text(), form().edTop->Text(), form().edRight->Text(),
          form().edBottom->Text()};
}

// The coordinates are relative to the control named by on, which by default is the cropped
// rectangle.
StepDriver::Step down(int32_t x, int32_t y, const std::string& on = "pnCropped") {
  return mouse(on, VTR_ACTION_MOUSE_DOWN, x, y);
}
StepDriver::Step move(int32_t x, int32_t y, const std::string& on = "pnCropped") {
  return mouse(on, VTR_ACTION_MOUSE_MOVE, x, y);
}
StepDriver::Step up(int32_t x, int32_t y) { return mouse("pnCropped", VTR_ACTION_MOUSE_UP, x, y); }

// A drag on the rectangle: hover at the start (which grabs the edges there),
// press, move by (dx, dy) and release.
std::vector<StepDriver::Step> drag(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  // The hover comes first because a move, not the press, chooses the grabbed edges, as the hover
  // test shows.
  return {move(x, y), down(x, y), move(x + dx, y + dy), up(x + dx, y + dy)};
}

class CropDialog {
 public:
  // Owns a fresh instance block from piLocalInit and frees it with piLocalDone. It cannot be
  // copied, so the block is freed exactly once.
  CropDialog() : instance_(piLocalInit(kCrop, PI_PICTURE)) {}
  ~CropDialog() { piLocalDone(kCrop, instance_); }
  CropDialog(const CropDialog&) = delete;
  CropDialog& operator=(const CropDialog&) = delete;

  void load(const Lines& lines) {
    for (const std::string& line : lines) {
      std::string text = line;
      ASSERT_TRUE(piLocalLoadData(kCrop, instance_, 0, text.data())) << line;
    }
  }
  Lines saved() const {
    Lines lines;
    char buffer[64];
    while (piLocalSaveData(kCrop, instance_, int32_t(lines.size()), buffer)) lines.push_back(buffer);
    return lines;
  }
  // Shows the dialog; every step must run before it closes, and it shows
  // no message box.  Answers what piLocalDlg answered.
  bool show(std::vector<StepDriver::Step> steps) {
    HostWindow host(100, 100, 740, 580);
    const size_t count = steps.size();
    StepDriver driver(std::move(steps));
    // The StepDriver plays its steps while the dialog runs modally. The queue is drained
    // afterwards so that any step left over runs before the counts are checked.
    const bool ok = piLocalDlg(kCrop, instance_, host.handle) != 0;
    vtrProcessMessages();
    EXPECT_EQ(driver.stepsRun(), count) << "the dialog closed before every step had run";
    EXPECT_TRUE(driver.messages.empty());
    // Closing the dialog must also destroy the form and clear CropDlg.
    EXPECT_EQ(CropForm::CropDlg, nullptr);
    return ok;
  }
  HGLOBAL handle() const { return instance_; }

 private:
  HGLOBAL instance_;
};

// Joins step lists, so a drag can be put between other steps.
std::vector<StepDriver::Step> operator+(std::vector<StepDriver::Step> a,
                                        const std::vector<StepDriver::Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- the form ----

TEST(CropDialogForm, TheFormIsTheDesignedOne) {
  CropForm::TCropDlg f;
  EXPECT_EQ(f.Caption(), "Configure Crop/Zoom");
  EXPECT_EQ(f.BorderStyle(), "bsDialog");
  EXPECT_EQ(f.ClientWidth(), 354);
  EXPECT_EQ(f.ClientHeight(), 223);
  EXPECT_STREQ(f.GroupBoxEx1->ClassName(), "TGroupBoxEx");
  EXPECT_EQ(f.GroupBoxEx1->Caption(), "Crop/Zoom settings:");
  EXPECT_EQ(bounds(*f.GroupBoxEx1), (Bounds{8, 8, 257, 209}));
  const struct {
    const char* name;
    const char* caption;
    int32_t left, top;
  } labels[] = {{"Label1", "Top:", 72, 24},     {"Label2", "Left:", 8, 80},
                {"Label3", "Right:", 216, 80},  {"Label4", "Bottom:", 64, 179},
                {"Label5", "%", 140, 24},       {"Label6", "%", 36, 97},
                {"Label7", "%", 244, 97},       {"Label8", "%", 140, 179}};
  for (auto& l : labels) {
    auto* label = f.FindComponentAs<ui::TLabel>(l.name);
    EXPECT_EQ(label->Caption(), l.caption);
    EXPECT_EQ(label->Parent(), f.GroupBoxEx1);
    EXPECT_EQ((std::array{label->Left(), label->Top()}), (std::array{l.left, l.top})) << l.name;
  }
  EXPECT_EQ(f.pnFullSize->Parent(), f.GroupBoxEx1);
  EXPECT_EQ(bounds(*f.pnFullSize), (Bounds{47, 47, 163, 123}));
  EXPECT_EQ(f.pnFullSize->Color(), ui::clNavy);
  EXPECT_EQ(f.pnCropped->Parent(), f.pnFullSize);
  EXPECT_EQ(bounds(*f.pnCropped), (Bounds{1, 1, 160, 120}));
  EXPECT_EQ(f.pnCropped->Color(), ui::clBlue);
  EXPECT_EQ(f.pnCropped->Cursor(), ui::crSizeAll);
  const struct {
    ui::TEdit* edit;
    Bounds at;
  } edits[] = {{f.edTop, {106, 21, 29, 21}},
               {f.edLeft, {8, 94, 25, 21}},
               {f.edRight, {216, 94, 25, 21}},
               {f.edBottom, {106, 176, 29, 21}}};
  for (auto& e : edits) {
    EXPECT_EQ(bounds(*e.edit), e.at) << e.edit->Name();
    EXPECT_EQ(e.edit->Text(), "0");
    EXPECT_EQ(e.edit->Parent(), f.GroupBoxEx1);
  }
  EXPECT_EQ(bounds(*f.btnOK), (Bounds{272, 16, 75, 25}));
  EXPECT_TRUE(f.btnOK->Default());
  EXPECT_EQ(f.btnOK->ModalResult(), ui::mrOk);
  EXPECT_EQ(bounds(*f.btnCancel), (Bounds{272, 48, 75, 25}));
  EXPECT_TRUE(f.btnCancel->Cancel());
  EXPECT_EQ(f.btnCancel->ModalResult(), ui::mrCancel);
  EXPECT_EQ(bounds(*f.btnDefault), (Bounds{272, 192, 75, 25}));
  EXPECT_EQ(f.btnDefault->Caption(), "Default");
}

// checkDialog throws when a handler, bound edit or button that the form declares is absent from
// it.
TEST(CropDialogForm, TheFormHasTheHandlersTheBoundEditsAndTheButtonsItDeclares) {
  ASSERT_NE(piCrop::kOps.checkDialog, nullptr);
  EXPECT_NO_THROW(piCrop::kOps.checkDialog());
}

// Disabling the group box disables each of its direct children, but pnCropped, a child of
// pnFullSize, stays enabled, and so do controls outside the box.
TEST(CropDialogForm, TheGroupBoxEnablesItsChildrenWithItself) {
  CropForm::TCropDlg f;
  f.GroupBoxEx1->SetEnabled(false);
  EXPECT_FALSE(f.GroupBoxEx1->Enabled());
  for (int32_t i = 0; i < f.GroupBoxEx1->ControlCount(); ++i)
    EXPECT_FALSE(f.GroupBoxEx1->Controls(i)->Enabled()) << f.GroupBoxEx1->Controls(i)->Name();
  EXPECT_TRUE(f.pnCropped->Enabled());  // children only, not their children
  EXPECT_TRUE(f.btnOK->Enabled());
  f.GroupBoxEx1->SetEnabled(true);
  for (int32_t i = 0; i < f.GroupBoxEx1->ControlCount(); ++i)
    EXPECT_TRUE(f.GroupBoxEx1->Controls(i)->Enabled());
}

// ---- numbers and rectangle ----

TEST(CropDialog, OpensWithTheRectangleOfTheStoredMarginsAndCancelKeepsThem) {
  CropDialog dialog;
  dialog.load({"Left=10", "Top=20", "Right=30", "Bottom=40"});
  // A typed top margin and Default change only the dialog. Cancel makes piLocalDlg answer false
  // and keeps the loaded margins.
  EXPECT_FALSE(dialog.show({
      check([] {
        // Left Trunc(16) + 1, width 161 - 48 - 17; top Trunc(24) + 1,
        // height 121 - 48 - 25.
        EXPECT_EQ(rectangle(), (Bounds{17, 25, 96, 48}));
        EXPECT_EQ(shown(), (Lines{"10", "20", "30", "40"}));
      }),
      type("edTop", "5"),
      click("btnDefault"),
      cancel(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=10", "Top=20", "Right=30", "Bottom=40"}));
}

// Default sets all four edits to 0 and the rectangle to the whole frame, and OK stores those
// zeros.
TEST(CropDialog, DefaultAndOkStoreNoMargins) {
  CropDialog dialog;
  dialog.load({"Left=10", "Top=20", "Right=30", "Bottom=40"});
  EXPECT_TRUE(dialog.show({
      click("btnDefault"),
      check([] {
        EXPECT_EQ(rectangle(), (Bounds{1, 1, 160, 120}));
        EXPECT_EQ(shown(), (Lines{"0", "0", "0", "0"}));
        EXPECT_FALSE(form().Dragging());
      }),
      ok(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=0", "Top=0", "Right=0", "Bottom=0"}));
}

// Left 60 with right 40 exceeds 94 percent, so the rectangle shows left 54. The edit keeps 60
// until focus leaves, and only then shows 54. Bottom 50 then takes 60 of the 120 rows: 121 - 60 -
// 1 = 60.
TEST(CropDialog, ATypedMarginGivesWayToTheOppositeOneUntilTheEditIsLeft) {
  CropDialog dialog;
  dialog.load({"Right=40"});
  EXPECT_TRUE(dialog.show({
      type("edLeft", "60"),
      check([] {
        // 60 + 40 > 94: the rectangle shows 54, left Trunc(86.4) + 1.
        EXPECT_EQ(rectangle(), (Bounds{87, 1, 10, 120}));
        EXPECT_EQ(form().edLeft->Text(), "60");
      }),
      focus("edTop"),
      check([] { EXPECT_EQ(shown(), (Lines{"54", "0", "40", "0"})); }),
      type("edBottom", "50"),
      check([] { EXPECT_EQ(rectangle(), (Bounds{87, 1, 10, 60})); }),
      ok(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=54", "Top=0", "Right=40", "Bottom=50"}));
}

TEST(CropDialog, EnterInAnEditStoresWhatTheRectangleShows) {
  CropDialog dialog;
  dialog.load({"Right=40"});
  // Enter closes the dialog as OK and stores 54, not the typed 60.
  EXPECT_TRUE(dialog.show({type("edLeft", "60"), key("edLeft", VK_RETURN)}));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=54", "Top=0", "Right=40", "Bottom=0"}));
}

// "2x" and " 7", with its leading blank, both read as 0. The rectangle moves back to the frame's
// edge, and OK stores 0.
TEST(CropDialog, TextThatIsNoNumberReadsAsZeroWithoutAMessage) {
  CropDialog dialog;
  dialog.load({"Left=10", "Top=20", "Right=30", "Bottom=40"});
  EXPECT_TRUE(dialog.show({
      type("edTop", "2x"),
      check([] { EXPECT_EQ(rectangle()[1], 1); }),
      type("edLeft", " 7"),
      check([] { EXPECT_EQ(rectangle()[0], 1); }),
      ok(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=0", "Top=0", "Right=30", "Bottom=40"}));
}

// Taken literally, the typed top margin would give way to a bottom margin of
// 95 as far as 92 - 95 = -3: the rectangle would leave the frame at the top
// and leaving the edit would store a top margin of -2, which the effect
// refuses at every frame.  Margins outside what the frame can show count as
// its nearest limit instead, so the rectangle stays inside.
TEST(CropDialog, TypedMarginsNeverMoveTheRectangleOutOfTheFrame) {
  CropDialog dialog;
  // Bottom 95 counts as 92: 121 - Trunc(110.4) - 1 leaves 10 rows. Top 5 cannot give way beyond
  // that, so the rectangle stays put. Left -20 counts as 0, and right 150 then as 94.
  EXPECT_TRUE(dialog.show({
      type("edBottom", "95"),
      check([] { EXPECT_EQ(rectangle(), (Bounds{1, 1, 160, 10})); }),
      type("edTop", "5"),
      check([] { EXPECT_EQ(rectangle(), (Bounds{1, 1, 160, 10})); }),
      type("edRight", "150"),
      type("edLeft", "-20"),
      check([] { EXPECT_EQ(rectangle(), (Bounds{1, 1, 10, 10})); }),
      focus("edBottom"),
      check([] { EXPECT_EQ(shown(), (Lines{"0", "0", "94", "92"})); }),
      ok(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=0", "Top=0", "Right=94", "Bottom=92"}));

  // Stored margins the frame cannot show open inside it as well.
  CropDialog stored;
  // Negative margins and the largest 32-bit value must still give a rectangle inside the 160 x 120
  // frame with no negative size.
  stored.load({"Left=-50", "Top=300", "Right=-1", "Bottom=2147483647"});
  EXPECT_FALSE(stored.show({
      check([] {
        Bounds r = rectangle();
        EXPECT_GE(r[0], 1);
        EXPECT_GE(r[1], 1);
        EXPECT_LE(r[0] + r[2], 161);
        EXPECT_LE(r[1] + r[3], 121);
        EXPECT_GE(r[2], 0);
        EXPECT_GE(r[3], 0);
      }),
      cancel(),
  }));
}

// ---- hover and drag ----

TEST(CropDialog, HoverGrabsTheEdgesNearTheMouse) {
  // Each case hovers at one point of the full rectangle and checks which edges are grabbed and the
  // matching cursor. A corner grabs two edges: NWSE for top-left and bottom-right, NESW for the
  // other two.
  CropDialog dialog;
  struct Case {
    int32_t x, y;
    ui::TCursor cursor;
    bool left, top, right, bottom;
  };
  // The full rectangle, 160 x 120: edge zones 10 pixels deep.
  const Case cases[] = {
      {80, 60, ui::crSizeAll, false, false, false, false},
      {9, 60, ui::crSizeWE, true, false, false, false},
      {10, 60, ui::crSizeAll, false, false, false, false},
      {150, 60, ui::crSizeWE, false, false, true, false},
      {149, 60, ui::crSizeAll, false, false, false, false},
      {80, 0, ui::crSizeNS, false, true, false, false},
      {80, 110, ui::crSizeNS, false, false, false, true},
      {0, 0, ui::crSizeNWSE, true, true, false, false},
      {159, 119, ui::crSizeNWSE, false, false, true, true},
      {0, 119, ui::crSizeNESW, true, false, false, true},
      {159, 0, ui::crSizeNESW, false, true, true, false},
  };
  std::vector<StepDriver::Step> steps;
  for (const Case& c : cases) {
    steps.push_back(move(c.x, c.y));
    steps.push_back(check([c] {
      const auto& e = form().GrabbedEdges();
      EXPECT_EQ((std::array{e.left, e.top, e.right, e.bottom}),
                (std::array{c.left, c.top, c.right, c.bottom}))
          << c.x << ", " << c.y;
      EXPECT_EQ(form().pnCropped->Cursor(), c.cursor) << c.x << ", " << c.y;
    }));
  }
  steps.push_back(cancel());
  dialog.show(steps);
}

TEST(CropDialog, OnANarrowRectangleTheEdgeZoneShrinksUntilTheEdgesSeparate) {
  CropDialog dialog;
  // Dragging the right edge from x = 155 by -148 leaves a rectangle 12 wide. The edge zone then
  // shrinks to half of that, m = 6.
  EXPECT_TRUE(dialog.show(
      // The right edge from 160 to 12 pixels wide.
      drag(155, 60, -148, 0) +
      std::vector<StepDriver::Step>{
          check([] { EXPECT_EQ(rectangle(), (Bounds{1, 1, 12, 120})); }),
          // At m = 6: x < 6 is false and x > 5 is true.
          move(6, 60),
          check([] {
            const auto& e = form().GrabbedEdges();
            EXPECT_EQ((std::array{e.left, e.right}), (std::array{false, true}));
            EXPECT_EQ(form().pnCropped->Cursor(), ui::crSizeWE);
          }),
          move(5, 60),
          check([] {
            const auto& e = form().GrabbedEdges();
            EXPECT_EQ((std::array{e.left, e.right}), (std::array{true, false}));
          }),
          // Both directions shrink together: on a rectangle 12 high the
          // zone is 6 deep across too, so x = 7 grabs no left edge.
          click("btnDefault"),
          type("edBottom", "90"),
          check([] { EXPECT_EQ(rectangle(), (Bounds{1, 1, 160, 12})); }),
          move(7, 6),
          check([] {
            const auto& e = form().GrabbedEdges();
            EXPECT_EQ((std::array{e.left, e.top, e.right, e.bottom}),
                      (std::array{false, false, false, true}));
            EXPECT_EQ(form().pnCropped->Cursor(), ui::crSizeNS);
          }),
          ok(),
      }));
  // The shrunken zone only changes what a drag would grab. The stored margins come from the typed
  // bottom alone.
  EXPECT_EQ(dialog.saved(), (Lines{"Left=0", "Top=0", "Right=0", "Bottom=90"}));
}

// One drag on a rectangle first set to 25 percent margins, given as the start point within
// pnCropped, the offset, and the expected rectangle and edit texts.
struct DragCase {
  const char* what;
  Bounds from;  // the rectangle before the drag, set by typed margins
  int32_t x, y, dx, dy;
  Bounds to;
  Lines margins;  // left, top, right, bottom as the edits show them
};

class CropDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(CropDrag, MovesTheGrabbedEdgesAndRewritesTheMargins) {
  const DragCase& c = GetParam();
  CropDialog dialog;
  // Focusing edTop after the typed margins makes the last edit, edBottom, take effect before the
  // drag begins.
  std::vector<StepDriver::Step> steps{
      type("edLeft", "25"), type("edTop", "25"), type("edRight", "25"), type("edBottom", "25"),
      focus("edTop"),
      check([c] { EXPECT_EQ(rectangle(), c.from); }),
  };
  steps = steps + drag(c.x, c.y, c.dx, c.dy) +
          std::vector<StepDriver::Step>{
              check([c] {
                EXPECT_EQ(rectangle(), c.to);
                EXPECT_EQ(shown(), c.margins);
                EXPECT_FALSE(form().Dragging());
              }),
              ok(),
          };
  EXPECT_TRUE(dialog.show(steps));
  // OK must store exactly the margins that the edits show after the drag.
  const Lines& m = c.margins;
  EXPECT_EQ(dialog.saved(),
            (Lines{"Left=" + m[0], "Top=" + m[1], "Right=" + m[2], "Bottom=" + m[3]}));
}

// 25 percent each side: the rectangle (41, 31) 80 x 60 inside the frame.
constexpr Bounds kQuarter{41, 31, 80, 60};

// The corner case moves the left edge to 31 and the top edge to 11. That gives Trunc(30 / 160 x
// 100 + 0.4999) = 19 and Trunc(10 / 120 x 100 + 0.4999) = 8.
const DragCase kDrags[] = {
    // Trunc(60 / 160 x 100 + 0.4999) = Trunc(37.9999): an exact half goes down.
    {"left edge in", kQuarter, 3, 30, 20, 0, {61, 31, 60, 60}, {"37", "25", "25", "25"}},
    {"left edge out to the frame", kQuarter, 3, 30, -40, 0, {1, 31, 120, 60},
     {"0", "25", "25", "25"}},
    // A left edge that would leave the frame stays where it was.
    {"left edge beyond the frame", kQuarter, 3, 30, -41, 0, kQuarter, {"25", "25", "25", "25"}},
    // Width 10 at least, and then back inside the frame.
    {"left edge across the right one", kQuarter, 3, 30, 200, 0, {151, 31, 10, 60},
     {"94", "25", "0", "25"}},
    {"right edge out", kQuarter, 78, 30, 30, 0, {41, 31, 110, 60}, {"25", "25", "7", "25"}},
    {"right edge beyond the frame", kQuarter, 78, 30, 100, 0, {1, 31, 160, 60},
     {"0", "25", "0", "25"}},
    {"right edge across the left one", kQuarter, 78, 30, -200, 0, {41, 31, 10, 60},
     {"25", "25", "69", "25"}},
    {"top edge in", kQuarter, 40, 2, 0, 15, {41, 46, 80, 45}, {"25", "37", "25", "25"}},
    {"top edge beyond the frame", kQuarter, 40, 2, 0, -31, kQuarter, {"25", "25", "25", "25"}},
    {"top edge across the bottom one", kQuarter, 40, 2, 0, 100, {41, 111, 80, 10},
     {"25", "92", "25", "0"}},
    {"bottom edge out", kQuarter, 40, 58, 0, 29, {41, 31, 80, 89}, {"25", "25", "25", "1"}},
    {"bottom edge across the top one", kQuarter, 40, 58, 0, -100, {41, 31, 80, 10},
     {"25", "25", "25", "67"}},
    {"corner", kQuarter, 1, 1, -10, -20, {31, 11, 90, 80}, {"19", "8", "25", "25"}},
    {"move", kQuarter, 40, 30, 7, -9, {48, 22, 80, 60}, {"29", "17", "21", "33"}},
    {"move beyond the bottom right", kQuarter, 40, 30, 300, 300, {81, 61, 80, 60},
     {"50", "50", "0", "0"}},
    {"move beyond the top left", kQuarter, 40, 30, -300, -300, {1, 1, 80, 60},
     {"0", "0", "50", "50"}},
};

// Each case's description, with its spaces turned to underscores, names the test, because gtest
// accepts only letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Drags, CropDrag, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// A release over pnFullSize does not end the drag. Only a release on the rectangle does, and moves
// after that leave the rectangle alone. The drag moved the left edge 40 pixels, which is 25
// percent of 160.
TEST(CropDialog, ADragGoesOnOverTheFrameAndOnlyTheRectangleEndsIt) {
  CropDialog dialog;
  EXPECT_TRUE(dialog.show({
      move(5, 60),
      down(5, 60),
      // pnCropped lies at (1, 1) in pnFullSize: the frame's (46, 61) is 40
      // pixels right of where the mouse went down.
      move(46, 61, "pnFullSize"),
      check([] {
        EXPECT_EQ(rectangle(), (Bounds{41, 1, 120, 120}));
        EXPECT_TRUE(form().Dragging());
      }),
      mouse("pnFullSize", VTR_ACTION_MOUSE_UP, 46, 61),
      check([] { EXPECT_TRUE(form().Dragging()); }),
      up(5, 60),
      move(80, 60, "pnFullSize"),
      check([] {
        EXPECT_FALSE(form().Dragging());
        EXPECT_EQ(rectangle(), (Bounds{41, 1, 120, 120}));
      }),
      ok(),
  }));
  EXPECT_EQ(dialog.saved(), (Lines{"Left=25", "Top=0", "Right=0", "Bottom=0"}));
}

TEST(CropDialog, ARefusedInstanceHandleShowsNoDialog) {
  HostWindow host(100, 100, 740, 580);
  StepDriver driver({ok()});
  // A null instance handle makes piLocalDlg answer PI_FALSE without showing the form, so none of
  // the driver's steps run.
  EXPECT_EQ(piLocalDlg(kCrop, nullptr, host.handle), PI_FALSE);
  EXPECT_EQ(driver.stepsRun(), 0u);
}

}  // namespace
