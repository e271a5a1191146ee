// The frei0r adapter of one plug-in library (VTR_FREI0R_LIBRARY): every
// effect of the library's table that renders pictures is a frei0r plug-in.
// Two-input effects are mixer2 plug-ins, one-input effects filters.
//
// A frame is rendered by the effect's own renderer at the progress the host
// asks for (EffectOps::renderAtProgress), or at the counter and length of a
// run when the settings ask for one (EffectOps::renderAt), with the settings
// the effect's instance record holds, so that a frame after any seek equals
// the frame of a run driven through the twenty exports.  The frames go in and
// out as RGBA8888 and are turned into 24-bit DIBs and back; alpha comes out
// opaque.
//
// Parameters, in this order, every double within 0 to 1 as frei0r has it:
//   0 .. n-1  one per settings row of the effect, named after its key in
//             lower case ("needles"): a bool for a 0..1 Boolean or Flag row,
//             otherwise a double x standing for the whole number nearest to
//             x × the row's maximum (a value below the row's minimum counts
//             as the minimum), so that a host scaling by the maximum shows
//             the real value.  Parameter k is settings line k.
//   n         position, 0..1: the effect's own progress (1 shows the second
//             input whole).  An effect that also reads its frame counter
//             gets the frame of a run of 25 nearest to it.
//   n+1       settings, KEY=VALUE lines as a settings file holds them, one
//             a line or separated by ";".  The key FRAMES=N asks for the
//             frames of a run of N instead: position p shows frame
//             Round(p × (N − 1)), as `vtrhost render --frames N` shows it.
// Values reach the effect through its own settings-line loading: a new
// instance of the effect takes the settings string's lines, then every
// typed parameter the host has set to other than its default, so a typed
// parameter overrides the same key of the string whatever the order of the
// calls, and a host that sets every parameter to its default (GStreamer
// does when it builds an element) leaves the string alone.
//
// A parameter outside 0 to 1 (or not a number), and a settings line that
// names no key or holds no whole number, are bad input: until they are
// put right every frame shows the first input, with one message on stderr
// naming the parameter.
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

enum class Role { Setting, Position, Settings };

struct Param {
  std::string name;
  std::string explanation;
  int type;
  Role role;
  int32_t line;  // the settings line of a Setting parameter
  double defaultValue;
};

struct Description {
  uint32_t index = 0;
  bool usable = false;  // renders pictures: the plug-in exists
  const plugin::EffectEntry* row = nullptr;
  bool twoInputs = false;
  std::string name;     // the effect's own name, UTF-8
  std::string display;  // what hosts show and name elements after: no "+"
  std::string stem;     // file name without ".so"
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

// "Push+" -> "Push Plus", "Log. fade in" -> "Log fade in", "Crop (Static
// zoom)" -> "Crop Static zoom": letters, digits, "-" and single spaces,
// which every host can turn into an element or service name (GStreamer's
// parser, for one, takes no "+").
std::string displayNameOf(const std::string& name) {
  std::string out;
  bool gap = false;
  auto put = [&](const std::string& text) {
    if (gap && !out.empty()) out += ' ';
    out += text;
    gap = false;
  };
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
      put(std::string(1, char(c)));
    else if (c == '+') {
      gap = true;
      put("Plus");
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

// The setting's value of parameter value x (0 to 1).
int32_t settingOf(const plugin::SettingDef& def, double x) {
  if (isBool(def)) return x >= 0.5 ? 1 : 0;
  if (def.maximum <= 0) return def.minimum;
  const int64_t v = numeric::Round(numeric::Extended(x) * def.maximum);
  return int32_t(numeric::clampTo<int64_t>(v, def.minimum, def.maximum));
}

// The parameter value that stands for setting value v.
double parameterOf(const plugin::SettingDef& def, int32_t v) {
  if (isBool(def)) return v == 1 ? 1.0 : 0.0;
  if (def.maximum <= 0) return 0.0;
  return numeric::clampTo(double(v) / double(def.maximum), 0.0, 1.0);
}

std::string parameterText(const plugin::SettingDef& def) {
  const std::string help = def.help;
  if (isBool(def))
    return help + " (on or off, default " + (def.defaultValue == 1 ? "on" : "off") + ")";
  const std::string max = std::to_string(def.maximum);
  // Named values: "0 right, 90 up, ..." with what each is as a parameter.
  std::string choices;
  for (const plugin::SettingChoice& choice : def.choiceList()) {
    char x[32];
    std::snprintf(x, sizeof x, "%.9g", parameterOf(def, choice.value));
    choices += (choices.empty() ? "" : ", ") + std::to_string(choice.value) + " " + choice.label +
               " (" + x + ")";
  }
  if (!choices.empty()) choices = ": " + choices;
  return help + choices + " (" + rangeText(def) + "; the parameter holds value / " + max +
         ": 0 to 1 stands for 0 to " + max + ", rounded to the nearest whole number" +
         (def.minimum > 0 ? ", and below " + std::to_string(def.minimum) + " counts as " +
                                std::to_string(def.minimum)
                          : std::string()) +
         ")";
}

bool inUnitRange(double v) { return v >= 0.0 && v <= 1.0; }

// Whether the effect can make a picture instance: pending effects, stubs
// and sound-only effects make no plug-in.
bool rendersPictures(const plugin::EffectEntry& row) {
  const plugin::EffectOps& ops = *row.ops;
  if (!ops.localInit || !ops.localDone || !ops.renderAt || !ops.renderAtProgress || !ops.flags)
    return false;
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
  d.display = displayNameOf(d.name);
  d.stem = std::string(kLibraryName) + "_" + fileNameOf(d.name);
  d.twoInputs = (d.ops().flags(d.variant()) & PI_CAP_TWO_INPUTS) != 0;
  d.explanation = d.name + (d.twoInputs ? ": a transition from the first input to the second"
                                        : ": an effect on one input");
  d.explanation += " (" + std::string(kLibraryName) + " effect " + std::to_string(index) + ")";
  const plugin::SettingsTable settings = d.settings();
  for (size_t line = 0; line < settings.size(); ++line) {
    const plugin::SettingDef& def = settings[line];
    d.params.push_back({lower(keyName(def)), parameterText(def),
                        isBool(def) ? F0R_PARAM_BOOL : F0R_PARAM_DOUBLE, Role::Setting,
                        int32_t(line), parameterOf(def, def.defaultValue)});
    d.explanation += (line == 0 ? ". Settings: " : "; ") + keyName(def) + " " + rangeText(def);
  }
  d.params.push_back({"position",
                      "the effect's progress, 0 to 1: 0 shows the first input, 1 the end of "
                      "the transition",
                      F0R_PARAM_DOUBLE, Role::Position, -1, 0.0});
  d.params.push_back({"settings",
                      "settings as KEY=VALUE lines (or separated by \";\"), as a settings file "
                      "holds them; a typed parameter set to other than its default overrides "
                      "its key; FRAMES=N shows the frame of a run of N frames nearest to "
                      "position",
                      F0R_PARAM_STRING, Role::Settings, -1, 0.0});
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
  // The first fault of the text, or empty.
  std::string applySettings(const std::string& text);
  void rebuild();
  void setDouble(const Param& param, double v);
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
  std::string settings_;
  std::optional<int32_t> frames_;  // FRAMES= of the settings string
  // Bad input by parameter name: while any is held, frames show picture A.
  std::map<std::string, std::string> bad_;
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

// KEY=VALUE lines, ended by a line break or ";": blank lines and lines
// starting with "#" are skipped.  Every line that can be taken is loaded;
// the answer describes the first that cannot (a key the effect does not
// have, a value that is not a whole number).
std::string Instance::applySettings(const std::string& text) {
  std::string fault;
  auto faulty = [&](const std::string& message) {
    if (fault.empty()) fault = message;
  };
  const plugin::SettingsTable settings = d_.settings();
  std::string keys;
  for (size_t n = 0; n < settings.size(); ++n) keys += keyName(settings[n]) + ", ";
  keys += "FRAMES";
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\n;", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      // melt, for one, reads a string parameter holding "=" as keyframes
      // and hands over only what follows the first "=".
      faulty("settings: \"" + line +
             "\" is not KEY=VALUE (in melt write settings=\"0=KEY=VALUE\")");
      continue;
    }
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string value = trim(line.substr(equals + 1));
    const std::optional<int32_t> number = plugin::settingValue(value);
    if (key == "frames") {
      if (!number || *number < 1 || *number > kMostFrames)
        faulty("settings: \"" + line + "\" is no number of frames from 1 to " +
               std::to_string(kMostFrames));
      else
        frames_ = *number;
      continue;
    }
    size_t found = settings.size();
    for (size_t n = 0; n < settings.size(); ++n)
      if (lower(keyName(settings[n])) == key) found = n;
    if (found == settings.size()) {
      faulty("settings: \"" + line + "\" names no key of " + d_.name + " (its keys: " + keys + ")");
      continue;
    }
    if (!number) {
      faulty("settings: \"" + line + "\" is not a whole number within 32 bits");
      continue;
    }
    loadLine(int32_t(found), value);
  }
  return fault;
}

// A fresh instance of the effect with the settings string, then the typed
// parameters that differ from their defaults; the old one stays when the
// effect makes no new one.
void Instance::rebuild() {
  FpuDefaults fpu;  // typed values round halves to even
  HGLOBAL fresh = d_.ops().localInit(d_.variant(), PI_PICTURE);
  if (!fresh) {
    tell("instance", d_.name + " made no instance; the settings stay as they were");
    return;
  }
  d_.ops().localDone(d_.variant(), effect_);
  effect_ = fresh;
  frames_.reset();
  const std::string fault = applySettings(settings_);
  if (fault.empty())
    bad_.erase("settings");
  else
    bad_["settings"] = fault;
  const plugin::SettingsTable settings = d_.settings();
  for (size_t line = 0; line < settings.size(); ++line) {
    if (!typed_[line]) continue;
    const int32_t value = settingOf(settings[line], *typed_[line]);
    if (value == settings[line].defaultValue) continue;
    loadLine(int32_t(line), std::to_string(value));
  }
}

// A double or bool parameter: within 0 to 1, or bad input.
void Instance::setDouble(const Param& param, double v) {
  if (!inUnitRange(v)) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    std::string message = "parameter " + param.name + " is " + text + ", not a value from 0 to 1";
    if (param.role == Role::Setting) {
      const plugin::SettingDef& def = d_.settings()[size_t(param.line)];
      if (!isBool(def))
        message +=
            " (0 to 1 stands for " + keyName(def) + " 0 to " + std::to_string(def.maximum) + ")";
    }
    bad_[param.name] = message;
    return;
  }
  const bool wasBad = bad_.erase(param.name) > 0;
  if (param.role == Role::Position) {
    position_ = v;
    return;
  }
  std::optional<double>& typed = typed_[size_t(param.line)];
  if (typed == v && !wasBad) return;
  typed = v;
  rebuild();
}

void Instance::set(const void* value, int index) {
  if (!value || index < 0 || size_t(index) >= d_.params.size()) return;
  const Param& param = d_.params[size_t(index)];
  if (param.role == Role::Settings) {
    const char* text = *static_cast<const char* const*>(value);
    const std::string s = text ? text : "";
    if (s == settings_) return;
    settings_ = s;
    rebuild();
    return;
  }
  setDouble(param, *static_cast<const double*>(value));
}

void Instance::get(void* value, int index) {
  if (!value || index < 0 || size_t(index) >= d_.params.size()) return;
  const Param& param = d_.params[size_t(index)];
  switch (param.role) {
    case Role::Setting: {
      // What the host set, else what the effect holds (its default, or the
      // settings string's value).
      const plugin::SettingDef& def = d_.settings()[size_t(param.line)];
      const std::optional<double>& typed = typed_[size_t(param.line)];
      const std::optional<int32_t> v = current(param.line);
      *static_cast<double*>(value) = typed ? *typed : v ? parameterOf(def, *v) : param.defaultValue;
      break;
    }
    case Role::Position: *static_cast<double*>(value) = position_; break;
    case Role::Settings: *static_cast<const char**>(value) = settings_.c_str(); break;
  }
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
  if (!bad_.empty()) {
    const std::string& message = bad_.begin()->second;
    return showFirstInput(a, out, "bad " + message, message);
  }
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
    std::string place;
    HGLOBAL rendered;
    if (frames_) {
      // Frame Round(position × (frames − 1)) of a run of FRAMES.
      const int32_t frames = *frames_;
      const int32_t k = int32_t(numeric::clampTo<int64_t>(
          numeric::Round(numeric::Extended(position_) * (frames - 1)), 0, frames - 1));
      place = "frame " + std::to_string(k) + " of " + std::to_string(frames);
      rendered = d_.ops().renderAt(d_.variant(), effect_, dibA_.data(), pictureB, k, frames);
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "position %g", position_);
      place = text;
      rendered = d_.ops().renderAtProgress(d_.variant(), effect_, dibA_.data(), pictureB, position_,
                                           kDefaultLength);
    }
    DibLib::DibHandle output(rendered);
    if (!output)
      return showFirstInput(a, out, "refused",
                            d_.name + " refused frames of " + size + " (" + place + ")");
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
    info->name = d.usable ? d.display.c_str() : "";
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

uint32_t settingRows(uint32_t index, const VtrSettingRow** rows) {
  if (rows) *rows = nullptr;
  try {
    const Description& d = describe(index);
    if (!rows || !d.usable || d.settings().empty()) return 0;
    // The public rows share the layout of ours (checked where the libraries
    // export them).
    *rows = reinterpret_cast<const VtrSettingRow*>(d.settings().data());
    return uint32_t(d.settings().size());
  } catch (...) {
    return 0;
  }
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
    .settingRows = &settingRows,
};

}  // namespace
}  // namespace frei0r

extern "C" __attribute__((visibility("default"))) const VtrFrei0rAdapter* VTR_FREI0R_TABLE(
    VTR_FREI0R_LIBRARY)() {
  return &frei0r::kAdapter;
}
