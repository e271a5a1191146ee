/*
 * Implements forms: the TForm window with its sizing by border style, focus moves guarded by exit
 * checks, keyboard and mouse routing, the actions a driver sends through the window callback, and
 * reading of form-file properties; it also implements the application's list of owned forms.
 * ShowModal starts a run and gives the first focus, then drives the window, and each action
 * reaches formProc, then Perform, which dispatches to PointerDown, KeyFor, TypeChars or the
 * named-control handlers. Those route through FocusControl and PressButton, and refusals there are
 * counted in focusRefusals_, which callers compare before and after a press. A fault raised while
 * a run is going is stored in fault_ by formProc and raised again by ShowModal. Release only posts
 * a request; the later release action destroys the form through Application().
 */
#include "Forms.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace ui {
namespace {

// Copies at most size-1 bytes and always ends the buffer with a NUL; a null buffer or a size of
// zero or less writes nothing. For example, size 4 and text "abcdef" leave "abc".
void copyError(const std::string& text, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(text.size(), size_t(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Searches depth first, the control itself before its children, so when names repeat the earliest
// in that order wins; only windowed controls are searched further.
TControl* findByName(const TControl& control, const std::string& name) {
  if (control.Name() == name) return const_cast<TControl*>(&control);
  if (auto* windowed = dynamic_cast<const TWinControl*>(&control))
    for (int32_t i = 0; i < windowed->ControlCount(); ++i)
      if (TControl* found = findByName(*windowed->Controls(i), name)) return found;
  return nullptr;
}

// Every control below `control`, depth first in child order.
void collect(const TControl& control, std::vector<TControl*>& out) {
  // Each child is pushed before its own descendants; the starting control itself is not added.
  // findButton therefore picks the first qualifying button in this order.
  if (auto* windowed = dynamic_cast<const TWinControl*>(&control))
    for (int32_t i = 0; i < windowed->ControlCount(); ++i) {
      out.push_back(windowed->Controls(i));
      collect(*windowed->Controls(i), out);
    }
}

bool isArrow(uint16_t key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

}  // namespace

// ---- TForm ----

TForm::TForm() {
  // The window gets formProc as its callback and this form as context, so every action for this
  // window reaches this form's Perform.
  handle_ = vtrCreateFormWindow(&formProc, this);
  SetColor(clBtnFace);
}

TForm::~TForm() { vtrDestroyWindow(handle_); }

// Frame and caption are zero only for bsNone; any other style string gets both.
int32_t TForm::frame() const { return borderStyle_ == "bsNone" ? 0 : VTR_DIALOG_FRAME; }
int32_t TForm::caption() const { return borderStyle_ == "bsNone" ? 0 : VTR_CAPTION_HEIGHT; }

void TForm::SetBorderStyle(const std::string& style) {
  // While loading, only the style is stored; Loaded applies the read client size again under the
  // final style.
  if (Loading()) {  // the client size is applied once the form is read
    borderStyle_ = style;
    return;
  }
  // The client size is measured under the old style before switching. Example: frame 3, width 206,
  // new style bsNone gives client 200, and the window becomes 200 wide.
  int32_t width = ClientWidth(), height = ClientHeight();
  borderStyle_ = style;
  // The client area keeps its size; the window grows or shrinks round it.
  SetClientWidth(width);
  SetClientHeight(height);
}

// Clamped at zero, so a window smaller than its frame reports an empty client area.
int32_t TForm::ClientWidth() const { return std::max(Width() - 2 * frame(), 0); }
int32_t TForm::ClientHeight() const { return std::max(Height() - 2 * frame() - caption(), 0); }

void TForm::SetClientWidth(int32_t value) {
  // Remembered so that Loaded can apply it again if the border style changes later in the form
  // file.
  if (Loading()) readClientWidth_ = value;  // the border style may still change
  SetWidth(value + 2 * frame());
}

void TForm::SetClientHeight(int32_t value) {
  if (Loading()) readClientHeight_ = value;
  SetHeight(value + 2 * frame() + caption());
}

// Adds the window position plus the frame, and the caption for Y. Example: Left 100, frame 3,
// point X 10 gives screen X 113.
TPoint TForm::ClientToScreen(TPoint point) const {
  return TPoint{point.X + Left() + frame(), point.Y + Top() + frame() + caption()};
}

void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TWinControl::SetBounds(left, top, width, height);
  // Keeps the native window in step with the control's bounds, asking it to repaint.
  MoveWindow(handle_, left, top, width, height, 1);
}

void TForm::SetActiveControl(TWinControl* control) {
  // A control of another form is ignored. Null is accepted and clears the first focus of a form
  // that is not yet shown.
  if (control && control->Form() != this) return;
  if (showing_) {
    FocusControl(control);
  } else {
    active_ = control;
  }
}

TModalResult TForm::ShowModal() {
  // A form already in a run cannot start a second one.
  if (showing_) throw EInvalidOperation("Cannot make a visible window modal");
  // Both are reset so that the result or fault of an earlier run does not end this one at once.
  modalResult_ = mrNone;
  fault_ = nullptr;
  showing_ = true;
  vtrBeginModal(handle_);
  // Runs on a normal return and on a fault raised again, clearing the mouse state and ending modal
  // mode.
  struct EndRun {
    TForm& form;
    ~EndRun() {
      form.showing_ = false;
      form.pressed_ = nullptr;
      form.captured_ = nullptr;
      form.swallowRelease_ = false;
      vtrEndModal(form.handle_);
    }
  } endRun{*this};

  if (OnShow) OnShow(this);
  // The first control to hold the focus: the active control the form was
  // given, else the first tab stop.
  TWinControl* first = active_ && active_->CanFocus() ? active_ : nullptr;
  if (!first) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    for (TWinControl* c : list)
      if (c->CanFocus() && c->TabStop()) {
        first = c;
        break;
      }
  }
  active_ = first;
  if (first) {
    // An EAbort from the first control's OnEnter is ignored; the control keeps the focus.
    try {
      first->DoEnter();
    } catch (const EAbort&) {
    }
  }

  while (modalResult_ == mrNone) {
    // A false answer from the drive ends the run as closed, with mrCancel unless a result was
    // already set.
    if (!vtrDriveModal(handle_)) {
      Close();
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
    }
    // exchange clears the fault before it is raised, so it is raised only once; EndRun still
    // cleans up.
    if (fault_) std::rethrow_exception(std::exchange(fault_, nullptr));
  }
  return modalResult_;
}

void TForm::Close() {
  // Outside a run, Close does nothing.
  if (showing_) modalResult_ = mrCancel;
}

void TForm::Release() { vtrPostRelease(handle_); }

void TForm::Publish(const std::string& name, TEventHandler handler) {
  handlers_[name] = std::move(handler);
}

TControl* TForm::FindComponent(const std::string& name) const {
  // An empty name never matches, even though unnamed controls have an empty Name.
  if (name.empty()) return nullptr;
  return findByName(*this, name);
}

std::string TForm::missingComponent(const std::string& name) const {
  // The form is named by its Name, or by its class name when it has none; the message tells a
  // wrong class apart from a missing control.
  std::string form = Name().empty() ? std::string(ClassName()) : Name();
  if (TControl* found = FindComponent(name))
    return "the control " + name + " of form " + form + " is a " + found->ClassName() +
           ", not what the dialog expects";
  return "the form " + form + " has no control named " + name;
}

// ---- focus ----

bool TForm::FocusControl(TWinControl* target) {
  // Only controls of this form qualify, and never the form itself.
  if (!target || target->Form() != this || target == this) return false;
  if (!showing_) {
    // Not shown yet: the control will get the focus when the form shows.
    if (!target->AcceptsFocus()) return false;
    active_ = target;
    return true;
  }
  if (changingFocus_) {
    // An exit handler sends the focus elsewhere (or back to itself): that
    // becomes where the move in progress ends.
    redirect_ = target;
    return true;
  }
  // Focusing the active control again runs no exit or enter handler.
  if (target == active_) return true;
  if (!target->CanFocus()) return false;

  // Kept so the answer reports whether the focus ended on this control. Example: an exit handler
  // sends the focus to control B, so B gets it and the call answers false.
  TWinControl* const requested = target;
  if (TWinControl* leaving = active_) {
    changingFocus_ = true;
    redirect_ = nullptr;
    try {
      // changingFocus_ makes a FocusControl call from the handler only record redirect_ instead of
      // moving the focus.
      leaving->DoExit();
    } catch (const EAbort&) {
      changingFocus_ = false;
      ++focusRefusals_;
      return false;
    } catch (...) {
      // Other exceptions propagate, but the flag is cleared first so later moves are not all taken
      // as redirects.
      changingFocus_ = false;
      throw;
    }
    changingFocus_ = false;
    if (redirect_) {
      // Sending the focus back to the leaving control, or to one that cannot take it, counts as a
      // refusal.
      if (redirect_ == leaving || !redirect_->CanFocus()) {
        ++focusRefusals_;
        return false;
      }
      target = std::exchange(redirect_, nullptr);
    }
  }
  active_ = target;
  try {
    // An EAbort from OnEnter is ignored; the focus has already moved.
    target->DoEnter();
  } catch (const EAbort&) {
  }
  return active_ == requested;
}

void TForm::PressButton(TButton* button) {
  // A null, hidden or disabled button is ignored.
  if (!button || !button->CanFocus()) return;
  // The button is pressed without the focus leaving the active control, so
  // the checks that run when the focus leaves run now: a value that would
  // not let the focus go does not let the dialog close either.
  if (active_ && active_ != button && showing_) {
    try {
      active_->DoExit();
    } catch (const EAbort&) {
      ++focusRefusals_;
      return;
    }
  }
  button->Click();
}

// Answers the first button in depth-first order whose flag is set and which can take the focus.
TButton* TForm::findButton(bool (TButton::*flag)() const) const {
  std::vector<TControl*> all;
  collect(*this, all);
  for (TControl* c : all)
    if (auto* button = dynamic_cast<TButton*>(c); button && (button->*flag)() && button->CanFocus())
      return button;
  return nullptr;
}

void TForm::PressDefault() {
  TButton* focused = dynamic_cast<TButton*>(active_);
  // A focused button takes Enter over the default button; with neither, PressButton gets null and
  // does nothing.
  PressButton(focused ? focused : findButton(&TButton::Default));
}

void TForm::PressCancel() {
  // Escape clicks the cancel button directly, without the active control's exit checks, so an
  // invalid value does not keep the dialog from cancelling.
  if (TButton* cancel = findButton(&TButton::Cancel)) cancel->Click();
}

void TForm::KeyFor(TWinControl* target, uint16_t key, TShiftState shift) {
  if (!target) target = active_;
  // With Alt, only accelerators are tried; a control whose Accelerate answers false passes the key
  // on to the next candidate, and an unmatched key is dropped.
  if (shift & ssAlt) {
    // Accelerators: the first control whose caption carries the key.
    std::vector<TControl*> all;
    collect(*this, all);
    for (TControl* c : all)
      if (c->IsVisibleInFormChain() && c->IsEnabledInFormChain() && IsAccel(key, c->Caption()) &&
          c->Accelerate())
        return;
    return;
  }
  // A control that wants the key gets it before any dialog key, so an edit that wants an arrow or
  // Enter keeps it.
  if (target && target->WantsKey(key, shift)) {
    target->KeyDown(key, shift);
    return;
  }
  // Tab moves forward and Shift+Tab backward; Ctrl+Tab falls through to the keys below.
  if (key == VK_TAB && !(shift & ssCtrl)) {
    SelectNext(active_, !(shift & ssShift), true);
    return;
  }
  if (isArrow(key) && active_) {
    // Arrows move among the active control's siblings; a radio button
    // reached this way is checked.
    if (TWinControl* parent = active_->Parent())
      if (parent->SelectNext(active_, key == VK_RIGHT || key == VK_DOWN, false))
        if (auto* radio = dynamic_cast<TRadioButton*>(active_)) radio->SetChecked(true);
    return;
  }
  if (key == VK_RETURN) {
    PressDefault();
    return;
  }
  if (key == VK_ESCAPE) {
    PressCancel();
    return;
  }
  // Space on a control that takes the focus on a press acts as a mouse click.
  if (key == VK_SPACE && target && target->TakesFocusOnPress()) {
    target->ClickedByMouse();
    return;
  }
  if (target) target->KeyDown(key, shift);
}

// ---- mouse ----

void TForm::MousePress(TControl* control, int32_t x, int32_t y) {
  // Cleared first, so a press that is dropped leaves no pressed control behind.
  pressed_ = nullptr;
  if (!control->IsEnabledInFormChain()) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(control);
      windowed && windowed->TakesFocusOnPress())
    if (!FocusControl(windowed)) return;  // a refused focus move swallows the press
  pressed_ = control;
  control->MouseDown(mbLeft, ssLeft, x, y);
}

void TForm::MouseMoveOver(TControl* control, int32_t x, int32_t y) {
  if (!control->IsEnabledInFormChain()) return;
  control->MouseMove(pressed_ ? ssLeft : 0, x, y);
}

void TForm::MouseRelease(TControl* control, int32_t x, int32_t y) {
  // A click needs the release on the control that was pressed and inside its client rectangle.
  // Example: press on a button, release outside it, and there is no click.
  bool clicked = pressed_ == control && control->ClientRect().Contains(TPoint{x, y});
  pressed_ = nullptr;
  if (!control->IsEnabledInFormChain()) return;
  // The click comes before the control's own release handling.
  if (clicked) control->ClickedByMouse();
  control->MouseUp(mbLeft, 0, x, y);
}

void TForm::MouseClick(TControl* control) {
  // The middle of the client rectangle; a 75 by 23 button is pressed at (37, 11).
  int32_t x = control->ClientRect().Width() / 2, y = control->ClientRect().Height() / 2;
  // A changed refusal count after the press shows that an exit check refused the focus.
  int32_t refusals = focusRefusals_;
  MousePress(control, x, y);
  // When the press made an exit check refuse the focus, a message box took
  // the mouse: the release never reaches the control.
  if (focusRefusals_ != refusals) {
    pressed_ = nullptr;
    return;
  }
  MouseRelease(control, x, y);
}

// ---- the mouse and keys at client coordinates ----

TControl* TForm::ControlAt(TPoint client) const {
  // Descends from the form: at each level, children are tested topmost first, and the search stops
  // when no child contains the point or the hit has no children of its own.
  const TControl* found = this;
  TPoint origin{0, 0};  // of `found`'s client area in the form's
  for (;;) {
    auto* parent = dynamic_cast<const TWinControl*>(found);
    if (!parent) break;
    const TControl* hit = nullptr;
    // Windowed controls lie above the others; later ones above earlier ones.
    for (bool windowed : {true, false}) {
      // Walking backward puts later children above earlier ones.
      for (int32_t i = parent->ControlCount() - 1; i >= 0 && !hit; --i) {
        const TControl* child = parent->Controls(i);
        if (!child->Visible() || (dynamic_cast<const TWinControl*>(child) != nullptr) != windowed)
          continue;
        TRect bounds = Rect(origin.X + child->Left(), origin.Y + child->Top(),
                            origin.X + child->Left() + child->Width(),
                            origin.Y + child->Top() + child->Height());
        if (bounds.Contains(client)) hit = child;
      }
      if (hit) break;
    }
    if (!hit) break;
    // origin accumulates each hit's offset, because children's bounds are relative to their
    // parent's client area.
    origin = TPoint{origin.X + hit->Left(), origin.Y + hit->Top()};
    found = hit;
  }
  return const_cast<TControl*>(found);
}

TPoint TForm::ClientOriginOf(const TControl& control) const {
  TPoint origin{0, 0};
  // Sums Left and Top up the parent chain until the form; for the form itself the origin is (0,
  // 0).
  for (const TControl* c = &control; c && c != this; c = c->Parent()) {
    origin.X += c->Left();
    origin.Y += c->Top();
  }
  return origin;
}

void TForm::PointerDown(TPoint client) {
  TControl* control = ControlAt(client);
  TPoint origin = ClientOriginOf(*control);
  int32_t refusals = focusRefusals_;
  // Set before the press, so moves and the release go to this control even outside it.
  captured_ = control;
  swallowRelease_ = false;
  MousePress(control, client.X - origin.X, client.Y - origin.Y);
  // A refused focus move showed a message box, which took the mouse.
  if (focusRefusals_ != refusals) {
    pressed_ = nullptr;
    captured_ = nullptr;
    swallowRelease_ = true;
  }
}

void TForm::PointerMove(TPoint client) {
  // After a press taken by a refused focus move, moves are ignored until the release.
  if (swallowRelease_) return;
  TControl* control = captured_ ? captured_ : ControlAt(client);
  TPoint origin = ClientOriginOf(*control);
  MouseMoveOver(control, client.X - origin.X, client.Y - origin.Y);
}

void TForm::PointerUp(TPoint client) {
  // The swallowed release is consumed once and the flag cleared.
  if (std::exchange(swallowRelease_, false)) return;
  TControl* control = captured_ ? captured_ : ControlAt(client);
  captured_ = nullptr;
  TPoint origin = ClientOriginOf(*control);
  MouseRelease(control, client.X - origin.X, client.Y - origin.Y);
}

void TForm::TypeChars(const std::string& text) {
  for (char c : text) {
    // Checked for every character, since a typed key may move the focus or disable the control.
    if (!active_ || !active_->IsEnabledInFormChain()) return;
    if (auto* edit = dynamic_cast<TEdit*>(active_)) {
      edit->TypeChar(c);
      continue;
    }
    // Other controls take a character as its key.
    unsigned char u = static_cast<unsigned char>(c);
    // Letters and digits are sent as their uppercase key codes; other characters are dropped.
    // Example: "a" goes as 'A'.
    if (std::isalnum(u) || c == ' ') KeyFor(active_, uint16_t(std::toupper(u)), 0);
  }
}

// ---- driver actions ----

TControl* TForm::needControl(const char* name, std::string& error) const {
  // A null name gives "a control name is needed" rather than a lookup.
  TControl* control = name ? FindComponent(name) : nullptr;
  std::string form = Name().empty() ? std::string(ClassName()) : Name();
  if (!control) {
    error =
        name ? "the form " + form + " has no control named " + name : "a control name is needed";
    return nullptr;
  }
  // Controls hidden themselves or through a parent are rejected.
  if (!control->IsVisibleInFormChain()) {
    error = std::string(name) + " is not visible";
    return nullptr;
  }
  return control;
}

bool TForm::Perform(const VtrAction& action, std::string& error) {
  // Form-wide actions are handled here without a control name; the rest need a visible named
  // control.
  switch (action.kind) {
    case VTR_ACTION_OK:
    case VTR_ACTION_CANCEL: {
      bool ok = action.kind == VTR_ACTION_OK;
      // OK clicks the default button and Cancel the cancel button with a real mouse click, so
      // focus exit checks run. Cancel without a button just closes; OK without one is an error.
      TButton* button = findButton(ok ? &TButton::Default : &TButton::Cancel);
      if (!button) {
        if (!ok) {
          Close();
          return true;
        }
        error = "the form has no default button";
        return false;
      }
      MouseClick(button);
      return true;
    }
    case VTR_ACTION_CLOSE: Close(); return true;
    // Release is taken in formProc before Perform is called, so reaching this case answers false.
    case VTR_ACTION_RELEASE: return false;  // handled by the window procedure
    case VTR_ACTION_POINTER_DOWN: PointerDown(TPoint{action.x, action.y}); return true;
    case VTR_ACTION_POINTER_MOVE: PointerMove(TPoint{action.x, action.y}); return true;
    case VTR_ACTION_POINTER_UP: PointerUp(TPoint{action.x, action.y}); return true;
    case VTR_ACTION_FOCUSED_KEY: KeyFor(active_, uint16_t(action.key), action.shift); return true;
    case VTR_ACTION_FOCUSED_CHAR: TypeChars(action.text ? action.text : ""); return true;
    case VTR_ACTION_PAINT:
      if (action.picture && PaintWindow(*action.picture)) return true;
      error = "the picture is not the size of the window";
      return false;
    default: break;
  }
  TControl* control = needControl(action.control, error);
  if (!control) return false;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  switch (action.kind) {
    case VTR_ACTION_CLICK: MouseClick(control); return true;
    case VTR_ACTION_MOUSE_DOWN: MousePress(control, action.x, action.y); return true;
    case VTR_ACTION_MOUSE_MOVE: MouseMoveOver(control, action.x, action.y); return true;
    case VTR_ACTION_MOUSE_UP: MouseRelease(control, action.x, action.y); return true;
    case VTR_ACTION_FOCUS: {
      // A label tied to a focus control passes the focus through its accelerator; a disabled label
      // does nothing but still succeeds.
      if (auto* label = dynamic_cast<TLabel*>(control); label && label->FocusControl()) {
        if (label->IsEnabledInFormChain()) label->Accelerate();
        return true;
      }
      // Only controls that can never take the focus are errors; disabled ones succeed silently.
      if (!windowed || !windowed->AcceptsFocus() || control == this) {
        error = std::string(action.control) + " cannot take the focus";
        return false;
      }
      if (windowed->IsEnabledInFormChain()) FocusControl(windowed);
      return true;
    }
    case VTR_ACTION_KEY: {
      if (control == this) {
        KeyFor(active_, uint16_t(action.key), action.shift);
        return true;
      }
      if (!windowed || !windowed->AcceptsFocus()) {
        error = std::string(action.control) + " cannot take keys";
        return false;
      }
      if (!windowed->IsEnabledInFormChain()) return true;
      // The key is delivered only when the focus arrived; a refused move drops it.
      if (FocusControl(windowed)) KeyFor(windowed, uint16_t(action.key), action.shift);
      return true;
    }
    case VTR_ACTION_TYPE: {
      auto* edit = dynamic_cast<TEdit*>(control);
      auto* list = dynamic_cast<TComboBox*>(control);
      std::string text = action.text ? action.text : "";
      // A combo box needs an item equal to the whole text, then selects it as the user would after
      // taking the focus.
      if (list) {
        auto& items = list->Items();
        auto it = std::find(items.begin(), items.end(), text);
        if (it == items.end()) {
          error = std::string(action.control) + " has no item \"" + text + "\"";
          return false;
        }
        if (list->IsEnabledInFormChain() && FocusControl(list))
          list->SelectByUser(int32_t(it - items.begin()));
        return true;
      }
      if (!edit) {
        error = std::string(action.control) + " does not take typed text";
        return false;
      }
      // Disabled, refused focus or read-only: the text is dropped, but the action still succeeds.
      if (!edit->IsEnabledInFormChain() || !FocusControl(edit) || edit->ReadOnly()) return true;
      // The text is selected as the focus arrives: the first key replaces
      // it, and every key is a change of its own.
      std::string typed;
      // Each longer prefix is set on its own, so change handlers see every key; MaxLength 3 with
      // "12345" sets "1", "12" and "123".
      for (char c : text) {
        if (edit->MaxLength() > 0 && typed.size() >= size_t(edit->MaxLength())) break;
        typed += c;
        edit->SetText(typed);
      }
      // Empty text clears the field.
      if (text.empty()) edit->SetText("");
      return true;
    }
    default: error = "unknown action"; return false;
  }
}

// Answers 1 when the action was done and 0 with a reason copied into the caller's buffer; the
// release action frees the form through the application.
BOOL WINAPI TForm::formProc(void* context, const VtrAction* action, char* error, int32_t size) {
  auto* form = static_cast<TForm*>(context);
  if (action->kind == VTR_ACTION_RELEASE) return Application().DestroyForm(form);
  std::string reason;
  try {
    if (form->Perform(*action, reason)) return 1;
  } catch (const EAbort&) {
    // An EAbort from a handler counts as an abandoned action, not a failure.
    return 1;  // the user's action was abandoned silently
  } catch (const std::exception& fault) {
    // Outside a run the fault goes back to the caller as text; during a run it is stored for
    // ShowModal and the action answers 1.
    if (!form->showing_) {
      copyError(std::string("the form failed: ") + fault.what(), error, size);
      return 0;
    }
    form->fault_ = std::current_exception();  // raised by ShowModal
    return 1;
  } catch (...) {
    if (!form->showing_) {
      copyError("the form failed", error, size);
      return 0;
    }
    form->fault_ = std::current_exception();
    return 1;
  }
  // Perform answered false; its reason goes back to the caller.
  copyError(reason, error, size);
  return 0;
}

// ---- reading ----

bool TForm::SetProperty(const std::string& name, const FormValue& value, FormFixups& fixups) {
  // Position, BorderIcons and FormStyle are accepted and ignored; unknown names go to the base
  // class.
  if (name == "ClientWidth")
    SetClientWidth(value.AsInteger());
  else if (name == "ClientHeight")
    SetClientHeight(value.AsInteger());
  else if (name == "BorderStyle")
    SetBorderStyle(value.AsIdentifier());
  else if (name == "Position" || name == "BorderIcons" || name == "FormStyle")
    (void)value;
  else if (name == "ActiveControl") {
    std::string target = value.AsIdentifier();
    // Resolved after the whole file is read, since the named control may come later;
    // FindComponentAs throws when it is missing.
    fixups.push_back([target](TForm& form) {
      form.SetActiveControl(form.FindComponentAs<TWinControl>(target));
    });
  } else {
    return TWinControl::SetProperty(name, value, fixups);
  }
  return true;
}

BindResult TForm::BindEvent(const std::string& name, const TEventHandler& handler) {
  // Only a TNotifyEvent handler binds; another kind answers WrongKind.
  auto bind = [&handler](TNotifyEvent& event) {
    const auto* typed = std::get_if<TNotifyEvent>(&handler);
    if (!typed) return BindResult::WrongKind;
    event = *typed;
    return BindResult::Bound;
  };
  if (name == "OnCreate") return bind(OnCreate);
  if (name == "OnShow") return bind(OnShow);
  return TWinControl::BindEvent(name, handler);
}

void TForm::Loaded() {
  TWinControl::Loaded();
  // The client size the form file gave, under the border style it ended with.
  if (readClientWidth_ >= 0) SetClientWidth(readClientWidth_);
  if (readClientHeight_ >= 0) SetClientHeight(readClientHeight_);
}

// ---- TApplication ----

TApplication::~TApplication() {
  // Destroyed last first, as forms created later may refer to earlier ones.
  while (!forms_.empty()) forms_.pop_back();
}

bool TApplication::Owns(const TForm* form) const {
  return std::any_of(forms_.begin(), forms_.end(), [form](auto& f) { return f.get() == form; });
}

bool TApplication::DestroyForm(TForm* form) {
  // An unknown form answers false. The form is erased from the list first and destroyed when
  // doomed leaves scope, so it is no longer listed while its destructor runs.
  auto it = std::find_if(forms_.begin(), forms_.end(), [form](auto& f) { return f.get() == form; });
  if (it == forms_.end()) return false;
  std::unique_ptr<TForm> doomed = std::move(*it);
  forms_.erase(it);
  return true;
}

int32_t TApplication::MessageBox(const char* text, const char* caption, UINT flags) {
  // No owner window is passed.
  return ::MessageBoxA(nullptr, text, caption, flags);
}

TApplication& Application() {
  // Created on first call and shared by all callers.
  static TApplication application;
  return application;
}

}  // namespace ui
