#include "InteractiveDriver.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "DialogPicture.h"
#include "Interrupt.h"
#include "PluginLibrary.h"

namespace host {
namespace {

constexpr int32_t kClientLeft = VTR_DIALOG_FRAME;
constexpr int32_t kClientTop = VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT;

UINT shiftOf(uint16_t mod) {
  UINT shift = 0;
  if (mod & KMOD_SHIFT) shift |= VTR_SHIFT;
  if (mod & KMOD_CTRL) shift |= VTR_CONTROL;
  if (mod & KMOD_ALT) shift |= VTR_ALT;
  return shift;
}

// The virtual key of a key that does something of its own (Tab, Enter, the
// keypad, ...); 0 for keys that type a character, which come as text.
UINT virtualKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_1: return VK_NUMPAD0 + 1;
    case SDLK_KP_2: return VK_NUMPAD0 + 2;
    case SDLK_KP_3: return VK_NUMPAD0 + 3;
    case SDLK_KP_4: return VK_NUMPAD0 + 4;
    case SDLK_KP_5: return VK_NUMPAD0 + 5;
    case SDLK_KP_6: return VK_NUMPAD0 + 6;
    case SDLK_KP_7: return VK_NUMPAD0 + 7;
    case SDLK_KP_8: return VK_NUMPAD0 + 8;
    case SDLK_KP_9: return VK_NUMPAD0 + 9;
    default:
      if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + UINT(key - SDLK_F1);
      return 0;
  }
}

bool isKeypad(SDL_Keycode key) { return key >= SDLK_KP_1 && key <= SDLK_KP_0; }

// UTF-8 text as the Latin-1 the forms take; other characters are dropped.
std::string latin1(const char* utf8) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
    if (*p < 0x80) {
      out += char(*p);
    } else if ((*p == 0xC2 || *p == 0xC3) && (p[1] & 0xC0) == 0x80) {
      out += char(((*p & 0x03) << 6) | (p[1] & 0x3F));
      ++p;
    }
  }
  return out;
}

// A display a person looks at: an X or Wayland server, unless SDL is told
// which video driver to use.
bool hasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

constexpr int kDisplayWaitSeconds = 5;

// "DISPLAY=:0", for messages: what the environment names as the display.
std::string displayNamed() {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value)
      return std::string(name) + "=" + value;
  return "no variable";
}

// Whether the video system starts, tried in a child process first: a
// display named but not answering (a server that accepts the connection
// and says nothing) would otherwise hold the first call for ever, and the
// window system's own complaints go nowhere.  Empty when it starts, else
// why not.
std::string probeDisplay() {
  pid_t child = fork();
  if (child < 0) return "";  // no probe: the real start says what fails
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    _exit(SDL_Init(SDL_INIT_VIDEO) == 0 ? 0 : 1);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kDisplayWaitSeconds);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return "";
    if (interruptSignal() || std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      if (int signal = interruptSignal()) throw Interrupted(signal, "while the display was tried");
      return "the display " + displayNamed() + " did not answer within " +
             std::to_string(kDisplayWaitSeconds) + " seconds";
    }
    usleep(20000);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return displayNamed() + " names no display that answers";
}

// The next event, waiting no longer than a signal allows; false once a
// signal came.
bool waitEvent(SDL_Event& e) {
  while (!interruptSignal())
    if (SDL_WaitEventTimeout(&e, 100)) return true;
  return false;
}

}  // namespace

InteractiveDriver::InteractiveDriver(std::string title) : title_(std::move(title)) {
  if (!hasDisplay())
    throw HostError("--interactive: no display to show the dialog on (DISPLAY is not set)");
  // The signals are the host's: they end the dialog as an interruption,
  // never as a close of the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A display a person looks at, never the video system's stand-ins
  // (offscreen, dummy), which show nothing and wait for ever for a user,
  // unless SDL_VIDEODRIVER asks for one.
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); !driver || !*driver)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
  if (std::string why = probeDisplay(); !why.empty())
    throw HostError("--interactive: no display to show the dialog on (" + why + ")");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string why = SDL_GetError();
    SDL_Quit();
    throw HostError("--interactive: no display to show the dialog on (" + why + ")");
  }
  driver_ = VtrUiDriver{this, &act, &messageBox, nullptr};
  previous_ = vtrSetUiDriver(&driver_);
}

InteractiveDriver::~InteractiveDriver() {
  vtrSetUiDriver(previous_);
  if (window_) SDL_DestroyWindow(window_);
  // The video system stays up for the process: shutting it down would
  // unload the window system's libraries with the memory they keep, which
  // the sanitizers' leak checker could then no longer tell by name.
}

void InteractiveDriver::show(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
  if (!window_) {
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_SHOWN);
    if (!window_) throw HostError(std::string("--interactive: cannot open a window: ") + SDL_GetError());
  }
  int32_t w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
  // Colour values hold red in their lowest byte.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_XBGR8888);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (picture && surface) {
    SDL_BlitSurface(picture, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
  }
  if (picture) SDL_FreeSurface(picture);
}

bool InteractiveDriver::nextAction(HWND form, VtrAction& action, std::string& text) {
  action = VtrAction{};
  RECT rect{};
  GetWindowRect(form, &rect);
  const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
  SDL_Event e;
  while (waitEvent(e)) {
    switch (e.type) {
      case SDL_QUIT: action.kind = VTR_ACTION_CLOSE; return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          action.kind = VTR_ACTION_CLOSE;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) return false;  // painted anew
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        int32_t hit = vtrWindowHitTest(width, height, e.button.x, e.button.y);
        if (hit == VTR_HIT_CLOSE) {
          closeHeld_ = true;
          break;
        }
        if (hit != VTR_HIT_CLIENT) break;
        pointerHeld_ = true;
        action.kind = VTR_ACTION_POINTER_DOWN;
        action.x = e.button.x - kClientLeft;
        action.y = e.button.y - kClientTop;
        return true;
      }
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (closeHeld_) {
          closeHeld_ = false;
          if (vtrWindowHitTest(width, height, e.button.x, e.button.y) == VTR_HIT_CLOSE) {
            action.kind = VTR_ACTION_CLOSE;
            return true;
          }
          break;
        }
        if (!pointerHeld_) break;
        pointerHeld_ = false;
        action.kind = VTR_ACTION_POINTER_UP;
        action.x = e.button.x - kClientLeft;
        action.y = e.button.y - kClientTop;
        return true;
      }
      case SDL_MOUSEMOTION: {
        if (!pointerHeld_ &&
            vtrWindowHitTest(width, height, e.motion.x, e.motion.y) != VTR_HIT_CLIENT)
          break;
        action.kind = VTR_ACTION_POINTER_MOVE;
        action.x = e.motion.x - kClientLeft;
        action.y = e.motion.y - kClientTop;
        return true;
      }
      case SDL_KEYDOWN: {
        skipText_ = false;
        UINT shift = shiftOf(e.key.keysym.mod);
        UINT key = virtualKey(e.key.keysym.sym);
        SDL_Keycode sym = e.key.keysym.sym;
        // Alt with a letter or digit: an accelerator.
        if (!key && (shift & VTR_ALT) && sym < 128 && std::isalnum(int(sym)))
          key = UINT(std::toupper(int(sym)));
        if (!key) break;  // a character: it comes as text
        skipText_ = isKeypad(sym);
        action.kind = VTR_ACTION_FOCUSED_KEY;
        action.key = key;
        action.shift = shift;
        return true;
      }
      case SDL_TEXTINPUT: {
        if (std::exchange(skipText_, false)) break;
        text = latin1(e.text.text);
        if (text.empty()) break;
        action.kind = VTR_ACTION_FOCUSED_CHAR;
        action.text = text.c_str();
        return true;
      }
      default: break;
    }
  }
  action.kind = VTR_ACTION_CLOSE;  // a signal, or the event queue failed: as closed
  return true;
}

BOOL WINAPI InteractiveDriver::act(void* context, HWND form) {
  auto* self = static_cast<InteractiveDriver*>(context);
  self->form_ = form;
  // After a signal the form closes without another action; the command
  // then tells the interruption.
  if (interruptSignal()) return 0;
  try {
    for (;;) {
      WindowPicture picture = paintForm(form);
      if (picture.empty()) return 0;
      self->show(picture.pixels, picture.width, picture.height);
      VtrAction action;
      std::string text;
      if (!self->nextAction(form, action, text)) continue;  // exposed: paint again
      if (interruptSignal()) return 0;
      if (action.kind == VTR_ACTION_FOCUSED_CHAR) action.text = text.c_str();
      char error[256];
      vtrFormAction(form, &action, error, sizeof error);
      return 1;
    }
  } catch (const std::exception&) {
    return 0;  // no window: the form ends as closed
  }
}

int32_t WINAPI InteractiveDriver::messageBox(void* context, HWND, const char* text,
                                             const char* caption, UINT type) {
  auto* self = static_cast<InteractiveDriver*>(context);
  if (interruptSignal()) return vtrMessageBoxEscape(type);
  self->messages_.push_back({caption ? caption : "", text ? text : ""});
  self->pointerHeld_ = false;
  WindowPicture picture = withMessageBox(paintForm(self->form_), text, caption, type);
  int32_t boxWidth = 0, boxHeight = 0;
  vtrMessageBoxSize(text, caption, type, &boxWidth, &boxHeight);
  const int32_t left = (picture.width - boxWidth) / 2, top = (picture.height - boxHeight) / 2;
  try {
    self->show(picture.pixels, picture.width, picture.height);
  } catch (const std::exception&) {
    return vtrMessageBoxDefault(type);
  }
  int32_t pressed = 0;
  bool closePressed = false;
  SDL_Event e;
  while (waitEvent(e)) {
    int32_t answer = 0;
    switch (e.type) {
      case SDL_QUIT: answer = vtrMessageBoxEscape(type); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer = vtrMessageBoxEscape(type);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
          self->show(picture.pixels, picture.width, picture.height);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pressed = vtrMessageBoxButtonAt(text, caption, type, e.button.x - left, e.button.y - top);
        closePressed = vtrWindowHitTest(boxWidth, boxHeight, e.button.x - left,
                                        e.button.y - top) == VTR_HIT_CLOSE;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (pressed &&
            vtrMessageBoxButtonAt(text, caption, type, e.button.x - left, e.button.y - top) ==
                pressed)
          answer = pressed;
        else if (closePressed && vtrWindowHitTest(boxWidth, boxHeight, e.button.x - left,
                                                  e.button.y - top) == VTR_HIT_CLOSE)
          answer = vtrMessageBoxEscape(type);
        pressed = 0;
        closePressed = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
            e.key.keysym.sym == SDLK_SPACE)
          answer = vtrMessageBoxDefault(type);
        else if (e.key.keysym.sym == SDLK_ESCAPE)
          answer = vtrMessageBoxEscape(type);
        break;
      default: break;
    }
    if (answer) {
      // The text of the key that answered is not for the form.
      SDL_FlushEvent(SDL_TEXTINPUT);
      return answer;
    }
  }
  return interruptSignal() ? vtrMessageBoxEscape(type) : vtrMessageBoxDefault(type);
}

}  // namespace host
