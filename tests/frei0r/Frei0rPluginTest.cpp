// The frei0r plug-ins loaded as a host loads them, each checked against its
// effect: the info against the effect's name, flags and settings rows, the
// frames (in any order of positions) against a run driven through the
// library's exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Frei0rHost.h"
#include "PictureRun.h"
#include "Pictures.h"
#include "PluginLibrary.h"

namespace {

using frei0rtest::Plugin;

// Rows need padding (42 × 3 = 126 bytes) and the last pixels of a row do
// not fill a group of four.
constexpr int32_t kWidth = 42;
constexpr int32_t kHeight = 26;
constexpr int32_t kLength = 7;

// RGBA8888 pixels as little-endian words: red in bits 0-7, which is also
// where a colour value keeps it.
using Frame = std::vector<uint32_t>;

// Colours that differ between A and B and across the picture; alpha varies
// so that a kept or dropped alpha shows.
Frame rgbaPicture(uint32_t seed) {
  Frame frame(size_t(kWidth) * kHeight);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t r = (x * 37 + y * 11 + seed * 101) & 255, g = (x * 5 + y * 23 + seed) & 255,
                     b = (x * y + seed * 57) & 255, a = (x * 13 + y * 7 + seed) & 255;
      frame[size_t(y) * kWidth + x] = r | g << 8 | b << 16 | a << 24;
    }
  return frame;
}

std::vector<unsigned char> dibOf(const Frame& frame) {
  return testsupport::makeDib24(kWidth, kHeight, [&](int32_t x, int32_t y) {
    return frame[size_t(y) * kWidth + x] & 0xFFFFFF;
  });
}

Frame opaqueFrameOf(HGLOBAL dib) {
  Frame frame(size_t(kWidth) * kHeight);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      frame[size_t(y) * kWidth + x] = testsupport::pixelOf(dib, x, y) | 0xFF000000u;
  return frame;
}

// The first place two frames differ, for a readable failure.
std::string firstDifference(const Frame& got, const Frame& expected) {
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != expected[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "(%zu, %zu): got %08x, expected %08x", i % kWidth,
                    i / kWidth, got[i], expected[i]);
      return text;
    }
  return "none";
}

struct Effect {
  uint32_t index;
  std::string name;
  uint32_t flags;
  std::vector<VtrSettingRow> rows;
};

// The library's picture effects: announced or served beyond piCount, with a
// name, the picture capability, and a picture instance.
std::vector<Effect> pictureEffects(const host::PluginLibrary& library) {
  std::vector<Effect> effects;
  const uint32_t count = library.api().piCount();
  for (uint32_t index = 0;; ++index) {
    host::EffectUse use(library, index);
    const std::string name = host::effectName(library, index);
    if (name.empty()) {
      if (index >= count) break;
      continue;
    }
    const uint32_t flags = library.api().piFlags(index);
    HGLOBAL instance = library.api().piLocalInit(index, PI_PICTURE);
    if (!(flags & PI_CAP_PICTURE) || !instance) continue;
    library.api().piLocalDone(index, instance);
    const std::span<const VtrSettingRow> rows = library.settingRows(index);
    effects.push_back({index, name, flags, {rows.begin(), rows.end()}});
  }
  return effects;
}

std::string keyOf(const VtrSettingRow& row) {
  std::string key = row.key;
  key.pop_back();  // the "="
  return key;
}
std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
bool isBoolRow(const VtrSettingRow& row) {
  return row.kind != VTR_SETTING_INTEGER && row.minimum == 0 && row.maximum == 1;
}
// A value of the row's range other than its default.
int32_t changedValue(const VtrSettingRow& row) {
  return row.maximum != row.defaultValue ? row.maximum : row.minimum;
}
// The parameter value, 0 to 1, that stands for setting value v.
double parameterOf(const VtrSettingRow& row, int32_t v) {
  return isBoolRow(row) ? double(v) : double(v) / double(row.maximum);
}

// ---- the libraries and their plug-ins, loaded once ------------------------------------

struct Library {
  std::string name;
  std::unique_ptr<host::PluginLibrary> exports;
  std::vector<Effect> effects;
  std::vector<std::unique_ptr<Plugin>> plugins;

  // The plug-in's explanation starts with the effect's own name.
  const Plugin* pluginNamed(const std::string& effectName) const {
    for (const auto& plugin : plugins)
      if (plugin->initialised() &&
          std::string(plugin->info().explanation).starts_with(effectName + ":"))
        return plugin.get();
    return nullptr;
  }
};

class Frei0rPlugins : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"sweepkit", "dimkit"}) {
      auto library = std::make_unique<Library>();
      library->name = name;
      library->exports = std::make_unique<host::PluginLibrary>(name);
      library->effects = pictureEffects(*library->exports);
      for (const auto& file : frei0rtest::pluginFiles(name))
        library->plugins.push_back(std::make_unique<Plugin>(file));
      libraries().push_back(std::move(library));
    }
  }
  static void TearDownTestSuite() { libraries().clear(); }
  static std::vector<std::unique_ptr<Library>>& libraries() {
    static std::vector<std::unique_ptr<Library>> loaded;
    return loaded;
  }
  static const Library& library(const std::string& name) {
    for (const auto& l : libraries())
      if (l->name == name) return *l;
    throw std::runtime_error("no library " + name);
  }

  // Every picture effect with its plug-in.
  template <class Check>
  static void forEachPlugin(Check check) {
    for (const auto& library : libraries())
      for (const Effect& effect : library->effects) {
        SCOPED_TRACE(library->name + " effect " + std::to_string(effect.index) + " " + effect.name);
        const Plugin* plugin = library->pluginNamed(effect.name);
        ASSERT_NE(plugin, nullptr);
        check(*library, effect, *plugin);
      }
  }
};

// ---- info --------------------------------------------------------------------------

TEST_F(Frei0rPlugins, EveryPictureEffectHasOnePluginNamedAfterIt) {
  // Every announced wipe; the six fades announced and the four served
  // beyond them.
  EXPECT_EQ(library("sweepkit").effects.size(), 41u);
  EXPECT_EQ(library("dimkit").effects.size(), 10u);
  for (const auto& library : libraries()) {
    SCOPED_TRACE(library->name);
    EXPECT_EQ(library->plugins.size(), library->effects.size());
    for (const auto& plugin : library->plugins)
      EXPECT_TRUE(plugin->initialised()) << plugin->stem();
  }
  forEachPlugin([](const Library&, const Effect&, const Plugin&) {});

  struct Named {
    const char* library;
    const char* stem;
    const char* name;
    const char* display;  // what hosts show and name elements after
  };
  for (const Named& n :
       {Named{"sweepkit", "sweepkit_clock_wipe", "Clock Wipe", "Clock Wipe"},
        Named{"sweepkit", "sweepkit_push_plus", "Push+", "Push Plus"},
        Named{"sweepkit", "sweepkit_curtain_slide_plus", "Curtain Slide+", "Curtain Slide Plus"},
        Named{"sweepkit", "sweepkit_slide_out", "Slide out", "Slide out"},
        Named{"dimkit", "dimkit_linear_fade_out_fade_in", "Linear fade out/fade in",
              "Linear fade out fade in"},
        Named{"sweepkit", "sweepkit_tilt_slide", "Tilt-slide", "Tilt-slide"},
        Named{"dimkit", "dimkit_log_fade_in", "Log. fade in", "Log fade in"},
        Named{"dimkit", "dimkit_crop_static_zoom", "Crop (Static zoom)", "Crop Static zoom"}}) {
    const Plugin* plugin = library(n.library).pluginNamed(n.name);
    ASSERT_NE(plugin, nullptr) << n.name;
    EXPECT_EQ(plugin->stem(), n.stem);
    EXPECT_STREQ(plugin->info().name, n.display);
  }
  // Names a GStreamer element can carry: letters, digits, "-" and single
  // spaces; no two alike.
  std::set<std::string> names;
  const std::regex plain("[A-Za-z0-9-]+( [A-Za-z0-9-]+)*");
  for (const auto& library : libraries())
    for (const auto& plugin : library->plugins) {
      const std::string name = plugin->info().name;
      EXPECT_TRUE(std::regex_match(name, plain)) << name;
      EXPECT_TRUE(names.insert(name).second) << name;
    }
}

TEST_F(Frei0rPlugins, InfoDeclaresTheEffectAndItsSettings) {
  forEachPlugin([](const Library& library, const Effect& effect, const Plugin& plugin) {
    const f0r_plugin_info_t& info = plugin.info();
    const bool twoInputs = effect.flags & PI_CAP_TWO_INPUTS;
    EXPECT_EQ(info.plugin_type, twoInputs ? F0R_PLUGIN_TYPE_MIXER2 : F0R_PLUGIN_TYPE_FILTER);
    EXPECT_EQ(info.color_model, F0R_COLOR_MODEL_RGBA8888);
    EXPECT_EQ(info.frei0r_version, FREI0R_MAJOR_VERSION);
    EXPECT_EQ(info.author, library.name);
    EXPECT_NE(std::string(info.explanation).find(effect.name), std::string::npos);
    ASSERT_EQ(info.num_params, int(effect.rows.size()) + 2);

    f0r_instance_t instance = plugin.construct(kWidth, kHeight);
    ASSERT_NE(instance, nullptr);
    for (size_t line = 0; line < effect.rows.size(); ++line) {
      const VtrSettingRow& row = effect.rows[line];
      const f0r_param_info_t param = plugin.param(int(line));
      EXPECT_EQ(param.name, lower(keyOf(row)));
      EXPECT_EQ(param.type, isBoolRow(row) ? F0R_PARAM_BOOL : F0R_PARAM_DOUBLE) << param.name;
      EXPECT_NE(std::string(param.explanation).find(row.help), std::string::npos);
      EXPECT_NE(std::string(info.explanation).find(keyOf(row)), std::string::npos);
      // Every range starts at 0 or above, and the default lies in 0 to 1
      // standing for the row's default; the explanation names the real range.
      EXPECT_GE(row.minimum, 0) << param.name;
      const double x = plugin.get(instance, param.name);
      EXPECT_EQ(x, parameterOf(row, row.defaultValue)) << param.name;
      EXPECT_TRUE(x >= 0 && x <= 1) << param.name;
      if (!isBoolRow(row)) {
        EXPECT_NE(std::string(param.explanation).find(std::to_string(row.maximum)),
                  std::string::npos)
            << param.explanation;
      }
      // Named values are listed with the parameter value of each.
      for (uint32_t c = 0; c < row.choiceCount; ++c)
        EXPECT_NE(std::string(param.explanation)
                      .find(std::to_string(row.choices[c].value) + " " + row.choices[c].label),
                  std::string::npos)
            << param.explanation;
    }
    const int n = int(effect.rows.size());
    EXPECT_STREQ(plugin.param(n).name, "position");
    EXPECT_EQ(plugin.param(n).type, F0R_PARAM_DOUBLE);
    EXPECT_STREQ(plugin.param(n + 1).name, "settings");
    EXPECT_EQ(plugin.param(n + 1).type, F0R_PARAM_STRING);
    EXPECT_EQ(plugin.get(instance, "position"), 0.0);
    EXPECT_EQ(plugin.getText(instance, "settings"), "");
    plugin.destruct(instance);
  });
}

// ---- frames --------------------------------------------------------------------------

// The frames of a run through the exports, as vtrhost render drives it; a
// frame the effect refuses is the plug-in's fallback, picture A as given.
std::vector<Frame> exportedFrames(const Library& library, const Effect& effect,
                                  const std::vector<std::string>& settings, const Frame& a,
                                  const Frame& b) {
  const bool twoInputs = effect.flags & PI_CAP_TWO_INPUTS;
  const std::vector<unsigned char> dibA = dibOf(a), dibB = dibOf(twoInputs ? b : a);
  host::EffectUse use(*library.exports, effect.index);
  host::Instance instance(*library.exports, effect.index, PI_PICTURE);
  for (const std::string& line : settings) instance.set(line);
  host::PictureRun run(instance, kLength, dibA.data(), dibB.data());
  std::vector<Frame> frames;
  for (int32_t k = 0; k < kLength; ++k) {
    DibLib::DibHandle output = run.next();
    frames.push_back(output ? opaqueFrameOf(output.get()) : a);
  }
  return frames;
}

enum class Via { Defaults, TypedParameters, SettingsString };

TEST_F(Frei0rPlugins, FramesEqualTheExportsRunAtEveryPositionInAnyOrder) {
  const Frame a = rgbaPicture(1), b = rgbaPicture(2);
  // Seeks forward, backward, repeated, and the ends.
  const int32_t order[] = {3, 0, 6, 1, 5, 5, 2, 4, 0, 3};
  forEachPlugin([&](const Library& library, const Effect& effect, const Plugin& plugin) {
    for (Via via : {Via::Defaults, Via::TypedParameters, Via::SettingsString}) {
      if (via != Via::Defaults && effect.rows.empty()) continue;
      SCOPED_TRACE(via == Via::Defaults          ? "defaults"
                   : via == Via::TypedParameters ? "typed parameters"
                                                 : "settings string");
      // Typed parameters change every setting; the string changes the first
      // only (all crop margins at their largest leave no picture).
      std::vector<std::string> lines;
      if (via != Via::Defaults)
        for (const VtrSettingRow& row : effect.rows) {
          lines.push_back(keyOf(row) + "=" + std::to_string(changedValue(row)));
          if (via == Via::SettingsString) break;
        }
      const std::vector<Frame> expected = exportedFrames(library, effect, lines, a, b);

      f0r_instance_t instance = plugin.construct(kWidth, kHeight);
      ASSERT_NE(instance, nullptr);
      if (via == Via::TypedParameters)
        for (const VtrSettingRow& row : effect.rows)
          plugin.set(instance, lower(keyOf(row)), parameterOf(row, changedValue(row)));
      std::string text;
      if (via == Via::SettingsString)
        for (const std::string& line : lines) text += line + "\n";
      plugin.setText(instance, "settings", text + "FRAMES=" + std::to_string(kLength));
      Frame out(a.size());
      for (int32_t k : order) {
        plugin.set(instance, "position", double(k) / (kLength - 1));
        plugin.render(instance, a.data(), b.data(), out.data());
        EXPECT_TRUE(out == expected[size_t(k)])
            << "frame " << k << ", first difference " << firstDifference(out, expected[size_t(k)]);
      }
      plugin.destruct(instance);
    }
  });
}

TEST_F(Frei0rPlugins, PositionsBetweenFramesShowTheNearestFrame) {
  const Library& sweepkit = library("sweepkit");
  const Effect& clock = *std::find_if(sweepkit.effects.begin(), sweepkit.effects.end(),
                                      [](const Effect& e) { return e.name == "Clock Wipe"; });
  const Plugin& plugin = *sweepkit.pluginNamed("Clock Wipe");
  const Frame a = rgbaPicture(3), b = rgbaPicture(4);
  const std::vector<Frame> expected = exportedFrames(sweepkit, clock, {}, a, b);
  f0r_instance_t instance = plugin.construct(kWidth, kHeight);
  plugin.setText(instance, "settings", "frames = " + std::to_string(kLength));
  struct Case {
    double position;
    int32_t frame;
  };
  // Frame k lies at k / 6.
  for (Case c : {Case{0.24, 1}, Case{0.26, 2}, Case{0.999, 6}, Case{0.0, 0}, Case{1.0, 6}}) {
    Frame out(a.size());
    plugin.set(instance, "position", c.position);
    plugin.render(instance, a.data(), b.data(), out.data());
    EXPECT_TRUE(out == expected[size_t(c.frame)]) << "position " << c.position;
  }
  plugin.destruct(instance);
}

// Without FRAMES the position is the effect's own progress: frame k of a
// run of 25 frames (the default length, which effects reading their counter
// or length see) lies at k / 24 in a wipe and at k / 25 in a fade, whose
// progress is counter / length; position 1 ends every transition.
TEST_F(Frei0rPlugins, PositionIsTheEffectsProgress) {
  constexpr int32_t kRun = 25;
  const Frame a = rgbaPicture(7), b = rgbaPicture(8);
  forEachPlugin([&](const Library& library, const Effect& effect, const Plugin& plugin) {
    const bool fade = library.name == "dimkit";
    const std::vector<std::string> none;
    std::vector<Frame> run;
    {
      const bool twoInputs = effect.flags & PI_CAP_TWO_INPUTS;
      const std::vector<unsigned char> dibA = dibOf(a), dibB = dibOf(twoInputs ? b : a);
      host::EffectUse use(*library.exports, effect.index);
      host::Instance instance(*library.exports, effect.index, PI_PICTURE);
      host::PictureRun frames(instance, kRun, dibA.data(), dibB.data());
      for (int32_t k = 0; k < kRun; ++k) {
        DibLib::DibHandle output = frames.next();
        run.push_back(output ? opaqueFrameOf(output.get()) : a);
      }
    }
    f0r_instance_t instance = plugin.construct(kWidth, kHeight);
    Frame out(a.size());
    for (int32_t k : {0, 7, 13, 24}) {
      plugin.set(instance, "position", double(k) / (fade ? kRun : kRun - 1));
      plugin.render(instance, a.data(), b.data(), out.data());
      EXPECT_TRUE(out == run[size_t(k)])
          << "frame " << k << ": " << firstDifference(out, run[size_t(k)]);
    }
    if (effect.name == "Linear cross fade" || effect.name == "Direct cross fade") {
      plugin.set(instance, "position", 1.0);
      plugin.render(instance, a.data(), b.data(), out.data());
      Frame opaqueB = b;
      for (uint32_t& pixel : opaqueB) pixel |= 0xFF000000u;
      EXPECT_TRUE(out == opaqueB) << firstDifference(out, opaqueB);
    }
    plugin.destruct(instance);
  });
}

// ---- settings ---------------------------------------------------------------------------

// The settings string configures the effect alone, also when the host then
// sets every typed parameter to its default (GStreamer does); a typed
// parameter set to another value overrides its key, in either order.
TEST_F(Frei0rPlugins, SettingsStringAndTypedParameters) {
  const Library& sweepkit = library("sweepkit");
  const Effect& clock = *std::find_if(sweepkit.effects.begin(), sweepkit.effects.end(),
                                      [](const Effect& e) { return e.name == "Clock Wipe"; });
  const Plugin& plugin = *sweepkit.pluginNamed("Clock Wipe");
  const Frame a = rgbaPicture(5), b = rgbaPicture(6);
  const std::vector<Frame> fiveReversed =
      exportedFrames(sweepkit, clock, {"NEEDLES=5", "REVERSE=1"}, a, b);
  const std::vector<Frame> sevenReversed =
      exportedFrames(sweepkit, clock, {"NEEDLES=7", "REVERSE=1"}, a, b);
  const std::string frames = "FRAMES=" + std::to_string(kLength);

  struct Case {
    const char* what;
    bool typedFirst;
    double needles;  // typed; NAN: not set
    const char* settings;
    const std::vector<Frame>* expected;
  };
  const Case cases[] = {
      {"lines, comments, any case and blanks", false, NAN,
       "# a comment\n\n  needles = 5\nReverse=1\r\n", &fiveReversed},
      {"lines separated by ;", false, NAN, "NEEDLES=5;REVERSE=1", &fiveReversed},
      {"typed defaults leave the string alone", true, 3.0 / 10, "NEEDLES=5\nREVERSE=1",
       &fiveReversed},
      {"typed defaults set after the string", false, 3.0 / 10, "NEEDLES=5\nREVERSE=1",
       &fiveReversed},
      {"a typed value overrides", true, 0.7, "NEEDLES=5\nREVERSE=1", &sevenReversed},
      {"a typed value set after the string overrides", false, 0.66, "NEEDLES=5;REVERSE=1",
       &sevenReversed},
      {"a typed value alone", false, 0.5, "REVERSE=1", &fiveReversed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f0r_instance_t instance = plugin.construct(kWidth, kHeight);
    auto typed = [&] {
      if (std::isnan(c.needles)) return;
      plugin.set(instance, "needles", c.needles);
      plugin.set(instance, "reverse", 0.0);  // the default: no override
    };
    if (c.typedFirst) typed();
    plugin.setText(instance, "settings", std::string(c.settings) + ";" + frames);
    if (!c.typedFirst) typed();
    EXPECT_EQ(plugin.get(instance, "reverse"), std::isnan(c.needles) ? 1.0 : 0.0);
    Frame out(a.size());
    for (int32_t k : {4, 2}) {
      plugin.set(instance, "position", double(k) / (kLength - 1));
      plugin.render(instance, a.data(), b.data(), out.data());
      EXPECT_TRUE(out == (*c.expected)[size_t(k)]) << "frame " << k;
    }
    plugin.destruct(instance);
  }
}

// x stands for the whole number nearest to x × the maximum, at least the
// minimum: Windshield Wipe's origins run from 101 to 108.
TEST_F(Frei0rPlugins, ParameterValuesScaleByTheMaximum) {
  const Library& sweepkit = library("sweepkit");
  const Effect& windshield =
      *std::find_if(sweepkit.effects.begin(), sweepkit.effects.end(),
                    [](const Effect& e) { return e.name == "Windshield Wipe"; });
  const Plugin& plugin = *sweepkit.pluginNamed("Windshield Wipe");
  const Frame a = rgbaPicture(9), b = rgbaPicture(10);
  struct Case {
    double origin;
    const char* line;
  };
  for (Case c : {Case{103.0 / 108, "ORIGIN=103"}, Case{103.4 / 108, "ORIGIN=103"},
                 Case{103.6 / 108, "ORIGIN=104"}, Case{1.0, "ORIGIN=108"}, Case{0.0, "ORIGIN=101"},
                 Case{0.5, "ORIGIN=101"}}) {
    SCOPED_TRACE(c.origin);
    const std::vector<Frame> expected = exportedFrames(sweepkit, windshield, {c.line}, a, b);
    f0r_instance_t instance = plugin.construct(kWidth, kHeight);
    plugin.setText(instance, "settings", "FRAMES=" + std::to_string(kLength));
    plugin.set(instance, "origin", c.origin);
    plugin.set(instance, "position", 3.0 / (kLength - 1));
    Frame out(a.size());
    plugin.render(instance, a.data(), b.data(), out.data());
    EXPECT_TRUE(out == expected[3]);
    plugin.destruct(instance);
  }
}

// ---- failures -------------------------------------------------------------------------------

TEST_F(Frei0rPlugins, RefusedFramesShowTheFirstInputWithOneMessage) {
  struct Case {
    const char* what;
    const char* effect;
    const char* settings;
    unsigned width;
    bool secondInput;
  };
  // Bands Wipe has no motion for 45 degrees; no effect addresses 70000
  // pixels a side; a transition needs its second input.
  for (const Case c : {Case{"a setting the effect refuses", "Bands Wipe", "DEGREE=45", 8, true},
                       Case{"a size beyond the effects", "Clock Wipe", "", 70000, true},
                       Case{"no second input", "Clock Wipe", "", 8, false}}) {
    SCOPED_TRACE(c.what);
    const Plugin& plugin = *library("sweepkit").pluginNamed(c.effect);
    const unsigned height = 2;
    f0r_instance_t instance = plugin.construct(c.width, height);
    ASSERT_NE(instance, nullptr);
    plugin.setText(instance, "settings", c.settings);
    plugin.set(instance, "position", 0.5);
    Frame a(size_t(c.width) * height), b(a.size(), 0x80FF00FFu), out(a.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) a[i] = uint32_t(i * 2654435761u);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 2; ++frame) {
      plugin.update2(instance, a.data(), c.secondInput ? b.data() : nullptr, out.data());
      EXPECT_TRUE(out == a);
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("frei0r." + plugin.stem()), std::string::npos) << told;
    plugin.destruct(instance);
  }
}

// Bad input shows the first input with one message naming the parameter,
// until it is put right.
TEST_F(Frei0rPlugins, BadInputShowsTheFirstInputAndNamesTheParameter) {
  const Plugin& plugin = *library("sweepkit").pluginNamed("Clock Wipe");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* parameter;
    double value;          // for a double parameter
    const char* settings;  // for the settings string
  };
  const Case cases[] = {
      {"position", 1.5, nullptr},  {"position", -0.25, nullptr},    {"position", NAN, nullptr},
      {"needles", 5, nullptr},     {"needles", inf, nullptr},       {"reverse", -1, nullptr},
      {"settings", 0, "COLOUR=3"}, {"settings", 0, "NEEDLES=many"}, {"settings", 0, "NEEDLES"},
      {"settings", 0, "FRAMES=0"},
  };
  const Frame a = rgbaPicture(11), b = rgbaPicture(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " " + (c.settings ? c.settings : ""));
    f0r_instance_t instance = plugin.construct(kWidth, kHeight);
    plugin.set(instance, "position", 0.5);
    Frame good(a.size()), out(a.size(), 0);
    plugin.render(instance, a.data(), b.data(), good.data());
    testing::internal::CaptureStderr();
    if (c.settings)
      plugin.setText(instance, "settings", c.settings);
    else
      plugin.set(instance, c.parameter, c.value);
    for (int frame = 0; frame < 2; ++frame) {
      plugin.render(instance, a.data(), b.data(), out.data());
      EXPECT_TRUE(out == a);
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(c.parameter), std::string::npos) << told;
    // Put right, the frames come back.
    if (c.settings)
      plugin.setText(instance, "settings", "");
    else
      plugin.set(instance, c.parameter, std::string(c.parameter) == "position" ? 0.5 : 0.3);
    plugin.render(instance, a.data(), b.data(), out.data());
    EXPECT_TRUE(out == good);
    plugin.destruct(instance);
  }
}

// Two instances of one plug-in rendering on two threads at once give the
// frames of one thread.
TEST_F(Frei0rPlugins, InstancesOnTwoThreadsGiveTheFramesOfOne) {
  for (const char* name : {"Clock Wipe", "Tilt-slide", "Linear cross fade"}) {
    SCOPED_TRACE(name);
    const Plugin& plugin =
        *library(std::string(name) == "Linear cross fade" ? "dimkit" : "sweepkit")
             .pluginNamed(name);
    const Frame a = rgbaPicture(13), b = rgbaPicture(14);
    constexpr int kSteps = 16;
    auto render = [&](std::vector<Frame>& frames) {
      f0r_instance_t instance = plugin.construct(kWidth, kHeight);
      for (int k = 0; k < kSteps; ++k) {
        Frame out(a.size());
        plugin.set(instance, "position", double(k) / (kSteps - 1));
        plugin.render(instance, a.data(), b.data(), out.data());
        frames.push_back(out);
      }
      plugin.destruct(instance);
    };
    std::vector<Frame> alone, first, second;
    render(alone);
    std::thread one([&] { render(first); }), two([&] { render(second); });
    one.join();
    two.join();
    EXPECT_TRUE(first == alone);
    EXPECT_TRUE(second == alone);
  }
}

}  // namespace
