/*
 * Implements the control tree. Each control keeps its own bounds, colour and flags, and follows
 * parent_ pointers to inherit colour and hint state, find its form, map points to the screen and
 * decide whether it is enabled and visible. A windowed control owns its children and keeps a
 * separate tabList_ holding only its windowed children. SetTabOrder reorders that list, Loaded
 * sorts it by the orders read from the form file, and SelectNext walks the flattened lists to move
 * the focus. Form reading reaches each class through SetProperty and BindEvent, which fall back to
 * the base class for names they do not know. A custom control repaints onto a surface bitmap the
 * size of the control and copies it onto the canvas it is painted to.
 */
#include "Controls.h"

#include <algorithm>

#include "Forms.h"

namespace ui {
namespace {

// Layout-only properties of the designer that this system keeps no state for.
bool isLayoutOnly(const std::string& name) {
  // rfind at position 0 only tests for a prefix, so every property beginning "Font." matches; a
  // true answer means the property is accepted and dropped.
  return name.rfind("Font.", 0) == 0 || name == "ParentFont" || name == "HelpContext" ||
         name == "PixelsPerInch" || name == "TextHeight" || name == "Scaled" ||
         name == "OldCreateOrder" || name == "AutoSize" || name == "Transparent" ||
         name == "WordWrap" || name == "Alignment" || name == "Layout";
}

TCursor cursorByName(const FormValue& value) {
  // An integer value is taken as the cursor number itself; an identifier must be one of the
  // table's names, otherwise EFormError is thrown.
  if (value.kind == FormValue::Kind::Integer) return value.AsInteger();
  static const struct {
    const char* name;
    TCursor cursor;
  } kCursors[] = {{"crDefault", crDefault},   {"crArrow", crArrow},       {"crCross", crCross},
                  {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},
                  {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},     {"crSizeAll", crSizeAll}};
  for (auto& c : kCursors)
    if (value.AsIdentifier() == c.name) return c.cursor;
  throw EFormError("unknown cursor " + value.AsIdentifier());
}

// Copies the handler only when the variant holds exactly this event's function type; a
// TNotifyEvent offered for OnMouseDown answers WrongKind and leaves the event as it was.
template <class Event>
BindResult bindTo(Event& event, const TEventHandler& handler) {
  const Event* typed = std::get_if<Event>(&handler);
  if (!typed) return BindResult::WrongKind;
  event = *typed;
  return BindResult::Bound;
}

}  // namespace

// ---- TControl ----

TControl::TControl() = default;
TControl::~TControl() = default;

TForm* TControl::Form() const {
  // Climbs to the root, which counts as the form only when it is a TForm, so a control not yet
  // inserted under a form answers null.
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Only a change of width or height calls BoundsChanged: SetLeft(10) on a 50x20 control moves it
  // without repainting.
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (resized) BoundsChanged();
}

TPoint TControl::ClientToScreen(TPoint point) const {
  // Each level adds its own offset: point (3,4) in a control at (10,20) on a root at (100,50)
  // becomes (13,24), then (113,74).
  point.X += left_;
  point.Y += top_;
  return parent_ ? parent_->ClientToScreen(point) : point;
}

void TControl::SetEnabled(bool value) {
  // Skips the repaint when the value does not change.
  if (enabled_ == value) return;
  enabled_ = value;
  Repaint();
}

bool TControl::IsEnabledInFormChain() const {
  // A single disabled control anywhere up to the root makes the answer false; the visible check
  // below works the same way.
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

bool TControl::IsVisibleInFormChain() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool TControl::ShowHint() const {
  // With ParentShowHint the answer comes from the nearest ancestor that does not inherit, or from
  // the root's own flag; Color resolves the same way.
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

TColor TControl::Color() const {
  if (parentColor_ && parent_) return parent_->Color();
  return color_;
}

void TControl::SetColor(TColor value) {
  // Setting a colour explicitly clears ParentColor so that the control's own colour shows.
  color_ = value;
  parentColor_ = false;
  Repaint();
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  Repaint();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Loaded() { loading_ = false; }

bool TControl::SetProperty(const std::string& name, const FormValue& value, FormFixups&) {
  // Names not handled here fall through to isLayoutOnly, so a layout-only property answers true
  // with no effect and any other unknown name answers false.
  if (name == "Left")
    SetLeft(value.AsInteger());
  else if (name == "Top")
    SetTop(value.AsInteger());
  else if (name == "Width")
    SetWidth(value.AsInteger());
  else if (name == "Height")
    SetHeight(value.AsInteger());
  else if (name == "Caption")
    SetCaption(value.AsString());
  else if (name == "Hint")
    SetHint(value.AsString());
  else if (name == "ShowHint")
    SetShowHint(value.AsBoolean());
  else if (name == "ParentShowHint")
    SetParentShowHint(value.AsBoolean());
  else if (name == "Enabled")
    SetEnabled(value.AsBoolean());
  else if (name == "Visible")
    SetVisible(value.AsBoolean());
  else if (name == "Color")
    SetColor(value.AsColor());
  else if (name == "ParentColor")
    SetParentColor(value.AsBoolean());
  else if (name == "Tag")
    SetTag(value.AsInteger());
  else if (name == "Cursor")
    SetCursor(cursorByName(value));
  else
    return isLayoutOnly(name);
  return true;
}

// Subclasses test their own events first and end here; a name unknown at every level answers
// NoSuchEvent.
BindResult TControl::BindEvent(const std::string& name, const TEventHandler& handler) {
  if (name == "OnClick") return bindTo(OnClick, handler);
  if (name == "OnMouseDown") return bindTo(OnMouseDown, handler);
  if (name == "OnMouseMove") return bindTo(OnMouseMove, handler);
  if (name == "OnMouseUp") return bindTo(OnMouseUp, handler);
  return BindResult::NoSuchEvent;
}

// ---- TWinControl ----

TWinControl::TWinControl() = default;
TWinControl::~TWinControl() = default;

TControl& TWinControl::InsertControl(std::unique_ptr<TControl> child) {
  TControl& ref = *child;
  // Only windowed children join tabList_, so a control that is not a TWinControl has no tab order;
  // the reference stays valid after the move because the object is heap-owned.
  ref.parent_ = this;
  if (auto* windowed = dynamic_cast<TWinControl*>(&ref)) tabList_.push_back(windowed);
  children_.push_back(std::move(child));
  return ref;
}

int32_t TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  auto& list = Parent()->tabList_;
  return int32_t(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int32_t value) {
  // Siblings read later do not exist yet, so the order is only recorded and Loaded applies it.
  if (Loading()) {
    // Applied once the form is read, when every sibling exists.
    readTabOrder_ = value;
    return;
  }
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Out-of-range values go to the end: with three other siblings, -1 or 7 both insert at index 3.
  size_t at = value < 0 || size_t(value) > list.size() ? list.size() : size_t(value);
  list.insert(list.begin() + std::ptrdiff_t(at), this);
}

bool TWinControl::CanFocus() const {
  // Requiring Form() keeps a control that is outside any form from taking the focus.
  return AcceptsFocus() && Form() && IsVisibleInFormChain() && IsEnabledInFormChain();
}

bool TWinControl::Focused() const {
  TForm* form = Form();
  return form && form->Showing() && form->ActiveControl() == this;
}

bool TWinControl::SetFocus() {
  TForm* form = Form();
  // A form never focuses itself through this path; FocusControl decides and may refuse.
  return form && form != this && form->FocusControl(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Pre-order: a panel P holding A and B, followed by C, gives P, A, B, C.
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

bool TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return false;
  auto at = std::find(list.begin(), list.end(), current);
  // When current is not in the list, start is chosen so the first step lands on the first entry
  // going forward, (size-1+1)%size = 0, or on the last going back, (0+size-1)%size.
  size_t start = at == list.end() ? (forward ? list.size() - 1 : 0) : size_t(at - list.begin());
  for (size_t step = 1; step <= list.size(); ++step) {
    // Adding size before subtracting avoids unsigned underflow: with size 4, start 1 and step 2
    // going back, (1+4-2)%4 = 3.
    size_t i = forward ? (start + step) % list.size()
                       : (start + list.size() - step % list.size()) % list.size();
    TWinControl* candidate = list[i];
    // Each entry is visited at most once, and the walk stops on reaching current; the first
    // eligible candidate is focused and its answer returned, even if it refuses.
    if (candidate == current) break;
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()))
      return candidate->SetFocus();
  }
  return false;
}

// nullptr is never in the list, so the search starts from the first entry.
bool TWinControl::SelectFirst() { return SelectNext(nullptr, true, true); }

bool TWinControl::SetProperty(const std::string& name, const FormValue& value, FormFixups& fixups) {
  if (name == "TabOrder")
    SetTabOrder(value.AsInteger());
  else if (name == "TabStop")
    SetTabStop(value.AsBoolean());
  else
    return TControl::SetProperty(name, value, fixups);
  return true;
}

BindResult TWinControl::BindEvent(const std::string& name, const TEventHandler& handler) {
  if (name == "OnEnter") return bindTo(OnEnter, handler);
  if (name == "OnExit") return bindTo(OnExit, handler);
  if (name == "OnKeyDown") return bindTo(OnKeyDown, handler);
  return TControl::BindEvent(name, handler);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // The tab order the form file gave, the others after them as created.
  std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
    // An unread order (-1) ranks last, and stable_sort keeps insertion order among equals: A
    // unread, B 1, C 0 gives C, B, A.
    auto rank = [](TWinControl* c) { return c->readTabOrder_ < 0 ? INT32_MAX : c->readTabOrder_; };
    return rank(a) < rank(b);
  });
}

// ---- TCustomControl ----

TCustomControl::TCustomControl() = default;

void TCustomControl::Repaint() {
  // A new surface shows the control's colour until the control paints.
  if (surface_.Width() != Width() || surface_.Height() != Height())
    surface_.SetSize(Width(), Height(), ColorToRGB(Color()));
  Paint();
}

// Repainting on a size change keeps the surface the same size as the control.
void TCustomControl::BoundsChanged() { Repaint(); }

void TCustomControl::PaintTo(TCanvas& canvas) {
  // Repaints first so the canvas gets the current state, drawn at the origin because the canvas
  // origin is the control's corner.
  Repaint();
  canvas.Draw(0, 0, surface_);
}

}  // namespace ui
