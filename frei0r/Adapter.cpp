// The frei0r adapter of one plug-in library (VTR_FREI0R_LIBRARY): every
// effect of the library's table that renders pictures is a frei0r plug-in.
// Two-input effects are mixer2 plug-ins, one-input effects filters.
//
// A frame is rendered by the effect's own renderer at the counter and length
// of the position the host asks for (EffectOps::renderAt), with the settings
// the effect's instance record holds, so that a frame after any seek equals
// the frame of a run driven through the twenty exports.  The frames go in and
// out as RGBA8888 and are turned into 24-bit DIBs and back; alpha comes out
// opaque.
//
// Parameters, in this order:
//   0 .. n-1  one per settings row of the effect, named after its key in
//             lower case ("needles"): a bool for a 0..1 Boolean or Flag row,
//             otherwise a double holding the integer itself (5 means 5;
//             halves round to even).  Parameter k is settings line k.
//   n         position, 0..1: 0 shows the first frame of the run, 1 the last
//   n+1       length, the frames of the run (default 25): position p shows
//             frame Round(p × (length − 1)), as `vtrhost render --frames
//             length` shows it
//   n+2       settings, KEY=VALUE lines as a settings file holds them
// Values reach the effect through its own settings-line loading: a new
// instance of the effect takes the settings string's lines, then every
// typed parameter the host has set, so a typed parameter overrides the same
// key of the string whatever the order of the calls.
#include <fpu_control.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DibFrames.h"
#include "DibLib.h"
#include "EffectOps.h"
#include "Frei0rAdapter.h"
#include "Numeric.h"
#include "SettingValue.h"

#define VTR_FREI0R_STRING2(x) #x
#define VTR_FREI0R_STRING(x) VTR_FREI0R_STRING2(x)

namespace frei0r {
namespace {

constexpr const char* kLibraryName = VTR_FREI0R_STRING(VTR_FREI0R_LIBRARY);
constexpr int32_t kDefaultLength = 25;
constexpr int32_t kMostFrames = 1000000;

// ---- what a plug-in declares ---------------------------------------------------

enum class Role { Setting, Position, Length, Settings };

struct Param {
  std::string name;
  std::string explanation;
  int type;
  Role role;
  int32_t line;  // the settings line of a Setting parameter
};

struct Description {
  uint32_t index = 0;
  bool usable = false;  // renders pictures: the plug-in exists
  const plugin::EffectEntry* row = nullptr;
  bool twoInputs = false;
  std::string name;  // UTF-8
  std::string stem;  // file name without ".so"
  std::string explanation;
  std::vector<Param> params;

  int32_t variant() const { return row->variant; }
  const plugin::EffectOps& ops() const { return *row->ops; }
  plugin::SettingsTable settings() const { return row->ops->settings; }
};

// The library names its effects in Latin-1; frei0r speaks UTF-8.
std::string latin1ToUtf8(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
    if (*p < 0x80) {
      out += char(*p);
    } else {
      out += char(0xC0 | (*p >> 6));
      out += char(0x80 | (*p & 0x3F));
    }
  }
  return out;
}

// "Clock Wipe" -> "clock_wipe", "Push+" -> "push_plus", "Log. fade in" ->
// "log_fade_in": lower-case letters and digits, one "_" between words.
std::string fileNameOf(const std::string& name) {
  std::string out;
  bool gap = false;
  auto word = [&](const std::string& text) {
    if (gap && !out.empty()) out += '_';
    out += text;
    gap = false;
  };
  for (unsigned char c : name) {
    if (c >= 'A' && c <= 'Z')
      word(std::string(1, char(c - 'A' + 'a')));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      word(std::string(1, char(c)));
    else if (c == '+') {
      gap = true;
      word("plus");
      gap = true;
    } else
      gap = true;
  }
  return out;
}

std::string keyName(const plugin::SettingDef& def) {
  std::string key = def.key;
  if (!key.empty() && key.back() == '=') key.pop_back();
  return key;
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

bool isBool(const plugin::SettingDef& def) {
  return def.kind != plugin::SettingKind::Integer && def.minimum == 0 && def.maximum == 1;
}

std::string rangeText(const plugin::SettingDef& def) {
  return std::to_string(def.minimum) + " to " + std::to_string(def.maximum) + ", default " +
         std::to_string(def.defaultValue);
}

// Whether the effect can make a picture instance: pending effects, stubs
// and sound-only effects make no plug-in.
bool rendersPictures(const plugin::EffectEntry& row) {
  const plugin::EffectOps& ops = *row.ops;
  if (!ops.localInit || !ops.localDone || !ops.renderAt || !ops.flags) return false;
  if (!(ops.flags(row.variant) & PI_CAP_PICTURE)) return false;
  HGLOBAL instance = ops.localInit(row.variant, PI_PICTURE);
  if (!instance) return false;
  ops.localDone(row.variant, instance);
  return true;
}

Description build(uint32_t index) {
  Description d;
  d.index = index;
  if (index >= plugin::kLibrary.served) return d;
  d.row = &plugin::kLibrary.entries[index];
  if (!d.row->ops || !d.row->ops->name || !rendersPictures(*d.row)) return d;
  d.name = latin1ToUtf8(d.ops().name(d.variant()));
  if (d.name.empty()) return d;
  d.stem = std::string(kLibraryName) + "_" + fileNameOf(d.name);
  d.twoInputs = (d.ops().flags(d.variant()) & PI_CAP_TWO_INPUTS) != 0;
  d.explanation = d.name + (d.twoInputs ? ": a transition from the first input to the second"
                                        : ": an effect on one input");
  d.explanation += " (" + std::string(kLibraryName) + " effect " + std::to_string(index) + ")";
  const plugin::SettingsTable settings = d.settings();
  for (size_t line = 0; line < settings.size(); ++line) {
    const plugin::SettingDef& def = settings[line];
    d.params.push_back({lower(keyName(def)), std::string(def.help) + " (" + rangeText(def) + ")",
                        isBool(def) ? F0R_PARAM_BOOL : F0R_PARAM_DOUBLE, Role::Setting,
                        int32_t(line)});
    d.explanation += (line == 0 ? ". Settings: " : "; ") + keyName(def) + " " + rangeText(def);
  }
  d.params.push_back({"position",
                      "where in the transition the frame lies: 0 shows its first frame, 1 its "
                      "last",
                      F0R_PARAM_DOUBLE, Role::Position, -1});
  d.params.push_back({"length",
                      "frames in the transition (default 25): position p shows frame "
                      "p × (length − 1), rounded",
                      F0R_PARAM_DOUBLE, Role::Length, -1});
  d.params.push_back({"settings", "settings as KEY=VALUE lines, one per line", F0R_PARAM_STRING,
                      Role::Settings, -1});
  d.usable = true;
  return d;
}

// Descriptions are built once per index and never change afterwards.
const Description& describe(uint32_t index) {
  static std::mutex mutex;
  static std::map<uint32_t, std::unique_ptr<Description>> built;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<Description>& d = built[index];
  if (!d) d = std::make_unique<Description>(build(index));
  return *d;
}

// ---- values ----------------------------------------------------------------------

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The renderers assume the FPU's default: round to nearest, and on x86 the
// extended precision of the x87 unit.  A host may run with other modes; the
// frame runs with ours and the host gets its own back.
class FpuDefaults {
 public:
  FpuDefaults() {
    std::fegetenv(&saved_);
    std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t control;
    _FPU_GETCW(control);
    control = (control & ~_FPU_EXTENDED) | _FPU_EXTENDED;
    _FPU_SETCW(control);
#endif
  }
  ~FpuDefaults() { std::fesetenv(&saved_); }
  FpuDefaults(const FpuDefaults&) = delete;
  FpuDefaults& operator=(const FpuDefaults&) = delete;

 private:
  std::fenv_t saved_;
};

// ---- instances ---------------------------------------------------------------------

class Instance {
 public:
  Instance(const Description& description, uint32_t width, uint32_t height, HGLOBAL effect)
      : d_(description), width_(width), height_(height), effect_(effect) {
    typed_.resize(d_.settings().size());
  }
  ~Instance() { d_.ops().localDone(d_.variant(), effect_); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  void set(const void* value, int index);
  void get(void* value, int index);
  void update(const uint32_t* a, const uint32_t* b, uint32_t* out);

 private:
  bool loadLine(int32_t line, const std::string& value);
  std::optional<int32_t> current(int32_t line) const;
  void applySettings(const std::string& text);
  void rebuild();
  int32_t counter() const;
  int32_t runLength() const;
  // Once per instance and kind of trouble, so that a refused size does not
  // print a line per frame.
  void tell(const std::string& what, const std::string& message);
  void showFirstInput(const uint32_t* a, uint32_t* out, const std::string& what,
                      const std::string& message);

  const Description& d_;
  const uint32_t width_, height_;  // of the host's frames, as constructed
  HGLOBAL effect_;
  std::vector<std::optional<double>> typed_;  // what the host set for each setting
  double position_ = 0;
  double length_ = kDefaultLength;
  std::string settings_;
  std::vector<unsigned char> dibA_, dibB_;
  std::set<std::string> told_;
};

bool Instance::loadLine(int32_t line, const std::string& value) {
  std::string text = d_.settings()[size_t(line)].key + value;
  std::vector<char> writable(text.begin(), text.end());
  writable.push_back('\0');
  return d_.ops().loadData && d_.ops().loadData(d_.variant(), effect_, line, writable.data());
}

// The value of settings line `line` as the effect writes it.
std::optional<int32_t> Instance::current(int32_t line) const {
  if (!d_.ops().saveData) return std::nullopt;
  char buffer[256] = {};
  if (!d_.ops().saveData(d_.variant(), effect_, line, buffer)) return std::nullopt;
  const char* equals = std::strchr(buffer, '=');
  if (!equals) return std::nullopt;
  return plugin::settingValue(equals + 1);
}

// KEY=VALUE lines: blank lines and lines starting with "#" are skipped; a
// key the effect does not have, or a value that is not a number, is told
// and skipped.
void Instance::applySettings(const std::string& text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    const std::string key = lower(trim(line.substr(0, equals)));
    const plugin::SettingsTable settings = d_.settings();
    size_t found = settings.size();
    std::string keys;
    for (size_t n = 0; n < settings.size(); ++n) {
      if (lower(keyName(settings[n])) == key) found = n;
      keys += (n ? ", " : "") + keyName(settings[n]);
    }
    if (equals == std::string::npos) {
      // melt, for one, reads a string parameter holding "=" as keyframes
      // and hands over only what follows the first "=".
      tell("settings " + line, "the setting \"" + line +
                                   "\" is not KEY=VALUE (in melt write settings=\"0=KEY=VALUE\"); "
                                   "skipped");
      continue;
    }
    if (found == settings.size()) {
      tell("settings " + line, "the setting \"" + line + "\" names no key of " + d_.name +
                                   " (its keys: " + (keys.empty() ? "none" : keys) + "); skipped");
      continue;
    }
    const std::string value = trim(line.substr(equals + 1));
    if (!plugin::settingValue(value)) {
      tell("settings " + line,
           "the setting \"" + line + "\" is not a whole number within 32 bits; skipped");
      continue;
    }
    loadLine(int32_t(found), value);
  }
}

// A fresh instance of the effect with the settings string, then the typed
// parameters; the old one stays when the effect makes no new one.
void Instance::rebuild() {
  FpuDefaults fpu;  // typed values round halves to even
  HGLOBAL fresh = d_.ops().localInit(d_.variant(), PI_PICTURE);
  if (!fresh) {
    tell("instance", d_.name + " made no instance; the settings stay as they were");
    return;
  }
  d_.ops().localDone(d_.variant(), effect_);
  effect_ = fresh;
  applySettings(settings_);
  const plugin::SettingsTable settings = d_.settings();
  for (size_t line = 0; line < settings.size(); ++line) {
    if (!typed_[line]) continue;
    const double v = *typed_[line];
    int64_t number;
    if (isBool(settings[line]))
      number = v >= 0.5 ? 1 : 0;
    else
      number = numeric::Round(numeric::clampTo<double>(v, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    loadLine(int32_t(line), std::to_string(number));
  }
}

void Instance::set(const void* value, int index) {
  if (!value || index < 0 || size_t(index) >= d_.params.size()) return;
  const Param& param = d_.params[size_t(index)];
  switch (param.role) {
    case Role::Setting: {
      const double v = *static_cast<const double*>(value);
      std::optional<double>& typed = typed_[size_t(param.line)];
      if (std::isnan(v) || typed == v) return;
      typed = v;
      rebuild();
      break;
    }
    case Role::Position: {
      const double v = *static_cast<const double*>(value);
      position_ = std::isnan(v) ? 0.0 : numeric::clampTo(v, 0.0, 1.0);
      break;
    }
    case Role::Length: {
      const double v = *static_cast<const double*>(value);
      length_ = std::isnan(v) ? double(kDefaultLength) : v;
      break;
    }
    case Role::Settings: {
      const char* text = *static_cast<const char* const*>(value);
      const std::string s = text ? text : "";
      if (s == settings_) return;
      settings_ = s;
      rebuild();
      break;
    }
  }
}

void Instance::get(void* value, int index) {
  if (!value || index < 0 || size_t(index) >= d_.params.size()) return;
  const Param& param = d_.params[size_t(index)];
  switch (param.role) {
    case Role::Setting: {
      const std::optional<int32_t> v = current(param.line);
      double result = v ? double(*v) : typed_[size_t(param.line)].value_or(0.0);
      if (param.type == F0R_PARAM_BOOL) result = result == 1 ? 1.0 : 0.0;
      *static_cast<double*>(value) = result;
      break;
    }
    case Role::Position: *static_cast<double*>(value) = position_; break;
    case Role::Length: *static_cast<double*>(value) = length_; break;
    case Role::Settings: *static_cast<const char**>(value) = settings_.c_str(); break;
  }
}

int32_t Instance::runLength() const {
  return int32_t(numeric::Round(numeric::clampTo(length_, 1.0, double(kMostFrames))));
}

// Frame Round(position × (length − 1)) of the run.
int32_t Instance::counter() const {
  const int32_t frames = runLength();
  const int64_t k = numeric::Round(numeric::Extended(position_) * (frames - 1));
  return int32_t(numeric::clampTo<int64_t>(k, 0, frames - 1));
}

void Instance::tell(const std::string& what, const std::string& message) {
  if (!told_.insert(what).second) return;
  std::fprintf(stderr, "frei0r.%s: %s\n", d_.stem.c_str(), message.c_str());
}

void Instance::showFirstInput(const uint32_t* a, uint32_t* out, const std::string& what,
                              const std::string& message) {
  tell(what, message + "; the first input is shown instead");
  if (a && out && a != out) std::memmove(out, a, size_t(width_) * size_t(height_) * 4);
}

void Instance::update(const uint32_t* a, const uint32_t* b, uint32_t* out) {
  if (!out) return;
  if (!a) {
    tell("no input", d_.name + " got no input frame; nothing is drawn");
    return;
  }
  const std::string size = std::to_string(width_) + " x " + std::to_string(height_);
  const uint32_t most = DibLib::kMaxDimension;
  if (width_ < 1 || height_ < 1 || width_ > most || height_ > most)
    return showFirstInput(a, out, "size",
                          d_.name + " takes frames of 1 to " +
                              std::to_string(DibLib::kMaxDimension) + " pixels a side, not " +
                              size);
  if (d_.twoInputs && !b)
    return showFirstInput(a, out, "second input", d_.name + " got no second input");
  const int32_t width = int32_t(width_), height = int32_t(height_);
  try {
    FpuDefaults fpu;
    const size_t bytes = dib24Bytes(width, height);
    dibA_.resize(bytes);
    rgbaToDib24(a, width, height, dibA_.data());
    const void* pictureB = dibA_.data();
    if (d_.twoInputs) {
      dibB_.resize(bytes);
      rgbaToDib24(b, width, height, dibB_.data());
      pictureB = dibB_.data();
    }
    const int32_t frame = counter();
    DibLib::DibHandle output(
        d_.ops().renderAt(d_.variant(), effect_, dibA_.data(), pictureB, frame, runLength()));
    if (!output)
      return showFirstInput(a, out, "refused",
                            d_.name + " refused frames of " + size + " (frame " +
                                std::to_string(frame) + " of " + std::to_string(runLength()) + ")");
    DibLib::GlobalLockGuard lock(output.get());
    const size_t got = GlobalSize(output.get());
    const auto* dib = lock.as<const unsigned char>();
    if (!dib || got < DibLib::kHeaderSize)
      return showFirstInput(a, out, "output", d_.name + " gave no picture");
    const DibLib::DibHeader h = DibLib::readHeader(dib);
    if (h.biSize != DibLib::kHeaderSize || h.biBitCount != 24 || h.biCompression != 0 ||
        h.biWidth != width || h.biHeight != height || got < bytes)
      return showFirstInput(a, out, "output",
                            d_.name + " gave a picture of another size or depth than " + size);
    dib24ToRgba(dib + DibLib::kHeaderSize, width, height, out);
  } catch (const std::exception& error) {
    showFirstInput(a, out, "fault", d_.name + " failed: " + error.what());
  } catch (...) {
    showFirstInput(a, out, "fault", d_.name + " failed");
  }
}

// ---- the table ---------------------------------------------------------------------

// Every entry point catches: nothing thrown reaches the host.
template <class Body>
void guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

const char* stem(uint32_t index) {
  try {
    const Description& d = describe(index);
    return d.usable ? d.stem.c_str() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int init(uint32_t index) {
  try {
    const Description& d = describe(index);
    if (!d.usable) {
      std::fprintf(stderr, "frei0r: %s effect %u renders no pictures; no plug-in\n", kLibraryName,
                   index);
      return 0;
    }
    if (d.ops().init) d.ops().init(d.variant());
    return 1;
  } catch (...) {
    return 0;
  }
}

void deinit(uint32_t index) {
  guarded([&] {
    const Description& d = describe(index);
    if (d.usable && d.ops().done) d.ops().done(d.variant());
  });
}

void pluginInfo(uint32_t index, f0r_plugin_info_t* info) {
  guarded([&] {
    if (!info) return;
    const Description& d = describe(index);
    info->name = d.usable ? d.name.c_str() : "";
    info->author = kLibraryName;
    info->plugin_type = d.twoInputs ? F0R_PLUGIN_TYPE_MIXER2 : F0R_PLUGIN_TYPE_FILTER;
    info->color_model = F0R_COLOR_MODEL_RGBA8888;
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = 1;
    info->minor_version = 0;
    info->num_params = int(d.params.size());
    info->explanation = d.explanation.c_str();
  });
}

void paramInfo(uint32_t index, f0r_param_info_t* info, int param) {
  guarded([&] {
    const Description& d = describe(index);
    if (!info || param < 0 || size_t(param) >= d.params.size()) return;
    const Param& p = d.params[size_t(param)];
    info->name = p.name.c_str();
    info->type = p.type;
    info->explanation = p.explanation.c_str();
  });
}

f0r_instance_t construct(uint32_t index, unsigned int width, unsigned int height) {
  try {
    const Description& d = describe(index);
    if (!d.usable) return nullptr;
    HGLOBAL effect = d.ops().localInit(d.variant(), PI_PICTURE);
    if (!effect) return nullptr;
    // A size beyond what the effects address is refused frame by frame.
    return new Instance(d, width, height, effect);
  } catch (...) {
    return nullptr;
  }
}

void destruct(f0r_instance_t instance) {
  guarded([&] { std::unique_ptr<Instance> doomed(static_cast<Instance*>(instance)); });
}

void setParam(f0r_instance_t instance, f0r_param_t value, int param) {
  guarded([&] {
    if (instance) static_cast<Instance*>(instance)->set(value, param);
  });
}

void getParam(f0r_instance_t instance, f0r_param_t value, int param) {
  guarded([&] {
    if (instance) static_cast<Instance*>(instance)->get(value, param);
  });
}

void update(f0r_instance_t instance, double, const uint32_t* a, const uint32_t* b, uint32_t* out) {
  guarded([&] {
    if (instance) static_cast<Instance*>(instance)->update(a, b, out);
  });
}

const VtrFrei0rAdapter kAdapter{
    .served = plugin::kLibrary.served,
    .stem = &stem,
    .init = &init,
    .deinit = &deinit,
    .pluginInfo = &pluginInfo,
    .paramInfo = &paramInfo,
    .construct = &construct,
    .destruct = &destruct,
    .setParam = &setParam,
    .getParam = &getParam,
    .update = &update,
};

}  // namespace
}  // namespace frei0r

extern "C" __attribute__((visibility("default"))) const VtrFrei0rAdapter* VTR_FREI0R_TABLE(
    VTR_FREI0R_LIBRARY)() {
  return &frei0r::kAdapter;
}
