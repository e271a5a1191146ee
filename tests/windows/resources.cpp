// Reads every bitmap and form among its own module's resources through the
// system services, as the dialogs read them, and writes each back as a file:
// OUTDIR/ID.bmp and OUTDIR/NAME.form (the name as the module keeps it).  The
// test holds them against the files of resources/.  Resources that are not
// there must come back as null.
//
//   vtrresources OUTDIR
#include <cstdio>
#include <string>
#include <vector>

#include "Modules.h"
#include "vtrsys.h"

namespace {

bool writeFile(const std::string& path, const void* bytes, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

BOOL CALLBACK collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(list);
  names->push_back(IS_INTRESOURCE(name) ? std::to_string(uintptr_t(name)) : std::string(name));
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vtrresources OUTDIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  HMODULE self = vtrModuleOf(reinterpret_cast<const void*>(&writeFile));
  int failures = 0;
  std::vector<std::string> bitmaps, forms;
  EnumResourceNamesA(self, RT_BITMAP, collect, LONG_PTR(&bitmaps));
  EnumResourceNamesA(self, RT_RCDATA, collect, LONG_PTR(&forms));
  for (const std::string& id : bitmaps) {
    size_t size = 0;
    const unsigned char* bytes = vtrFindBitmap(self, UINT(std::stoul(id)), &size);
    if (!bytes || !writeFile(dir + id + ".bmp", bytes, size)) {
      std::fprintf(stderr, "vtrresources: bitmap %s unreadable\n", id.c_str());
      ++failures;
    }
  }
  for (const std::string& name : forms) {
    size_t size = 0;
    const char* text = vtrFindForm(self, name.c_str(), &size);
    if (!text || !writeFile(dir + name + ".form", text, size)) {
      std::fprintf(stderr, "vtrresources: form %s unreadable\n", name.c_str());
      ++failures;
    }
  }
  size_t size = 0;
  if (vtrFindBitmap(self, 999, &size) || vtrFindForm(self, "NoSuchForm", &size) ||
      vtrFindForm(self, nullptr, &size)) {
    std::fprintf(stderr, "vtrresources: a missing resource was found\n");
    ++failures;
  }
  std::printf("%zu bitmaps, %zu forms\n", bitmaps.size(), forms.size());
  return failures ? 1 : 0;
}
