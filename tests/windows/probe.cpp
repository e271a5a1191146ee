// Drives one plug-in library through its twenty exports as a host does and
// writes what every case of a fixed table gives: names, flags, icons,
// settings lines, frames of pictures of several sizes and depths, and sound
// blocks.  The same source is built for Linux and for Windows; the test
// holds the Windows build's output against the Linux build's, byte for byte.
//
//   vtrprobe LIBRARY OUTPUT [short]
//
// Beside the table it checks what only a Windows host sees: every export is
// found by name and by its ordinal at one address, and no other ordinal
// answers.  On both systems it runs with a host's own floating-point modes
// (53-bit x87 mantissa, flush-to-zero) and checks that no export changes
// them; with VTR_PROBE_HOST_MODES=0 in the environment it keeps the modes
// the program started with, and its output must not change.  Failures go
// to stderr and make the exit status 1.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PlugHdr.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Counted by fail; main turns any nonzero count into exit status 1, while the run itself goes on.
int failures = 0;

// Reports one failure on stderr and counts it without stopping, so a single run lists every
// failure it meets.
void fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::fputs("vtrprobe: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
  ++failures;
}

// ---- the host's floating-point modes ----

#if defined(__i386__) || defined(__x86_64__)
constexpr uint16_t kHostX87 = 0x027F;    // 53-bit mantissa, as Windows starts a thread
constexpr uint32_t kHostMxcsr = 0x9F80;  // flush-to-zero and denormals-are-zero
// Reads the x87 control word with fnstcw.
uint16_t x87() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word)::"memory");
  return word;
}
// Reads MXCSR; its low six bits are sticky exception flags that ordinary arithmetic sets, so they
// are cleared before any comparison with kHostMxcsr.
uint32_t mxcsr() {
  uint32_t word;
  __asm__ volatile("stmxcsr %0" : "=m"(word)::"memory");
  return word & ~0x3Fu;  // without the exception flags
}
// Cleared by main when VTR_PROBE_HOST_MODES is exactly 0; setHostModes then loads nothing and
// checkHostModes compares nothing.
bool hostModes = true;
// Loads both host modes; main calls it once, before the first export is called.
void setHostModes() {
  if (!hostModes) return;
  uint16_t x = kHostX87;
  uint32_t m = kHostMxcsr;
  __asm__ volatile("fldcw %0" ::"m"(x) : "memory");
  __asm__ volatile("ldmxcsr %0" ::"m"(m) : "memory");
}
// Called after export calls, with the export's name. On a change it reports the failure and
// restores the host modes, so the next check sees only what the next call changes.
void checkHostModes(const char* after) {
  if (hostModes && (x87() != kHostX87 || mxcsr() != kHostMxcsr)) {
    fail("%s changed the caller's floating-point modes (x87 %04x, SSE %08x)", after, x87(),
         mxcsr());
    setHostModes();
  }
}
#else
// On other processors there are no modes to set or compare.
void setHostModes() {}
void checkHostModes(const char*) {}
#endif

// ---- the library ----

struct Exports {
  // The fields follow kExports entry by entry: loadLibrary copies the twenty found addresses in
  // that order, and its size assertion cannot catch a reordering.
  decltype(&piCount) count;
  decltype(&piInit) init;
  decltype(&piDone) done;
  decltype(&piName) name;
  decltype(&piFlags) flags;
  decltype(&piIcon) icon;
  decltype(&piLocalInit) localInit;
  decltype(&piLocalDone) localDone;
  decltype(&piLocalSetFormat) setFormat;
  decltype(&piLocalLength) length;
  decltype(&piLocalDlg) dlg;
  decltype(&piLocalFlags) localFlags;
  decltype(&piLocalSetData) setData;
  decltype(&piLocalProcessDataStart) start;
  decltype(&piLocalProcessData) process;
  decltype(&piLocalProcessDataEnd) end;
  decltype(&piLocalGetData) getData;
  decltype(&piLocalSaveData) save;
  decltype(&piLocalLoadData) load;
  decltype(&piLocalName) localName;
};

// An export's name and the ordinal that a Windows build must also answer to.
struct ExportName {
  const char* name;
  int ordinal;
};
// Ordinals 1-6 and 11-24; loadLibrary checks that the gap 7-10 and ordinal 25 stay empty.
constexpr ExportName kExports[20] = {
    {"piCount", 1},
    {"piInit", 2},
    {"piDone", 3},
    {"piName", 4},
    {"piFlags", 5},
    {"piIcon", 6},
    {"piLocalInit", 11},
    {"piLocalDone", 12},
    {"piLocalSetFormat", 13},
    {"piLocalLength", 14},
    {"piLocalDlg", 15},
    {"piLocalFlags", 16},
    {"piLocalSetData", 17},
    {"piLocalProcessDataStart", 18},
    {"piLocalProcessData", 19},
    {"piLocalProcessDataEnd", 20},
    {"piLocalGetData", 21},
    {"piLocalSaveData", 22},
    {"piLocalLoadData", 23},
    {"piLocalName", 24},
};

// On Windows each export is looked up both by name and by ordinal, and the two must give one
// address; elsewhere only names are looked up with dlsym, after RTLD_NOW has resolved all symbols
// at load. Every missing export is reported before false is returned, and e is filled only when
// all twenty are found.
bool loadLibrary(const char* path, Exports& e) {
  void* found[20] = {};
#if defined(_WIN32)
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    fail("cannot load %s (error %lu)", path, GetLastError());
    return false;
  }
  for (int i = 0; i < 20; ++i) {
    FARPROC byName = GetProcAddress(library, kExports[i].name);
    // MAKEINTRESOURCEA turns the ordinal into the pointer form that GetProcAddress takes for a
    // lookup by ordinal.
    FARPROC byOrdinal = GetProcAddress(library, MAKEINTRESOURCEA(kExports[i].ordinal));
    if (!byName || byName != byOrdinal)
      fail("%s: by name %p, by ordinal %d %p", kExports[i].name, (void*)byName, kExports[i].ordinal,
           (void*)byOrdinal);
    // The by-name address is kept even on a mismatch, since that failure has already been counted.
    found[i] = reinterpret_cast<void*>(byName);
  }
  // The ordinals around the exports: the gap 7-10 and the one past the last export, 25.
  for (int ordinal : {7, 8, 9, 10, 25})
    if (GetProcAddress(library, MAKEINTRESOURCEA(ordinal)))
      fail("ordinal %d answers, but only 1-6 and 11-24 are exports", ordinal);
#else
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fail("cannot load %s: %s", path, dlerror());
    return false;
  }
  for (int i = 0; i < 20; ++i) {
    found[i] = dlsym(library, kExports[i].name);
    if (!found[i]) fail("%s is missing", kExports[i].name);
  }
#endif
  // Any missing export fails the load, after every missing one has been reported.
  for (void* f : found)
    if (!f) return false;
  // Relies on Exports listing its fields in kExports order; each found address becomes the
  // function pointer in the same slot.
  std::memcpy(&e, found, sizeof e);
  static_assert(sizeof(Exports) == sizeof found);
  return true;
}

// ---- the output ----

FILE* out = nullptr;

// Writes one line to out, so out must be open first; main opens it before the first probeIndex.
void line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  std::fputc('\n', out);
  va_end(args);
}

// Folds each byte into a 64-bit value by an xor followed by a wrapping multiply; byte order
// matters, so the two builds agree only for the same bytes in the same order.
uint64_t hashOf(const void* data, size_t size) {
  uint64_t h = 0xcbf29ce484222325ull;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// Gives printf a text for a null name instead of a null pointer, since passing null for %s is
// undefined.
const char* text(const char* s) { return s ? s : "(null)"; }

// An icon as width, height and the hash of its pixels (blue, green, red,
// top row first).
std::string describeIcon(HICON icon) {
  if (!icon) return "none";
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bgr;
#if defined(_WIN32)
  ICONINFO info{};
  // GetIconInfo hands back a colour bitmap and a mask bitmap that the caller must delete; both are
  // deleted below once the pixels are read.
  if (!GetIconInfo(icon, &info)) return "not an icon";
  BITMAP bitmap{};
  GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
  width = bitmap.bmWidth;
  height = bitmap.bmHeight;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -height;  // top row first
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  // Rows of a 24-bit DIB are padded to four bytes: a width of 7 needs 21 bytes and gets a stride
  // of 24.
  size_t row = (size_t(width) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> padded(row * size_t(height));
  HDC dc = CreateCompatibleDC(nullptr);
  // GetDIBits returns the number of rows it copied; any count short of the height is reported as
  // unreadable.
  int rows = GetDIBits(dc, info.hbmColor, 0, UINT(height), padded.data(), &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  if (rows != height) return "unreadable icon";
  // Drops the row padding so the hashed bytes match the unpadded rows that vtrIconPixels gives on
  // the other system.
  for (int32_t y = 0; y < height; ++y)
    bgr.insert(bgr.end(), padded.begin() + y * row, padded.begin() + y * row + 3 * width);
#else
  const uint8_t* pixels = nullptr;
  if (!vtrIconPixels(icon, &width, &height, &pixels)) return "not an icon";
  // Three bytes per pixel, width times height, with no padding.
  bgr.assign(pixels, pixels + size_t(3) * width * height);
#endif
  char buf[64];
  std::snprintf(buf, sizeof buf, "%dx%d %016llx", width, height,
                (unsigned long long)hashOf(bgr.data(), bgr.size()));
  return buf;
}

// A packed DIB output: its header fields and the hash of header, colour
// table and rows.
std::string describePicture(HGLOBAL handle) {
  // The DIB starts with a 40-byte BITMAPINFOHEADER: width at offset 4, height at 8, bit count at
  // 14 and colours used at 32.
  if (!handle) return "none";
  const unsigned char* dib = static_cast<const unsigned char*>(GlobalLock(handle));
  if (!dib) return "not lockable";
  SIZE_T size = GlobalSize(handle);
  std::string result;
  if (size < 40) {
    result = "short block";
  } else {
    int32_t width, height, colours;
    uint16_t bits;
    std::memcpy(&width, dib + 4, 4);
    std::memcpy(&height, dib + 8, 4);
    std::memcpy(&bits, dib + 14, 2);
    std::memcpy(&colours, dib + 32, 4);
    // Depths up to 8 bits have a colour table of 4-byte entries, holding colours used or, when
    // that is 0, 1 << bits entries. For example, 33 by 17 at 8 bits gives a 1024-byte table,
    // 36-byte rows and 612 bytes of pixels, 1676 bytes used in all.
    size_t table = bits <= 8 ? 4 * size_t(colours ? colours : 1 << bits) : 0;
    // A negative height marks a top-down DIB, so the sizes use absolute values.
    size_t rows = (size_t(width < 0 ? -width : width) * bits + 31) / 32 * 4 *
                  size_t(height < 0 ? -height : height);
    size_t used = 40 + table + rows;
    char buf[96];
    // Only the bytes the header accounts for are hashed, because GlobalSize may report more than
    // was allocated.
    if (used > size) {
      std::snprintf(buf, sizeof buf, "%dx%d %d bits, block too small", width, height, bits);
    } else {
      std::snprintf(buf, sizeof buf, "%dx%d %d bits %016llx", width, height, bits,
                    (unsigned long long)hashOf(dib, used));
    }
    result = buf;
  }
  // The probe owns the returned block, so it unlocks and frees it here; GlobalFree returns null on
  // success.
  GlobalUnlock(handle);
  if (GlobalFree(handle) != nullptr) result += " (not freed)";
  return result;
}

std::string describeBlock(HGLOBAL handle) {
  // Unlike a picture, a sound block is hashed whole, at the size GlobalSize reports, and then
  // freed.
  if (!handle) return "none";
  const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(handle));
  if (!bytes) return "not lockable";
  SIZE_T size = GlobalSize(handle);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%llu bytes %016llx", (unsigned long long)size,
                (unsigned long long)hashOf(bytes, size));
  GlobalUnlock(handle);
  std::string result = buf;
  if (GlobalFree(handle) != nullptr) result += " (not freed)";
  return result;
}

// ---- the inputs ----

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A packed DIB of the given depth whose pixels follow from (x, y, seed).
std::vector<uint8_t> picture(int32_t width, int32_t height, int bits, uint32_t seed) {
  int colours = bits <= 8 ? 1 << bits : 0;
  size_t row = (size_t(width) * bits + 31) / 32 * 4;
  std::vector<uint8_t> b(40 + 4 * size_t(colours) + row * size_t(height));
  put32(b, 0, 40);
  put32(b, 4, uint32_t(width));
  put32(b, 8, uint32_t(height));
  // One plane, as the DIB format requires.
  b[12] = 1;
  b[14] = uint8_t(bits);
  // The image size and the colours used, at their header offsets 20 and 32.
  put32(b, 20, uint32_t(row * size_t(height)));
  put32(b, 32, uint32_t(colours));
  // Each table entry is blue, green, red and a zero fourth byte, derived from the index and the
  // seed.
  for (int i = 0; i < colours; ++i) {
    uint32_t c = (uint32_t(i) * 2654435761u) ^ seed;
    b[40 + 4 * i] = uint8_t(c);
    b[41 + 4 * i] = uint8_t(c >> 8);
    b[42 + 4 * i] = uint8_t(c >> 16);
  }
  uint8_t* pixels = b.data() + 40 + 4 * colours;
  // The vector starts zeroed, so the 1-bit and 4-bit cases can OR their bits in, with the leftmost
  // pixel in the high bits of each byte.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint32_t v = (uint32_t(x) * 73u + uint32_t(y) * 151u + seed) * 2246822519u;
      uint8_t* r = pixels + size_t(y) * row;
      switch (bits) {
        case 1: r[x / 8] |= uint8_t(((v >> 13) & 1) << (7 - x % 8)); break;
        case 4: r[x / 2] |= uint8_t(((v >> 11) & 15) << (x % 2 ? 0 : 4)); break;
        case 8: r[x] = uint8_t(v >> 9); break;
        case 24:
          r[3 * x] = uint8_t(v >> 3), r[3 * x + 1] = uint8_t(v >> 11),
                r[3 * x + 2] = uint8_t(v >> 19);
          break;
        case 32: std::memcpy(r + 4 * x, &v, 4); break;
      }
    }
  return b;
}

// Sizes of the two input pictures, A and B, and the depth they share.
struct PictureCase {
  int32_t widthA, heightA, widthB, heightB;
  int bits;
};

// Every case passes equal sizes except the last, which gives B half the width and height of A.
constexpr PictureCase kPictures[] = {
    {7, 5, 7, 5, 24},     {64, 48, 64, 48, 24}, {1, 1, 1, 1, 24},  {33, 17, 33, 17, 8},
    {20, 10, 20, 10, 32}, {9, 7, 9, 7, 4},      {13, 3, 13, 3, 1}, {64, 48, 32, 24, 24},
};
// The smaller set of cases, used for brief runs.
constexpr PictureCase kShortPictures[] = {{7, 5, 7, 5, 24}, {33, 17, 33, 17, 8}};

// ---- the table ----

void settingsLines(const Exports& e, uint32_t index, HGLOBAL instance, const char* when,
                   std::vector<std::string>* lines = nullptr) {
  // Asks for up to 32 settings lines through a zeroed buffer and stops at the first false, then
  // prints the count and the instance's name; if all 32 answer, no summary line is printed. When
  // lines is given, the collected lines are added to it.
  for (int32_t n = 0; n < 32; ++n) {
    char buffer[256];
    std::memset(buffer, 0, sizeof buffer);
    LongBool more = e.save(index, instance, n, buffer);
    checkHostModes("piLocalSaveData");
    if (!more) {
      line("  %s: %d lines, name %s", when, n, text(e.localName(index, instance)));
      return;
    }
    line("  %s line %d: %s", when, n, buffer);
    if (lines) lines->push_back(buffer);
  }
}

// Calls the picture exports in a host's order: localInit, length, setData with A and B, start,
// then process and getData once per frame, then end and localDone. The length passed is one less
// than the frame count, 5 for six frames, and seeds 1 and 77 make A and B differ.
void pictureRun(const Exports& e, uint32_t index, const PictureCase& c, int frames) {
  HGLOBAL instance = e.localInit(index, PI_PICTURE);
  if (!instance) {
    line("  pictures: no instance");
    return;
  }
  std::vector<uint8_t> a = picture(c.widthA, c.heightA, c.bits, 1);
  std::vector<uint8_t> b = picture(c.widthB, c.heightB, c.bits, 77);
  LongBool length = e.length(index, instance, frames - 1);
  LongBool data = e.setData(index, instance, a.data(), 0, b.data(), 0);
  LongBool started = e.start(index, instance);
  line("  pictures %dx%d and %dx%d, %d bits: length %d, data %d, start %d", c.widthA, c.heightA,
       c.widthB, c.heightB, c.bits, length, data, started);
  for (int f = 0; f < frames; ++f) {
    LongBool done = e.process(index, instance);
    checkHostModes("piLocalProcessData");
    line("   frame %d: %d %s", f, done, describePicture(e.getData(index, instance)).c_str());
  }
  line("   end %d", e.end(index, instance));
  e.localDone(index, instance);
}

// Builds a 16-byte PCM format with tag 1 at 44100 Hz, where align is channels times bytes per
// sample: 8-bit mono gives an align of 1 and 44100 bytes a second, 16-bit stereo an align of 4 and
// 176400.
void soundRun(const Exports& e, uint32_t index, int bits, int channels) {
  HGLOBAL instance = e.localInit(index, PI_SOUND);
  if (!instance) {
    line("  sound: no instance");
    return;
  }
  uint8_t format[16] = {};
  uint16_t tag = 1, ch = uint16_t(channels), align = uint16_t(channels * bits / 8),
           sampleBits = uint16_t(bits);
  uint32_t rate = 44100, perSecond = rate * align;
  std::memcpy(format, &tag, 2);
  std::memcpy(format + 2, &ch, 2);
  std::memcpy(format + 4, &rate, 4);
  std::memcpy(format + 8, &perSecond, 4);
  std::memcpy(format + 12, &align, 2);
  std::memcpy(format + 14, &sampleBits, 2);
  // Each input holds 300 sample frames, and the length asked for is 4 * 300 - 100 = 1100.
  constexpr int32_t kFrames = 300;
  std::vector<uint8_t> a(size_t(kFrames) * align), b(size_t(kFrames) * align);
  // Byte patterns that differ between A and B and repeat every 256 bytes.
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = uint8_t(i * 37 + 11);
    b[i] = uint8_t(i * 91 + 200);
  }
  int32_t taken = e.setFormat(index, instance, format);
  LongBool length = e.length(index, instance, 4 * kFrames - 100);
  LongBool data = e.setData(index, instance, a.data(), kFrames, b.data(), kFrames);
  LongBool started = e.start(index, instance);
  line("  sound %d bits, %d channels: format %d, length %d, data %d, start %d", bits, channels,
       taken, length, data, started);
  // Five process calls, each followed by getData, whose block describeBlock frees after hashing
  // it.
  for (int block = 0; block < 5; ++block) {
    LongBool done = e.process(index, instance);
    checkHostModes("piLocalProcessData");
    line("   block %d: %d %s", block, done, describeBlock(e.getData(index, instance)).c_str());
  }
  e.localDone(index, instance);
}

// Runs one index through init, name, flags and icons; then a settings round trip on a picture
// instance, the dialog and localDone; then picture runs and, unless brief, sound runs; and ends
// with done.
void probeIndex(const Exports& e, uint32_t index, bool brief) {
  Boolean initialised = e.init(index);
  checkHostModes("piInit");
  std::string name = text(e.name(index));
  line("index %u: init %d, name %s, flags %08x", index, initialised, name.c_str(), e.flags(index));
  // The icon frames include -1 and 9, and 0 twice, so the icon from a repeated call can be
  // compared.
  for (int32_t frame : {0, 1, 4, 8, 9, -1, 0, 3})
    line("  icon %d: %s", frame, describeIcon(e.icon(index, frame)).c_str());
  checkHostModes("piIcon");

  HGLOBAL instance = e.localInit(index, PI_PICTURE);
  uint32_t flags = e.localFlags(index, instance);
  line("  instance: %s, flags %08x", instance ? "made" : "none", flags);
  if (instance) {
    std::vector<std::string> lines;
    settingsLines(e, index, instance, "defaults", &lines);
    // Each line back with its value one higher, the key in capitals.
    for (size_t n = 0; n < lines.size(); ++n) {
      std::string& l = lines[n];
      size_t equals = l.find('=');
      if (equals != std::string::npos)
        l = l.substr(0, equals + 1) + std::to_string(std::atoi(l.c_str() + equals + 1) + 1);
      line("  load %zu: %d", n, e.load(index, instance, int32_t(n), l.data()));
    }
    // An unknown key, sent at an index past the saved lines.
    char unknown[] = "NOSUCHKEY=5";
    line("  load 99: %d", e.load(index, instance, 99, unknown));
    settingsLines(e, index, instance, "loaded");
    // No user: the form ends as Cancel at once; the resets it makes stay.
    line("  dialog: %d", e.dlg(index, instance, nullptr));
    checkHostModes("piLocalDlg");
    settingsLines(e, index, instance, "after the dialog");
    // localDone returns null once it has freed the instance, and only then is localFlags called
    // with the old handle.
    bool freed = e.localDone(index, instance) == nullptr;
    // A freed instance is refused, never read.
    if (freed) line("  freed instance: flags %08x", e.localFlags(index, instance));
  }

  // Brief runs use the two short picture cases at 3 frames and no sound; full runs use all eight
  // cases at 6 frames and two sound formats.
  if (brief) {
    for (const PictureCase& c : kShortPictures) pictureRun(e, index, c, 3);
  } else {
    for (const PictureCase& c : kPictures) pictureRun(e, index, c, 6);
    for (int bits : {8, 16}) soundRun(e, index, bits, bits == 8 ? 1 : 2);
  }
  line("  done %d", e.done(index));
}

}  // namespace

int main(int argc, char** argv) {
  // Accepts LIBRARY and OUTPUT with an optional fourth argument that must be short; anything else
  // exits with status 2.
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "short") != 0)) {
    std::fprintf(stderr, "usage: vtrprobe LIBRARY OUTPUT [short]\n");
    return 2;
  }
  bool brief = argc == 4;
  Exports e{};
  // The library is loaded before the output is opened, so a failed load leaves no output file.
  if (!loadLibrary(argv[1], e)) return 1;
  // Binary mode keeps Windows from turning each newline into CR LF, which the byte-for-byte
  // comparison with the Linux output needs.
  out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "vtrprobe: cannot write %s\n", argv[2]);
    return 1;
  }
#if defined(__i386__) || defined(__x86_64__)
  const char* modes = std::getenv("VTR_PROBE_HOST_MODES");
  // Only the exact value 0 turns the host modes off; an unset variable or any other value keeps
  // them on.
  hostModes = !modes || std::strcmp(modes, "0") != 0;
#endif
  setHostModes();
  uint32_t count = e.count();
  line("count %u", count);
  // Every index the library serves, the stubs and unknown indices after
  // them, and the largest index.
  for (uint32_t index = 0; index < 50; ++index) probeIndex(e, index, brief || index >= count + 6);
  // The largest index is always probed briefly.
  probeIndex(e, 0xFFFFFFFFu, true);
  checkHostModes("the run");
  // A failing fclose can mean unwritten output, so it counts as a failure.
  if (std::fclose(out) != 0) fail("cannot write %s", argv[2]);
  return failures ? 1 : 0;
}
