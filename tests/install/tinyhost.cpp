// A host of its own, built against nothing but the installed tree: it loads
// the wipe library from the plug-in folder, renders one frame and frees it
// through vtrsys, as any video editor would.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PlugHdr.h"

namespace {

// Looks up an export and casts it to the function pointer type F. A missing name is logged and
// yields null, so main can test all the lookups together.
template <class F>
F resolve(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (!symbol) std::fprintf(stderr, "tinyhost: no export %s\n", name);
  return reinterpret_cast<F>(symbol);
}

// A 4 x 2 24-bit picture of one grey.
std::vector<unsigned char> picture(unsigned char grey) {
  // A 40-byte header, then two rows of 4 pixels x 3 bytes. Twelve is already a multiple of four,
  // so the rows need no padding. Every byte starts as grey and the header overwrites the first 40.
  std::vector<unsigned char> dib(40 + 12 * 2, grey);
  // Ten 32-bit fields: size 40, width 4, height 2, then planes 1 in the low half and bit count 24
  // in the high half on a little-endian machine, compression 0 and an image size of 24 bytes.
  const int32_t header[10] = {40, 4, 2, 0x00180001, 0, 24, 0, 0, 0, 0};
  std::memcpy(dib.data(), header, sizeof header);
  return dib;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef PLUGIN_DIR
  std::string folder = argc == 2 ? argv[1] : PLUGIN_DIR;
#else
  if (argc != 2) {
    std::fprintf(stderr, "usage: tinyhost PLUGIN_DIR\n");
    return 2;
  }
  std::string folder = argv[1];
#endif
  std::string path = folder + "/libsweepkit.so";
  // RTLD_NOW binds every symbol at load, so an unresolved dependency fails here rather than at a
  // later call.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "tinyhost: %s\n", dlerror());
    return 1;
  }
  auto count = resolve<decltype(&piCount)>(library, "piCount");
  auto init = resolve<decltype(&piInit)>(library, "piInit");
  auto name = resolve<decltype(&piName)>(library, "piName");
  auto localInit = resolve<decltype(&piLocalInit)>(library, "piLocalInit");
  auto length = resolve<decltype(&piLocalLength)>(library, "piLocalLength");
  auto setData = resolve<decltype(&piLocalSetData)>(library, "piLocalSetData");
  auto start = resolve<decltype(&piLocalProcessDataStart)>(library, "piLocalProcessDataStart");
  auto process = resolve<decltype(&piLocalProcessData)>(library, "piLocalProcessData");
  auto getData = resolve<decltype(&piLocalGetData)>(library, "piLocalGetData");
  auto localDone = resolve<decltype(&piLocalDone)>(library, "piLocalDone");
  if (!count || !init || !name || !localInit || !length || !setData || !start || !process ||
      !getData || !localDone)
    return 1;

  // Diamond Wipe Out over one frame ends on picture B.
  const uint32_t kDiamond = 15;
  std::vector<unsigned char> a = picture(0x11), b = picture(0xAB);
  init(kDiamond);
  HGLOBAL instance = localInit(kDiamond, PI_PICTURE);
  // Short-circuiting runs each step only if the one before it succeeded.
  bool ran = instance && length(kDiamond, instance, 1) && setData(kDiamond, instance, a.data(), 1, b.data(), 1) &&
             start(kDiamond, instance) && process(kDiamond, instance);
  HGLOBAL frame = ran ? getData(kDiamond, instance) : nullptr;
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(frame));
  // Byte 14 is the low byte of the header's bit count; byte 43 is the first pixel byte, which must
  // come from picture B's grey.
  bool shown = bytes && bytes[14] == 24 && bytes[40 + 3] == 0xAB;
  GlobalUnlock(frame);
  // GlobalFree answers null on success.
  bool freed = frame && GlobalFree(frame) == nullptr;
  localDone(kDiamond, instance);
  std::printf("%u effects; %s: %s\n", count(), name(kDiamond),
              shown && freed ? "one frame rendered and freed" : "FAILED");
  return shown && freed ? 0 : 1;
}
