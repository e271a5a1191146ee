// The user at a real window: the dialog shown in an SDL window, the mouse
// presses, moves and releases and the keys turned into the same form
// actions the scripted driver sends.  Message boxes show in the window too
// and are answered by a click on a button, Enter or Escape.
#pragma once

#include <string>
#include <vector>

#include "vtrsys.h"

struct SDL_Window;

namespace host {

class InteractiveDriver {
 public:
  // Opens the display; throws HostError ("--interactive: no display ...")
  // when there is none.  Installed as the driver while the object lives;
  // the window is titled `title`.
  explicit InteractiveDriver(std::string title);
  ~InteractiveDriver();
  InteractiveDriver(const InteractiveDriver&) = delete;
  InteractiveDriver& operator=(const InteractiveDriver&) = delete;

  struct Message {
    std::string caption, text;
  };
  // Every message box shown, in order.
  const std::vector<Message>& messages() const { return messages_; }

 private:
  static BOOL WINAPI act(void* context, HWND form);
  static int32_t WINAPI messageBox(void* context, HWND owner, const char* text,
                                   const char* caption, UINT type);
  // Shows the colour values (red in bits 0-7) in the window, resized to them.
  void show(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
  // Waits for the user's next action on the form; false when the window is gone.
  bool nextAction(HWND form, VtrAction& action, std::string& text);

  std::string title_;
  SDL_Window* window_ = nullptr;
  VtrUiDriver driver_{};
  const VtrUiDriver* previous_ = nullptr;
  HWND form_ = nullptr;
  bool pointerHeld_ = false;      // pressed in the client area, not yet released
  bool closeHeld_ = false;        // pressed on the close box
  bool skipText_ = false;         // the text of a keypad key already sent as its key
  std::vector<Message> messages_;
};

}  // namespace host
