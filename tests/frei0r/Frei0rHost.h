// A frei0r host for tests: loads a plug-in file with dlopen and calls it as
// video editors do (init, plug-in info, parameter info, construct, set
// parameters, update2 or update, destruct, deinit).
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <frei0r.h>
}

namespace frei0rtest {

namespace fs = std::filesystem;

// The folder the build puts the plug-ins in.
inline fs::path pluginFolder() { return VTR_FREI0R_DIR; }

// Owns one dlopen handle and its resolved entry points for its whole life; copying is deleted so
// dlclose runs once per handle. Every entry point is resolved before init is called, so a file
// that lacks any of them throws and init never runs.
class Plugin {
 public:
  explicit Plugin(const fs::path& file) : path_(file) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    resolve(init_, "f0r_init");
    resolve(deinit_, "f0r_deinit");
    resolve(pluginInfo_, "f0r_get_plugin_info");
    resolve(paramInfo_, "f0r_get_param_info");
    resolve(construct_, "f0r_construct");
    resolve(destruct_, "f0r_destruct");
    resolve(setParam_, "f0r_set_param_value");
    resolve(getParam_, "f0r_get_param_value");
    resolve(update_, "f0r_update");
    resolve(update2_, "f0r_update2");
    // When init returns 0, info_ stays value-initialised: num_params is 0, so paramIndex finds no
    // name, and deinit is skipped on destruction.
    initialised_ = init_() != 0;
    if (initialised_) pluginInfo_(&info_);
  }
  ~Plugin() {
    if (initialised_) deinit_();
    // handle_ is never null here, because the constructor throws when dlopen fails.
    dlclose(handle_);
  }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  bool initialised() const { return initialised_; }
  const f0r_plugin_info_t& info() const { return info_; }
  std::string stem() const { return path_.stem().string(); }
  // p is zero-initialised, so fields the plug-in leaves unfilled read as null or 0.
  f0r_param_info_t param(int index) const {
    f0r_param_info_t p{};
    paramInfo_(&p, index);
    return p;
  }
  // Linear search over the declared parameters; the first matching name wins. An unknown name
  // throws, so set, get and their text forms never pass an invalid index to the plug-in.
  int paramIndex(const std::string& name) const {
    for (int i = 0; i < info_.num_params; ++i)
      if (param(i).name == name) return i;
    throw std::runtime_error(stem() + " has no parameter " + name);
  }

  f0r_instance_t construct(unsigned width, unsigned height) const {
    return construct_(width, height);
  }
  void destruct(f0r_instance_t i) const { destruct_(i); }
  void set(f0r_instance_t i, const std::string& name, double value) const {
    // frei0r takes every parameter by address: a pointer to a double here, and a pointer to a
    // const char* in setText.
    setParam_(i, &value, paramIndex(name));
  }
  void setText(f0r_instance_t i, const std::string& name, const std::string& text) const {
    const char* value = text.c_str();
    setParam_(i, &value, paramIndex(name));
  }
  double get(f0r_instance_t i, const std::string& name) const {
    // -12345 remains if the plug-in writes nothing, and it lies outside the 0 to 1 range that
    // parameters use.
    double value = -12345;
    getParam_(i, &value, paramIndex(name));
    return value;
  }
  std::string getText(f0r_instance_t i, const std::string& name) const {
    const char* value = nullptr;
    getParam_(i, &value, paramIndex(name));
    // A null string from the plug-in becomes "(null)", because a std::string must not be built
    // from a null pointer.
    return value ? value : "(null)";
  }
  // One frame the way a host calls this plug-in's type: update2 with both
  // inputs for a mixer, update for a filter.
  void render(f0r_instance_t i, const uint32_t* a, const uint32_t* b, uint32_t* out) const {
    // The time argument is always 0.0, since the frame is chosen by the position parameter; the
    // third input of update2 is null.
    if (info_.plugin_type == F0R_PLUGIN_TYPE_MIXER2)
      update2_(i, 0.0, a, b, nullptr, out);
    else
      update_(i, 0.0, a, out);
  }
  // Calls update2 whatever the plug-in type, so a caller can pass a null second input.
  void update2(f0r_instance_t i, const uint32_t* a, const uint32_t* b, uint32_t* out) const {
    update2_(i, 0.0, a, b, nullptr, out);
  }

 private:
  template <class F>
  void resolve(F& function, const char* name) {
    // A null result from dlsym means the symbol is missing.
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (!function) throw std::runtime_error(path_.string() + " lacks " + name);
  }

  fs::path path_;
  void* handle_ = nullptr;
  bool initialised_ = false;
  f0r_plugin_info_t info_{};
  decltype(&f0r_init) init_ = nullptr;
  decltype(&f0r_deinit) deinit_ = nullptr;
  decltype(&f0r_get_plugin_info) pluginInfo_ = nullptr;
  decltype(&f0r_get_param_info) paramInfo_ = nullptr;
  decltype(&f0r_construct) construct_ = nullptr;
  decltype(&f0r_destruct) destruct_ = nullptr;
  decltype(&f0r_set_param_value) setParam_ = nullptr;
  decltype(&f0r_get_param_value) getParam_ = nullptr;
  decltype(&f0r_update) update_ = nullptr;
  decltype(&f0r_update2) update2_ = nullptr;
};

// Every plug-in file of one library in the plug-in folder.
inline std::vector<fs::path> pluginFiles(const std::string& library) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(pluginFolder())) {
    const std::string name = entry.path().filename().string();
    // The "_" after the library name keeps a name like "dimkit" from matching files of another
    // library that only starts with it; files come back in directory order, which is unspecified.
    if (name.starts_with(library + "_") && name.ends_with(".so")) files.push_back(entry.path());
  }
  return files;
}

}  // namespace frei0rtest
