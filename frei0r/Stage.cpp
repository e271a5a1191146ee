// Build step: puts the frei0r plug-ins of one library into the plug-in
// folder under their effects' names.  The plug-ins are built per effect
// index (LIBRARY-INDEX.so); the library's adapter says which indices render
// pictures and what each plug-in file is called, so a newly served effect
// gets its plug-in without a list kept by hand.
//
//   frei0r_stage ADAPTER.so LIBRARY BUILT_DIR PLUGIN_DIR
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Frei0rAdapter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: frei0r_stage ADAPTER.so LIBRARY BUILT_DIR PLUGIN_DIR\n");
    return 2;
  }
  const std::string adapterPath = argv[1], library = argv[2];
  const fs::path built = argv[3], plugins = argv[4];
  void* adapterLibrary = dlopen(adapterPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!adapterLibrary) {
    std::fprintf(stderr, "frei0r_stage: %s\n", dlerror());
    return 1;
  }
  using Table = const VtrFrei0rAdapter* (*)();
  const std::string symbol = "vtrFrei0r_" + library;
  auto table = reinterpret_cast<Table>(dlsym(adapterLibrary, symbol.c_str()));
  if (!table) {
    std::fprintf(stderr, "frei0r_stage: %s has no %s\n", adapterPath.c_str(), symbol.c_str());
    return 1;
  }
  const VtrFrei0rAdapter& adapter = *table();

  std::error_code error;
  fs::create_directories(plugins, error);
  std::set<std::string> staged;
  for (uint32_t index = 0; index < adapter.served; ++index) {
    const char* stem = adapter.stem(index);
    if (!stem) continue;
    const fs::path from = built / (library + "-" + std::to_string(index) + ".so");
    const std::string name = std::string(stem) + ".so";
    if (!fs::exists(from)) {
      std::fprintf(stderr, "frei0r_stage: %s serves effect %u (%s) but %s was not built\n",
                   library.c_str(), index, stem, from.c_str());
      return 1;
    }
    if (!staged.insert(name).second) {
      std::fprintf(stderr, "frei0r_stage: two effects of %s would both be %s\n", library.c_str(),
                   name.c_str());
      return 1;
    }
    // Copied beside, then renamed: a host scanning the folder never sees
    // half a file.
    const fs::path to = plugins / name, partial = plugins / ("." + name + ".partial");
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, to, error);
    if (error) {
      std::fprintf(stderr, "frei0r_stage: cannot write %s: %s\n", to.c_str(),
                   error.message().c_str());
      return 1;
    }
  }
  // Plug-ins of this library's effects that it no longer serves go.
  for (const fs::directory_entry& entry : fs::directory_iterator(plugins)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(library + "_") && name.ends_with(".so") && !staged.count(name))
      fs::remove(entry.path(), error);
  }
  std::printf("frei0r: %zu %s plug-ins in %s\n", staged.size(), library.c_str(), plugins.c_str());
  return 0;
}
