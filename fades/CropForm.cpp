#include "CropForm.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "DeclaredDialog.h"
#include "Numeric.h"

namespace CropForm {

TCropDlg* CropDlg = nullptr;

namespace {

using numeric::Extended;
using numeric::Trunc;

// One direction of the frame: its length in pixels, and the most the two
// margins across it may cut together, which keeps at least 6 percent of
// the width and 8 percent of the height in the rectangle.
struct Axis {
  int32_t side;
  int32_t mostCut;
};
constexpr Axis kAcross{160, 94};
constexpr Axis kDown{120, 92};

// Pixels of the frame that `percent` of its side covers.
int64_t pixels(int64_t percent, const Axis& axis) {
  return Trunc(Extended(percent) / 100 * axis.side);
}

int64_t marginOf(const ui::TEdit& edit) { return ui::strictIntOrZero(edit.Text()); }

// Where the rectangle starts, and how long it is, when the margin before it
// (top or left) was typed.  The typed margin gives way to the opposite one
// where together they cut more than the axis allows.  The opposite margin
// counts at most that much, and no margin counts below 0: otherwise a
// large opposite margin would move the rectangle out of the frame, and
// leaving the edit would turn that into a negative margin which the effect
// refuses at every frame.
struct Placement {
  int64_t start, length;
};
Placement afterStartMarginTyped(int64_t typed, int64_t opposite, const Axis& axis) {
  typed = std::max<int64_t>(typed, 0);
  opposite = std::clamp<int64_t>(opposite, 0, axis.mostCut);
  const int64_t shown = typed + opposite > axis.mostCut ? axis.mostCut - opposite : typed;
  const int64_t start = pixels(shown, axis) + 1;
  return {start, axis.side + 1 - pixels(opposite, axis) - start};
}

// The rectangle's length when the margin after it (bottom or right) was
// typed; the rectangle keeps its start.
int64_t afterEndMarginTyped(int64_t typed, int64_t opposite, int64_t start, const Axis& axis) {
  typed = std::max<int64_t>(typed, 0);
  opposite = std::clamp<int64_t>(opposite, 0, axis.mostCut);
  const int64_t shown = typed + opposite > axis.mostCut ? axis.mostCut - opposite : typed;
  return axis.side + 1 - pixels(shown, axis) - start;
}

// The margins a rectangle edge stands for.  The start margin is rounded
// (0.4999 rather than 0.5, so that an exact half goes down); the end
// margin is what remains of 100 after the truncated extent.
int64_t startMargin(int64_t start, const Axis& axis) {
  return Trunc(Extended(start - 1) / axis.side * 100 + 0.4999L);
}
int64_t endMargin(int64_t start, int64_t length, const Axis& axis) {
  return 100 - Trunc(Extended(start + length - 1) / axis.side * 100);
}

// A drag leaves the rectangle inside the frame and at least 10 pixels each
// way; the clamps apply in this order.
struct Bounds {
  int64_t left, top, width, height;
};
Bounds clampedToFrame(Bounds b) {
  b.left = std::max<int64_t>(b.left, 1);
  b.top = std::max<int64_t>(b.top, 1);
  b.width = std::min<int64_t>(b.width, kAcross.side);
  b.height = std::min<int64_t>(b.height, kDown.side);
  b.width = std::max<int64_t>(b.width, 10);
  b.height = std::max<int64_t>(b.height, 10);
  if (b.left + b.width > kAcross.side + 1) b.left = kAcross.side + 1 - b.width;
  if (b.top + b.height > kDown.side + 1) b.top = kDown.side + 1 - b.height;
  return b;
}

// Sets the flag for the life of the object, so that the edits a step
// rewrites do not move the rectangle they were computed from.
class DraggingScope {
 public:
  explicit DraggingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~DraggingScope() { flag_ = false; }
  DraggingScope(const DraggingScope&) = delete;
  DraggingScope& operator=(const DraggingScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TCropDlg::TCropDlg() {
  RegisterClass<GroupBoxEx::TGroupBoxEx>("TGroupBoxEx");
  Publish("edTopChange", &TCropDlg::edTopChange);
  Publish("edBottomChange", &TCropDlg::edBottomChange);
  Publish("edLeftChange", &TCropDlg::edLeftChange);
  Publish("edRightChange", &TCropDlg::edRightChange);
  Publish("edTopExit", &TCropDlg::edTopExit);
  Publish("pnCroppedMouseDown", &TCropDlg::pnCroppedMouseDown);
  Publish("pnCroppedMouseMove", &TCropDlg::pnCroppedMouseMove);
  Publish("pnCroppedMouseUp", &TCropDlg::pnCroppedMouseUp);
  Publish("pnFullSizeMouseMove", &TCropDlg::pnFullSizeMouseMove);
  Publish("btnDefaultClick", &TCropDlg::btnDefaultClick);
  ReadForm("TCropDlg");
  Bind(GroupBoxEx1, "GroupBoxEx1");
  Bind(pnFullSize, "pnFullSize");
  Bind(pnCropped, "pnCropped");
  Bind(edTop, "edTop");
  Bind(edLeft, "edLeft");
  Bind(edRight, "edRight");
  Bind(edBottom, "edBottom");
  Bind(btnOK, "btnOK");
  Bind(btnCancel, "btnCancel");
  Bind(btnDefault, "btnDefault");
}

// ---- numbers to rectangle ----

void TCropDlg::edTopChange(ui::TObject*) {
  if (dragging_) return;
  Placement p = afterStartMarginTyped(marginOf(*edTop), marginOf(*edBottom), kDown);
  pnCropped->SetBounds(pnCropped->Left(), int32_t(p.start), pnCropped->Width(), int32_t(p.length));
}

void TCropDlg::edBottomChange(ui::TObject*) {
  if (dragging_) return;
  int64_t height =
      afterEndMarginTyped(marginOf(*edBottom), marginOf(*edTop), pnCropped->Top(), kDown);
  pnCropped->SetHeight(int32_t(height));
}

void TCropDlg::edLeftChange(ui::TObject*) {
  if (dragging_) return;
  Placement p = afterStartMarginTyped(marginOf(*edLeft), marginOf(*edRight), kAcross);
  pnCropped->SetBounds(int32_t(p.start), pnCropped->Top(), int32_t(p.length), pnCropped->Height());
}

void TCropDlg::edRightChange(ui::TObject*) {
  if (dragging_) return;
  int64_t width =
      afterEndMarginTyped(marginOf(*edRight), marginOf(*edLeft), pnCropped->Left(), kAcross);
  pnCropped->SetWidth(int32_t(width));
}

// ---- rectangle to numbers ----

// Each number is read from the rectangle as it stands when its turn comes:
// outside a drag, writing one edit runs its change handler, which may move
// the rectangle before the next number is taken.
void TCropDlg::numbersFromRectangle() {
  const ui::TControl& r = *pnCropped;
  edLeft->SetText(std::to_string(startMargin(r.Left(), kAcross)));
  edRight->SetText(std::to_string(endMargin(r.Left(), r.Width(), kAcross)));
  edTop->SetText(std::to_string(startMargin(r.Top(), kDown)));
  edBottom->SetText(std::to_string(endMargin(r.Top(), r.Height(), kDown)));
}

void TCropDlg::edTopExit(ui::TObject*) { numbersFromRectangle(); }

void TCropDlg::btnDefaultClick(ui::TObject*) {
  DraggingScope scope(dragging_);
  pnCropped->SetBounds(1, 1, kAcross.side, kDown.side);
  numbersFromRectangle();
}

// ---- the mouse ----

// The edge zone is 10 pixels deep; on a rectangle too small for two zones
// it shrinks until opposite edges separate (or it is 1 pixel deep).  A tie
// that remains goes to the left (top) edge only with the mouse at or before
// the rectangle's first column (row), to the right (bottom) edge otherwise.
void TCropDlg::hover(int32_t x, int32_t y) {
  const int32_t w = pnCropped->Width(), h = pnCropped->Height();
  int32_t m = 10;
  auto grab = [&] {
    edges_.left = x < m;
    edges_.top = y < m;
    edges_.right = x > w - m - 1;
    edges_.bottom = y > h - m - 1;
  };
  grab();
  while (((edges_.left && edges_.right) || (edges_.top && edges_.bottom)) && m > 1) {
    --m;
    grab();
  }
  if (edges_.left && edges_.right) (x <= 0 ? edges_.right : edges_.left) = false;
  if (edges_.top && edges_.bottom) (y <= 0 ? edges_.bottom : edges_.top) = false;

  const Edges& e = edges_;
  ui::TCursor cursor = ui::crSizeAll;
  if ((e.left && e.top) || (e.right && e.bottom))
    cursor = ui::crSizeNWSE;
  else if ((e.left && e.bottom) || (e.right && e.top))
    cursor = ui::crSizeNESW;
  else if (e.left || e.right)
    cursor = ui::crSizeWE;
  else if (e.top || e.bottom)
    cursor = ui::crSizeNS;
  pnCropped->SetCursor(cursor);
}

void TCropDlg::pnCroppedMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int32_t X,
                                  int32_t Y) {
  dragging_ = true;
  downLeft_ = pnCropped->Left();
  downTop_ = pnCropped->Top();
  downWidth_ = pnCropped->Width();
  downHeight_ = pnCropped->Height();
  downMouse_ = pnCropped->ClientToScreen(ui::TPoint{X, Y});
}

// The grabbed edges follow the mouse; with none grabbed the rectangle moves.
// A top or left edge that would leave the frame stays where it was.
void TCropDlg::dragTo(ui::TPoint screen) {
  const int64_t dx = int64_t(screen.X) - downMouse_.X, dy = int64_t(screen.Y) - downMouse_.Y;
  Bounds b{downLeft_, downTop_, downWidth_, downHeight_};
  const Edges& e = edges_;
  if (e.left || e.top || e.right || e.bottom) {
    if (e.bottom) b.height = downHeight_ + dy;
    if (e.right) b.width = downWidth_ + dx;
    if (e.top && downTop_ + dy >= 1) {
      b.height = downHeight_ - dy;
      b.top = downTop_ + dy;
    }
    if (e.left && downLeft_ + dx >= 1) {
      b.width = downWidth_ - dx;
      b.left = downLeft_ + dx;
    }
  } else {
    b.top = downTop_ + dy;
    b.left = downLeft_ + dx;
  }
  b = clampedToFrame(b);
  pnCropped->SetBounds(int32_t(b.left), int32_t(b.top), int32_t(b.width), int32_t(b.height));
  numbersFromRectangle();
}

void TCropDlg::pnCroppedMouseMove(ui::TObject*, ui::TShiftState Shift, int32_t X, int32_t Y) {
  if (dragging_)
    dragTo(pnCropped->ClientToScreen(ui::TPoint{X, Y}));
  else if (!(Shift & ui::ssLeft))
    hover(X, Y);
}

void TCropDlg::pnCroppedMouseUp(ui::TObject*, ui::TMouseButton, ui::TShiftState, int32_t, int32_t) {
  dragging_ = false;
}

void TCropDlg::pnFullSizeMouseMove(ui::TObject*, ui::TShiftState, int32_t X, int32_t Y) {
  if (dragging_) dragTo(pnFullSize->ClientToScreen(ui::TPoint{X, Y}));
}

// ---- the dialog ----

namespace {

// Each edit shows its margin.  Filling them in this order moves the
// rectangle as each change comes: left, right, top, bottom.
constexpr ui::Binding kBindings[] = {
    {"edLeft", "Left=", ui::Converter::StrictInteger},
    {"edRight", "Right=", ui::Converter::StrictInteger},
    {"edTop", "Top=", ui::Converter::StrictInteger},
    {"edBottom", "Bottom=", ui::Converter::StrictInteger},
};

const plugin::SettingDef& settingFor(const ui::Binding& binding) {
  for (const plugin::SettingDef& def : piCrop::kSettings)
    if (std::strcmp(def.key, binding.key) == 0) return def;
  throw ui::EFormError(std::string("no setting ") + binding.key);
}

}  // namespace

bool execute(piCrop::Margins& margins, HWND host) {
  return ui::runDialog<TCropDlg>(
      CropDlg, host,
      [&](TCropDlg& form) { ui::fillBindings(form, kBindings, piCrop::kSettings, &margins); },
      [&](TCropDlg& form) {
        // Unlike the bound read-back, which stores nothing when an edit
        // holds no integer, such an edit stores 0 here.
        for (const ui::Binding& b : kBindings)
          plugin::writeSetting(
              &margins, settingFor(b),
              ui::strictIntOrZero(form.FindComponentAs<ui::TEdit>(b.control)->Text()));
      });
}

void checkDialog() {
  TCropDlg form;
  ui::checkBindings(form, kBindings, piCrop::kSettings);
  if (!form.btnOK->Default() || form.btnOK->ModalResult() != ui::mrOk)
    throw ui::EFormError("TCropDlg has no default OK button");
  if (!form.btnCancel->Cancel() || form.btnCancel->ModalResult() != ui::mrCancel)
    throw ui::EFormError("TCropDlg has no Cancel button");
}

}  // namespace CropForm
