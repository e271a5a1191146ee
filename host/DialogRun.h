// What a host needs around an effect's dialog: its own window for the
// dialog to centre over, the scripted driver, and a driver that paints the
// form as another driver plays the user.
#pragma once

#include <functional>
#include <string>

#include "DialogPicture.h"
#include "vtrsys.h"

namespace host {

// Where the host window lies on the screen, as a video editor's main window.
inline constexpr RECT kHostWindow{100, 100, 740, 580};

class HostWindow {
 public:
  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// The scripted driver of vtrsys for a list of actions; a text that is no
// valid script throws UsageError ("--script: ...").  Installed while the
// object lives.
class ScriptDriver {
 public:
  explicit ScriptDriver(const std::string& actions);
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;
  HSCRIPT get() const { return script_; }

 private:
  HSCRIPT script_;
};

// Installed over the driver that is installed when it is made, and passes
// every action, message box and beep on to it, painting the form on the way:
// - before each action (the form as the previous one left it; the last such
//   picture is the form as it stood before the action that closed it);
// - after each action, and for each message box (over the form), when
//   `onPicture` is given.
class PaintingDriver {
 public:
  explicit PaintingDriver(std::function<void(const WindowPicture&)> onPicture = nullptr);
  ~PaintingDriver();
  PaintingDriver(const PaintingDriver&) = delete;
  PaintingDriver& operator=(const PaintingDriver&) = delete;

  // The form before the last action the inner driver was asked for; empty
  // when no form was shown.
  const WindowPicture& last() const { return last_; }

 private:
  static BOOL WINAPI act(void* context, HWND form);
  static int32_t WINAPI messageBox(void* context, HWND owner, const char* text,
                                   const char* caption, UINT type);
  static void WINAPI beep(void* context, UINT type);

  const VtrUiDriver* inner_;
  VtrUiDriver driver_{};
  std::function<void(const WindowPicture&)> onPicture_;
  HWND form_ = nullptr;
  WindowPicture last_;
};

}  // namespace host
