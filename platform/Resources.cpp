/*
 * Keeps a process-wide map from module handles to resource tables that libraries register, and
 * answers Windows-style lookups of strings, icons, bitmaps and forms from those tables. The
 * modules mutex is held only while the map is read, so a registered table is then read without a
 * lock. Icons are decoded from 24-bit BMP bytes into Icon records held in a handle table.
 * LoadIconA creates a record, vtrIconPixels and vtrIconId read it, and DestroyIcon frees it.
 */
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "HandleTable.h"
#include "Modules.h"
#include "vtrsys.h"

namespace vtrsys {
namespace {

// A decoded icon: width × height pixels as blue-green-red byte triples, plus the resource id it
// was loaded from.
struct Icon {
  UINT id = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bgr;  // top row first
};

std::mutex& modulesMutex() {
  static Immortal<std::mutex> m;
  return m.get();
}

std::map<HMODULE, const VtrResourceTable*>& modules() {
  static Immortal<std::map<HMODULE, const VtrResourceTable*>> m;
  return m.get();
}

HandleTable<Icon>& icons() {
  static Immortal<HandleTable<Icon>> table(2u);
  return table.get();
}

// The lock covers only the map read; the returned table is used after the lock is released.
const VtrResourceTable* findModule(HMODULE module) {
  std::lock_guard<std::mutex> guard(modulesMutex());
  auto it = modules().find(module);
  return it == modules().end() ? nullptr : it->second;
}

// Linear search where the first entry with the id wins; a count of zero or no match gives null.
const VtrDataResource* findData(const VtrDataResource* list, size_t count, UINT id) {
  for (size_t i = 0; i < count; ++i)
    if (list[i].id == id) return &list[i];
  return nullptr;
}

// Assembles a little-endian value; bytes 36 00 00 00 give 54. The top byte is widened first so
// that shifting by 24 cannot reach an int's sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Icons are stored as uncompressed 24-bit BMP files; anything else is not an
// icon we can show.
bool decodeIcon(const VtrDataResource& data, Icon& icon) {
  const unsigned char* b = data.bytes;
  // 54 bytes is the 14-byte file header plus a 40-byte info header, and every field read below
  // lies inside them.
  if (data.size < 54 || b[0] != 'B' || b[1] != 'M') return false;
  uint32_t pixelOffset = le32(b + 10);
  uint32_t headerSize = le32(b + 14);
  int32_t width = static_cast<int32_t>(le32(b + 18));
  int32_t height = static_cast<int32_t>(le32(b + 22));
  // The bit count at offset 28 must be 24 and the compression at offset 30 must be zero.
  if (headerSize < 40 || le16(b + 28) != 24 || le32(b + 30) != 0) return false;
  // Only a positive height is accepted, which is the bottom-up row order the copy below assumes.
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return false;
  // Rows are padded to a multiple of 4 bytes; a width of 5 gives 15 bytes, rounded up to 16.
  size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
  // Written as a subtraction after the offset check, so the sum of offset and pixel bytes cannot
  // overflow.
  if (pixelOffset > data.size || data.size - pixelOffset < stride * height) return false;
  icon.width = width;
  icon.height = height;
  icon.bgr.resize(size_t(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)  // rows are stored bottom-up
    std::memcpy(&icon.bgr[size_t(y) * width * 3], b + pixelOffset + (height - 1 - y) * stride,
                size_t(width) * 3);
  return true;
}

}  // namespace
}  // namespace vtrsys

using namespace vtrsys;

extern "C" {

// A library registers under the address of one of its own objects: unique
// in the process, and known to the library without asking anyone.
HMODULE WINAPI vtrModuleOf(const void* address) {
  // The handle is the address itself, so both registration and lookup need the same object's
  // address.
  return reinterpret_cast<HMODULE>(const_cast<void*>(address));
}

void WINAPI vtrRegisterModule(HMODULE module, const VtrResourceTable* table) {
  std::lock_guard<std::mutex> guard(modulesMutex());
  // Registering the same handle again replaces its table.
  modules()[module] = table;
}

void WINAPI vtrUnregisterModule(HMODULE module) {
  std::lock_guard<std::mutex> guard(modulesMutex());
  modules().erase(module);
}

// The loop does not stop early, so if ids repeat the last match wins. Text is cut to maxChars - 1
// characters and the count is returned. With maxChars 4, "Hello" becomes "Hel" and 3 is returned.
int32_t WINAPI LoadStringA(HINSTANCE module, UINT id, char* buffer, int32_t maxChars) {
  if (!buffer || maxChars <= 0) return 0;
  const VtrResourceTable* table = findModule(module);
  const char* text = nullptr;
  for (size_t i = 0; table && i < table->stringCount; ++i)
    if (table->strings[i].id == id) text = table->strings[i].text;
  // An unknown module or id still leaves an empty, terminated buffer.
  if (!text) {
    buffer[0] = '\0';
    return 0;
  }
  size_t n = std::strlen(text);
  if (n > size_t(maxChars - 1)) n = size_t(maxChars - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

HICON WINAPI LoadIconA(HINSTANCE module, const char* name) {
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  // The id travels in the pointer value and must lie in 1..0xFFFF.
  if (id == 0 || id > 0xFFFF) return nullptr;  // named icons are not used
  const VtrResourceTable* table = findModule(module);
  if (!table) return nullptr;
  const VtrDataResource* data = findData(table->icons, table->iconCount, UINT(id));
  if (!data) return nullptr;
  auto icon = std::make_unique<Icon>();
  icon->id = UINT(id);
  // On failure the unique_ptr frees the half-filled record.
  if (!decodeIcon(*data, *icon)) return nullptr;
  return reinterpret_cast<HICON>(icons().add(std::move(icon)));
}

BOOL WINAPI DestroyIcon(HICON icon) { return icons().remove(reinterpret_cast<uintptr_t>(icon)); }

// The pixel pointer stays valid until DestroyIcon removes the record.
BOOL WINAPI vtrIconPixels(HICON handle, int32_t* width, int32_t* height, const uint8_t** bgr) {
  Icon* icon = icons().find(reinterpret_cast<uintptr_t>(handle));
  if (!icon) return 0;
  if (width) *width = icon->width;
  if (height) *height = icon->height;
  if (bgr) *bgr = icon->bgr.data();
  return 1;
}

UINT WINAPI vtrIconId(HICON handle) {
  Icon* icon = icons().find(reinterpret_cast<uintptr_t>(handle));
  return icon ? icon->id : 0;
}

const unsigned char* WINAPI vtrFindBitmap(HMODULE module, UINT id, size_t* size) {
  const VtrResourceTable* table = findModule(module);
  const VtrDataResource* data = table ? findData(table->bitmaps, table->bitmapCount, id) : nullptr;
  // A missing bitmap reports size 0 as well as null.
  if (size) *size = data ? data->size : 0;
  return data ? data->bytes : nullptr;
}

const char* WINAPI vtrFindForm(HMODULE module, const char* name, size_t* size) {
  const VtrResourceTable* table = findModule(module);
  for (size_t i = 0; table && name && i < table->formCount; ++i) {
    // formNames and forms are parallel arrays, and names match exactly, with case.
    if (std::strcmp(table->formNames[i], name) == 0) {
      if (size) *size = table->forms[i].size;
      return reinterpret_cast<const char*>(table->forms[i].bytes);
    }
  }
  if (size) *size = 0;
  return nullptr;
}

// Only ASCII A–Z are changed; a null text is returned as null.
char* WINAPI CharLowerA(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
  return text;
}

}  // extern "C"
