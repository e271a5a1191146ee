// Windows: host windows (a rectangle the host registers) and form windows
// (a rectangle and the procedure through which drivers act on the form),
// their owners, enabled states and the queue of posted release requests.
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "HandleTable.h"
#include "vtrsys.h"

namespace vtrsys {
namespace {

// owner is another window's handle value or 0. disabledByModal lists the windows this form
// disabled in vtrBeginModal. longs holds SetWindowLongA values by index.
struct Window {
  RECT rect{};
  uintptr_t owner = 0;
  bool enabled = true;
  VtrFormProc proc = nullptr;  // null for a host window
  void* context = nullptr;
  std::vector<uintptr_t> disabledByModal;
  std::map<int32_t, LONG> longs;
};

struct WindowRegistry {
  // A window handle is stored as a 32-bit LONG (GWL_HWNDPARENT), so it must
  // stay below 2^31: seven generation bits, after which a slot retires and
  // a fresh one is taken.
  HandleTable<Window> table{3u, 7u};
  std::mutex mutex;  // guards `live` and `released`
  // The handles of every window, in creation order; the loops over all windows use this list.
  std::vector<uintptr_t> live;
  // Forms with a pending release request, in the order they were posted.
  std::deque<uintptr_t> released;
};

WindowRegistry& registry() {
  static Immortal<WindowRegistry> r;
  return r.get();
}

uintptr_t key(HWND window) { return reinterpret_cast<uintptr_t>(window); }
HWND handleOf(uintptr_t value) { return reinterpret_cast<HWND>(value); }
// Goes to the handle table directly, without the registry mutex.
Window* findWindow(HWND window) { return registry().table.find(key(window)); }

// Returns a copy, so callers loop without holding the lock while they look up windows.
std::vector<uintptr_t> liveWindows() {
  std::lock_guard<std::mutex> guard(registry().mutex);
  return registry().live;
}

HWND addWindow(std::unique_ptr<Window> window) {
  uintptr_t handle = registry().table.add(std::move(window));
  // A zero handle means the table took no slot; the window record is then freed.
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> guard(registry().mutex);
  registry().live.push_back(handle);
  return handleOf(handle);
}

}  // namespace
}  // namespace vtrsys

using namespace vtrsys;

extern "C" {

HWND WINAPI vtrCreateHostWindow(LONG left, LONG top, LONG right, LONG bottom) {
  auto window = std::make_unique<Window>();
  window->rect = RECT{left, top, right, bottom};
  return addWindow(std::move(window));
}

HWND WINAPI vtrCreateFormWindow(VtrFormProc proc, void* context) {
  if (!proc) return nullptr;
  auto window = std::make_unique<Window>();
  window->proc = proc;
  window->context = context;
  return addWindow(std::move(window));
}

BOOL WINAPI vtrDestroyWindow(HWND window) {
  uintptr_t handle = key(window);
  // After the window leaves the table, its handle is dropped from live and each window it owned
  // loses its owner.
  if (!registry().table.remove(handle)) return 0;
  std::vector<uintptr_t> others;
  {
    std::lock_guard<std::mutex> guard(registry().mutex);
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), handle), live.end());
    others = live;
  }
  for (uintptr_t other : others)
    if (Window* w = findWindow(handleOf(other)); w && w->owner == handle) w->owner = 0;
  return 1;
}

BOOL WINAPI IsWindow(HWND window) { return findWindow(window) != nullptr; }

BOOL WINAPI GetWindowRect(HWND window, RECT* rect) {
  Window* w = findWindow(window);
  if (!w || !rect) return 0;
  *rect = w->rect;
  return 1;
}

BOOL WINAPI MoveWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, BOOL) {
  Window* w = findWindow(window);
  if (!w) return 0;
  // Computed in 64 bits and clamped, so that far-off positions cannot wrap.
  auto clamp = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  // right and bottom are x + width and y + height, limited to the 32-bit range: x = 2147483000
  // with width 1000 gives right = INT32_MAX.
  w->rect = RECT{x, y, clamp(int64_t(x) + width), clamp(int64_t(y) + height)};
  return 1;
}

int32_t WINAPI GetSystemMetrics(int32_t index) {
  switch (index) {
    case SM_CXSCREEN: return VTR_SCREEN_WIDTH;
    case SM_CYSCREEN: return VTR_SCREEN_HEIGHT;
    case SM_CYCAPTION: return VTR_CAPTION_HEIGHT;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return VTR_DIALOG_FRAME;
    // Indices not listed return 0.
    default: return 0;
  }
}

LONG WINAPI GetWindowLongA(HWND window, int32_t index) {
  Window* w = findWindow(window);
  if (!w) return 0;
  if (index == GWL_HWNDPARENT) return LONG(w->owner);  // handles fit in 31 bits
  auto it = w->longs.find(index);
  // An index never set reads as 0.
  return it == w->longs.end() ? 0 : it->second;
}

LONG WINAPI SetWindowLongA(HWND window, int32_t index, LONG value) {
  Window* w = findWindow(window);
  if (!w) return 0;
  if (index == GWL_HWNDPARENT) {
    // The LONG is read back as an unsigned 32-bit handle value.
    uintptr_t owner = uintptr_t(uint32_t(value));
    // An owner must be another live window; a window never owns itself.
    if (owner != 0 && (owner == key(window) || !findWindow(handleOf(owner)))) return 0;
    LONG previous = LONG(w->owner);
    w->owner = owner;
    return previous;
  }
  // operator[] creates a missing slot as 0, so the first set of an index returns 0.
  LONG& slot = w->longs[index];
  LONG previous = slot;
  slot = value;
  return previous;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
  Window* w = findWindow(window);
  if (!w) return 0;
  // Returns nonzero when the window was disabled before this call.
  BOOL wasDisabled = !w->enabled;
  w->enabled = enable != 0;
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
  Window* w = findWindow(window);
  return w && w->enabled;
}

BOOL WINAPI vtrFormAction(HWND form, const VtrAction* action, char* error, int32_t errorSize) {
  Window* w = findWindow(form);
  if (error && errorSize > 0) error[0] = '\0';
  if (!w || !w->proc || !action) return 0;
  // The procedure may destroy the window (a release): nothing of the
  // record is used after the call.
  VtrFormProc proc = w->proc;
  void* context = w->context;
  return proc(context, action, error, errorSize);
}

BOOL WINAPI vtrFormPaint(HWND form, VtrPicture* picture) {
  Window* w = findWindow(form);
  if (!w || !w->proc || !picture || !picture->pixels) return 0;
  // The picture must match the window's size exactly, so a form window with an empty rectangle
  // cannot paint until MoveWindow gives it a size.
  if (picture->width != w->rect.right - w->rect.left ||
      picture->height != w->rect.bottom - w->rect.top || picture->width <= 0 ||
      picture->height <= 0)
    return 0;
  VtrAction paint{};
  paint.kind = VTR_ACTION_PAINT;
  paint.picture = picture;
  return vtrFormAction(form, &paint, nullptr, 0);
}

BOOL WINAPI vtrBeginModal(HWND form) {
  Window* w = findWindow(form);
  if (!w || !w->proc) return 0;
  // Disables each other live window that is enabled and records only those, so a window already
  // disabled stays disabled after vtrEndModal.
  for (uintptr_t other : liveWindows()) {
    if (other == key(form)) continue;
    if (Window* o = findWindow(handleOf(other)); o && o->enabled) {
      o->enabled = false;
      w->disabledByModal.push_back(other);
    }
  }
  return 1;
}

BOOL WINAPI vtrEndModal(HWND form) {
  Window* w = findWindow(form);
  if (!w) return 0;
  // Windows destroyed meanwhile are not found and are skipped.
  for (uintptr_t other : w->disabledByModal)
    if (Window* o = findWindow(handleOf(other))) o->enabled = true;
  w->disabledByModal.clear();
  return 1;
}

BOOL WINAPI vtrPostRelease(HWND form) {
  Window* w = findWindow(form);
  if (!w || !w->proc) return 0;
  std::lock_guard<std::mutex> guard(registry().mutex);
  // The request is only queued; vtrProcessMessages delivers it.
  registry().released.push_back(key(form));
  return 1;
}

int32_t WINAPI vtrProcessMessages(void) {
  std::deque<uintptr_t> pending;
  {
    std::lock_guard<std::mutex> guard(registry().mutex);
    // Swapping under the lock empties the queue, so releases posted during delivery wait for the
    // next call.
    pending.swap(registry().released);
  }
  int32_t delivered = 0;
  for (uintptr_t form : pending) {
    VtrAction release{};
    release.kind = VTR_ACTION_RELEASE;
    // A form destroyed since posting fails and is not counted; a form posted twice receives both
    // requests.
    if (vtrFormAction(handleOf(form), &release, nullptr, 0)) ++delivered;
  }
  return delivered;
}

}  // extern "C"
