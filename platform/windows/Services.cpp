// The system services on Windows: the system itself serves global memory,
// strings, icons, lower-casing, message boxes and window placement; this
// file adds what the libraries need beside them.  Resources are the
// module's own (compiled into it from its .rc), so there is nothing to
// register.  Forms get a hidden system window where the system can make one;
// no user-interface driver exists here yet, so a modal form ends as Cancel
// at once, as it does elsewhere with no driver installed.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Modules.h"
#include "vtrsys.h"

namespace {

constexpr UINT kReleaseMessage = WM_APP + 0x56;
constexpr const char* kFormClass = "VtrFormWindow";

// A form: its action procedure, and the system window standing for it
// (null when the system could make none, as without a display).
struct Form {
  VtrFormProc proc;
  void* context;
  HWND window;
};

std::mutex& formsMutex() {
  static std::mutex m;
  return m;
}
// Keyed by the handle the form was given: its window, or the record's
// address when it has none.
std::map<HWND, std::unique_ptr<Form>>& forms() {
  static std::map<HWND, std::unique_ptr<Form>> m;
  return m;
}

bool formOf(HWND handle, Form& copy) {
  std::lock_guard<std::mutex> guard(formsMutex());
  auto found = forms().find(handle);
  if (found == forms().end()) return false;
  copy = *found->second;
  return true;
}

void deliverRelease(HWND handle) {
  Form form{};
  if (!handle || !formOf(handle, form)) return;
  VtrAction action{};
  action.kind = VTR_ACTION_RELEASE;
  char error[1] = {};
  form.proc(form.context, &action, error, 0);
}

LRESULT CALLBACK formWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReleaseMessage) {
    deliverRelease(window);
    return 0;
  }
  // Closing is the form's own business, never the system's.
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE moduleOfThisFile() { return vtrModuleOf(reinterpret_cast<const void*>(&formWindowProc)); }

bool registerFormClass() {
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = formWindowProc;
    windowClass.hInstance = moduleOfThisFile();
    windowClass.lpszClassName = kFormClass;
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

// Bitmap resources hold a packed DIB; the readers take a BMP file, so each
// bitmap gets its file header once, kept for the life of the library.
struct BitmapKey {
  HMODULE module;
  UINT id;
  bool operator<(const BitmapKey& other) const {
    return std::pair(module, id) < std::pair(other.module, other.id);
  }
};

std::mutex& bitmapsMutex() {
  static std::mutex m;
  return m;
}
std::map<BitmapKey, std::vector<unsigned char>>& bitmaps() {
  static std::map<BitmapKey, std::vector<unsigned char>> m;
  return m;
}

// The bytes of a resource of this module, or null.
const unsigned char* resourceBytes(HMODULE module, const char* name, const char* type,
                                   size_t* size) {
  HRSRC found = FindResourceA(module, name, type);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return nullptr;
  *size = SizeofResource(module, found);
  return static_cast<const unsigned char*>(bytes);
}

// Bytes from the start of a packed DIB to its pixels, 0 for a header this
// file cannot read.
size_t pixelOffset(const unsigned char* dib, size_t size) {
  if (size < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib, sizeof header);
  if (header.biSize < sizeof header || header.biSize > size) return 0;
  size_t colours = header.biClrUsed;
  if (colours == 0 && header.biBitCount <= 8) colours = size_t(1) << header.biBitCount;
  size_t masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof header ? 12 : 0;
  size_t offset = header.biSize + masks + 4 * colours;
  return offset <= size ? offset : 0;
}

}  // namespace

extern "C" {

HMODULE WINAPI vtrModuleOf(const void* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<const char*>(address), &module))
    return nullptr;
  return module;
}

void WINAPI vtrRegisterModule(HMODULE, const VtrResourceTable*) {}
void WINAPI vtrUnregisterModule(HMODULE) {}

UINT WINAPI vtrIconId(HICON icon) {
  if (!icon) return 0;
  ICONINFOEXA info{};
  info.cbSize = sizeof info;
  if (!GetIconInfoExA(icon, &info)) return 0;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return info.wResID;
}

const unsigned char* WINAPI vtrFindBitmap(HMODULE module, UINT id, size_t* size) {
  std::lock_guard<std::mutex> guard(bitmapsMutex());
  auto& kept = bitmaps();
  auto found = kept.find(BitmapKey{module, id});
  if (found == kept.end()) {
    size_t dibSize = 0;
    const unsigned char* dib = resourceBytes(module, MAKEINTRESOURCEA(id), RT_BITMAP, &dibSize);
    size_t offset = dib ? pixelOffset(dib, dibSize) : 0;
    if (!offset) return nullptr;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = DWORD(sizeof file + dibSize);
    file.bfOffBits = DWORD(sizeof file + offset);
    std::vector<unsigned char> bytes(sizeof file + dibSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, dib, dibSize);
    found = kept.emplace(BitmapKey{module, id}, std::move(bytes)).first;
  }
  if (size) *size = found->second.size();
  return found->second.data();
}

// Forms are kept as raw data under their names (the resource compiler keeps
// names in capitals; the search ignores case).
const char* WINAPI vtrFindForm(HMODULE module, const char* name, size_t* size) {
  if (!name) return nullptr;
  size_t bytes = 0;
  const unsigned char* text = resourceBytes(module, name, RT_RCDATA, &bytes);
  if (!text) return nullptr;
  if (size) *size = bytes;
  return reinterpret_cast<const char*>(text);
}

HWND WINAPI vtrCreateFormWindow(VtrFormProc proc, void* context) {
  if (!proc) return nullptr;
  auto form = std::make_unique<Form>(Form{proc, context, nullptr});
  if (registerFormClass())
    form->window =
        CreateWindowExA(WS_EX_DLGMODALFRAME, kFormClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                        0, 0, 0, nullptr, nullptr, moduleOfThisFile(), nullptr);
  // Without a system window the record's address names the form; the
  // system refuses it as a window handle, so placement calls do nothing.
  HWND handle = form->window ? form->window : reinterpret_cast<HWND>(form.get());
  std::lock_guard<std::mutex> guard(formsMutex());
  forms()[handle] = std::move(form);
  return handle;
}

BOOL WINAPI vtrDestroyWindow(HWND handle) {
  std::unique_ptr<Form> form;
  {
    std::lock_guard<std::mutex> guard(formsMutex());
    auto found = forms().find(handle);
    if (found == forms().end()) return FALSE;
    form = std::move(found->second);
    forms().erase(found);
  }
  if (form->window) DestroyWindow(form->window);
  return TRUE;
}

BOOL WINAPI vtrBeginModal(HWND handle) {
  Form form{};
  return formOf(handle, form) ? TRUE : FALSE;
}

BOOL WINAPI vtrEndModal(HWND handle) {
  Form form{};
  return formOf(handle, form) ? TRUE : FALSE;
}

// No user plays the form here yet: the modal run ends at once.
BOOL WINAPI vtrDriveModal(HWND) { return FALSE; }

// A form with a window is released by the host's message loop, as the
// system delivers its messages; one without is released at once, as no
// message can reach it.
BOOL WINAPI vtrPostRelease(HWND handle) {
  Form form{};
  if (!formOf(handle, form)) return FALSE;
  if (form.window) return PostMessageA(form.window, kReleaseMessage, 0, 0);
  deliverRelease(handle);
  return TRUE;
}

// ---- text and frames ----
//
// Forms are not painted here yet: texts take the measure of a 13-pixel cell
// with 6-pixel characters, and nothing is drawn.

BOOL WINAPI vtrTextOut(const VtrPicture*, const RECT*, int32_t, int32_t, const char*, uint32_t) {
  return FALSE;
}

BOOL WINAPI vtrTextExtent(const char* text, int32_t* width, int32_t* height) {
  if (width) *width = text ? int32_t(6 * std::strlen(text)) : 0;
  if (height) *height = 13;
  return FALSE;
}

int32_t WINAPI vtrTextAscent(void) { return 11; }

BOOL WINAPI vtrPaintWindowFrame(const VtrPicture*, const char*) { return FALSE; }

}  // extern "C"
