/*
 * Owns vtrsys handles for the lifetime of each object. HostWindow creates and destroys a window at
 * kHostWindow. ScriptDriver creates the scripted UI driver and installs it. PaintingDriver
 * installs itself over whichever driver is current, forwards every call to it, and reinstalls it
 * when destroyed.
 */
#include "DialogRun.h"

#include "Commands.h"

namespace host {

HostWindow::HostWindow()
    : window_(vtrCreateHostWindow(kHostWindow.left, kHostWindow.top, kHostWindow.right,
                                  kHostWindow.bottom)) {}

HostWindow::~HostWindow() { vtrDestroyWindow(window_); }

ScriptDriver::ScriptDriver(const std::string& actions) {
  char error[256];
  script_ = vtrScriptCreate(actions.c_str(), error, sizeof error);
  // When creation fails, the message that vtrScriptCreate left in `error` becomes the UsageError.
  if (!script_) throw UsageError(std::string("--script: ") + error);
  vtrScriptInstall(script_);
}

ScriptDriver::~ScriptDriver() { vtrScriptDestroy(script_); }

PaintingDriver::PaintingDriver(std::function<void(const WindowPicture&)> onPicture)
    : onPicture_(std::move(onPicture)) {
  driver_ = VtrUiDriver{this, &act, &messageBox, &beep};
  // The saved driver receives every forwarded call and is reinstalled by the destructor, so nested
  // drivers must be destroyed in the reverse order of their creation.
  inner_ = vtrSetUiDriver(&driver_);
}

PaintingDriver::~PaintingDriver() { vtrSetUiDriver(inner_); }

BOOL WINAPI PaintingDriver::act(void* context, HWND form) {
  auto* self = static_cast<PaintingDriver*>(context);
  // The form is remembered so that messageBox can paint the form the box covers.
  self->form_ = form;
  // Painting happens before the inner driver acts, so last_ ends up as the form before the action
  // that closed it.
  self->last_ = paintForm(form);
  if (!self->inner_ || !self->inner_->act) return 0;
  BOOL acted = self->inner_->act(self->inner_->context, form);
  if (acted && self->onPicture_) self->onPicture_(paintForm(form));
  return acted;
}

int32_t WINAPI PaintingDriver::messageBox(void* context, HWND owner, const char* text,
                                          const char* caption, UINT type) {
  auto* self = static_cast<PaintingDriver*>(context);
  if (self->onPicture_)
    self->onPicture_(withMessageBox(paintForm(self->form_), text, caption, type));
  if (self->inner_ && self->inner_->messageBox)
    return self->inner_->messageBox(self->inner_->context, owner, text, caption, type);
  // With no inner handler, vtrMessageBoxDefault picks the answer for the box's type.
  return vtrMessageBoxDefault(type);
}

void WINAPI PaintingDriver::beep(void* context, UINT type) {
  auto* self = static_cast<PaintingDriver*>(context);
  if (self->inner_ && self->inner_->beep) self->inner_->beep(self->inner_->context, type);
}

}  // namespace host
