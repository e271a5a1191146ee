// Settings lines of every effect of both libraries: random lines loaded
// under random line numbers, then the lines saved, loaded into a fresh
// instance and saved again, which must give the same lines.
#include <string>
#include <vector>

#include "FuzzLibraries.h"
#include "FuzzPictures.h"

namespace {

struct SavedLine {
  int32_t number;
  std::string text;
  bool operator==(const SavedLine&) const = default;
};

// What piLocalSaveData answers for lines 0 to 63, in a host buffer of 256
// bytes (the longest key and an 11-character value fit many times over).
std::vector<SavedLine> save(const host::PluginExports& api, uint32_t index, HGLOBAL instance) {
  std::vector<SavedLine> lines;
  for (int32_t n = 0; n < 64; ++n) {
    char buffer[256];
    std::memset(buffer, 0, sizeof buffer);
    if (!api.piLocalSaveData(index, instance, n, buffer)) continue;
    fuzz::require(std::memchr(buffer, 0, sizeof buffer) != nullptr);
    lines.push_back({n, buffer});
  }
  return lines;
}

bool load(const host::PluginExports& api, uint32_t index, HGLOBAL instance, int32_t number,
          const std::string& text) {
  std::vector<char> line(text.begin(), text.end());  // the library may change it in place
  line.push_back('\0');
  return api.piLocalLoadData(index, instance, number, line.data()) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::libraries();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto [library, index] = fuzz::pickEffect(in);
  const host::PluginExports& api = library->api();
  uint32_t hostFlags = in.PickValueInArray<uint32_t>({PI_PICTURE, PI_SOUND, 3u, 0u});
  api.piInit(index);
  HGLOBAL instance = api.piLocalInit(index, hostFlags);
  if (instance) {
    for (int loads = in.ConsumeIntegralInRange(0, 8); loads > 0; --loads) {
      int32_t number = in.ConsumeIntegralInRange<int32_t>(-2, 12);
      load(api, index, instance, number, in.ConsumeRandomLengthString(80));
    }
    const char* name = api.piLocalName(index, instance);
    if (name) fuzz::require(std::strlen(name) < 128);
    std::vector<SavedLine> saved = save(api, index, instance);

    // The saved lines read back into a fresh instance give themselves again.
    HGLOBAL fresh = api.piLocalInit(index, hostFlags);
    fuzz::require(fresh != nullptr);
    for (const SavedLine& line : saved) load(api, index, fresh, line.number, line.text);
    fuzz::require(save(api, index, fresh) == saved);
    api.piLocalDone(index, fresh);
    api.piLocalDone(index, instance);
  }
  api.piDone(index);
  return 0;
}
