// The common operations of every sweepkit effect, generated from a small
// unit description.  The registry forms the operation set with the index the
// effect serves (wipes::row<Push::Unit, 0>()); the unit never repeats it.
// A unit provides:
//
//   using Settings = ...;                          // the record's settings fields
//   static HGLOBAL render(const wipes::Frame&, const Settings&);
//     (or a wipes::Rendered, where a stored frame can still answer false;
//      a render taking Settings& may repair the record, as some effects do)
//
// and, where it has them:
//   static constexpr plugin::SettingDef kSettings[];   // its settings rows
//   static const ui::DeclaredDialog<Settings> kDialog;      // its dialog, defined in
//                                                       // the dialog unit
//   static void decorate(plugin::PresentationState&, const Settings&);
//
// Effects with a dialog are configurable (static icons); the others show
// animated icons.  Hooks for the few effects whose lines or names are odd:
//   static bool saveLine(const Settings&, int32_t line, char* buffer);
//   static bool loadLine(Settings&, int32_t line, char* text);
//   static plugin::Identity identity(plugin::Identity standard, int32_t variant);
#pragma once

#include <cstring>
#include <span>
#include <type_traits>

#include "CommonOps.h"
#include "DeclaredDialog.h"
#include "EffectOps.h"
#include "Instance.h"
#include "Presentation.h"
#include "Settings.h"
#include "WipeFrame.h"

namespace plugin {

struct Identity {
  uint32_t nameId;
  uint32_t firstIconId;
  bool animatedIcon;
  uint32_t effectFlags;
  uint32_t instanceFlags;
};

// The capability constants of the wipes.
inline constexpr uint32_t kConfigurableWipeFlags = 0x10032A01;
inline constexpr uint32_t kFixedWipeFlags = 0x10022A01;

// Identity of sweepkit index i: name 100 i + 1, icons 100 i + 1 .. 100 i + 9.
constexpr Identity sweepIdentity(uint32_t index, uint32_t effectFlags, bool animated) {
  return {100 * index + 1, 100 * index + 1, animated, effectFlags, effectFlags & ~1u};
}

struct NoSettings {
  int32_t reserved;  // always 0
};

}  // namespace plugin

namespace wipes {

// What a renderer answers when it stores a frame yet reports that it could
// not draw it (a setting it has no motion for): the frame becomes the
// output and instance ProcessData answers false.
struct Rendered {
  HGLOBAL output;
  bool drawn;
};

template <class Settings>
struct SweepRecord {
  uint32_t flags;
  int32_t length;
  Settings settings;
  plugin::RunBlock run;
};

template <class Unit, uint32_t Index>
struct WipeEffect {
  using Settings = typename Unit::Settings;
  using Record = SweepRecord<Settings>;
  using Lock = plugin::InstanceLock<Record>;
  using Common = plugin::CommonInstanceOps<Record>;

  static inline plugin::PresentationState state;

  static constexpr bool configurable() {
    if constexpr (requires { Unit::kConfigurable; })
      return Unit::kConfigurable;
    else
      return requires { Unit::kDialog; };
  }

  static constexpr plugin::Identity identity(int32_t variant) {
    constexpr plugin::Identity standard = plugin::sweepIdentity(
        Index, configurable() ? plugin::kConfigurableWipeFlags : plugin::kFixedWipeFlags,
        /*animated=*/!configurable());
    if constexpr (requires { Unit::identity(standard, variant); })
      return Unit::identity(standard, variant);
    else
      return standard;
  }

  static constexpr plugin::SettingsTable settingsTable() {
    if constexpr (requires { Unit::kSettings; })
      return plugin::SettingsTable(Unit::kSettings);
    else
      return {};
  }

  static Boolean init(int32_t variant) {
    plugin::loadIcons(state, identity(variant).firstIconId);
    return 1;
  }
  static Boolean done(int32_t) {
    plugin::destroyIcons(state);
    return 1;
  }
  static const char* name(int32_t variant) {
    return plugin::loadName(state, identity(variant).nameId);
  }
  static uint32_t flags(int32_t variant) { return identity(variant).effectFlags; }
  static HICON icon(int32_t variant, int32_t frame) {
    return plugin::effectIcon(state, frame, identity(variant).animatedIcon);
  }

  static HGLOBAL localInit(int32_t variant, uint32_t hostFlags) {
    HGLOBAL handle = plugin::allocInstance<Record>(hostFlags | identity(variant).instanceFlags);
    Lock record(handle);
    if (record) plugin::applyDefaults(settingsTable(), &record->settings);
    return handle;
  }
  static LongBool dlg(int32_t variant, HGLOBAL instance, HWND host) {
    if constexpr (requires { Unit::kDialog; }) {
      Lock record(instance);
      if (!record) return PI_FALSE;
      return ui::runDialog(Unit::kDialog, settingsTable(), variant, record->settings, host)
                 ? PI_TRUE
                 : PI_FALSE;
    } else {
      return PI_FALSE;
    }
  }

  // What the renderer receives for frame `counter` of a run of `length`.
  static wipes::Frame frameAt(const void* a, const void* b, int32_t counter, int32_t length,
                              int32_t variant) {
    wipes::Frame frame;
    frame.a = a;
    frame.b = b;
    frame.counter = counter;
    frame.length = length;
    frame.p = plugin::sweepProgress(counter, length);
    frame.variant = variant;
    return frame;
  }

  // One frame: progress from the counter, the counter advanced, the new
  // picture stored as the output (null when the renderer refused its inputs).
  static LongBool processData(int32_t variant, HGLOBAL instance) {
    Lock record(instance);
    if (!record) return PI_FALSE;
    const wipes::Frame frame = frameAt(record->run.inputA, record->run.inputB, record->run.counter,
                                       record->length, variant);
    record->run.counter = numeric::advanceCounter(record->run.counter);
    record->run.output = nullptr;
    if constexpr (std::is_same_v<decltype(Unit::render(frame, record->settings)), Rendered>) {
      Rendered rendered = Unit::render(frame, record->settings);
      record->run.output = rendered.output;
      return rendered.output && rendered.drawn ? PI_TRUE : PI_FALSE;
    } else {
      record->run.output = Unit::render(frame, record->settings);
      return record->run.output ? PI_TRUE : PI_FALSE;
    }
  }

  // Frame `counter` of a run of `length` with the record's settings, the
  // run block untouched; a frame the renderer stored but could not draw is
  // released and answers null, as ProcessData answers false for it.
  static HGLOBAL renderAt(int32_t variant, HGLOBAL instance, const void* a, const void* b,
                          int32_t counter, int32_t length) {
    Lock record(instance);
    if (!record) return nullptr;
    const wipes::Frame frame = frameAt(a, b, counter, length, variant);
    if constexpr (std::is_same_v<decltype(Unit::render(frame, record->settings)), Rendered>) {
      Rendered rendered = Unit::render(frame, record->settings);
      DibLib::DibHandle output(rendered.output);
      return rendered.drawn ? output.release() : nullptr;
    } else {
      return Unit::render(frame, record->settings);
    }
  }

  // The picture at progress p, with the counter of the frame of a run of
  // `length` nearest to it for the effects that read the counter.
  static HGLOBAL renderAtProgress(int32_t variant, HGLOBAL instance, const void* a, const void* b,
                                  double p, int32_t length) {
    Lock record(instance);
    if (!record || !(p >= 0.0 && p <= 1.0) || length < 1) return nullptr;
    const int32_t counter = int32_t(numeric::Round(numeric::Extended(p) * (length - 1)));
    wipes::Frame frame = frameAt(a, b, counter, length, variant);
    frame.p = p;
    if constexpr (std::is_same_v<decltype(Unit::render(frame, record->settings)), Rendered>) {
      Rendered rendered = Unit::render(frame, record->settings);
      DibLib::DibHandle output(rendered.output);
      return rendered.drawn ? output.release() : nullptr;
    } else {
      return Unit::render(frame, record->settings);
    }
  }

  static LongBool saveData(int32_t, HGLOBAL instance, int32_t line, char* buffer) {
    Lock record(instance);
    if (!record || !buffer) return PI_FALSE;
    bool written;
    if constexpr (requires(const Settings& s) { Unit::saveLine(s, line, buffer); })
      written = Unit::saveLine(record->settings, line, buffer);
    else
      written = plugin::saveSettingLine(settingsTable(), &record->settings, line, buffer);
    return written ? PI_TRUE : PI_FALSE;
  }

  static LongBool loadData(int32_t, HGLOBAL instance, int32_t line, char* text) {
    Lock record(instance);
    if (!record || !text) return PI_FALSE;
    bool taken;
    if constexpr (requires(Settings & s) { Unit::loadLine(s, line, text); })
      taken = Unit::loadLine(record->settings, line, text);
    else
      taken = plugin::loadSettingLine(settingsTable(), &record->settings, line, text);
    return taken ? PI_TRUE : PI_FALSE;
  }

  // The name, decorated with the settings where the unit decorates it.
  static const char* localName(int32_t variant, HGLOBAL instance) {
    plugin::loadName(state, identity(variant).nameId);
    if constexpr (requires(const Settings& s) { Unit::decorate(state, s); }) {
      if (instance) {
        Lock record(instance);
        if (record) Unit::decorate(state, record->settings);
      }
    }
    return state.name;
  }

  static void checkDialog() {
    if constexpr (requires { Unit::kDialog; }) ui::checkDialog(Unit::kDialog, settingsTable());
  }

  static constexpr plugin::EffectOps ops() {
    return plugin::EffectOps{.init = &init,
                             .done = &done,
                             .name = &name,
                             .flags = &flags,
                             .icon = &icon,
                             .localInit = &localInit,
                             .localDone = &Common::done,
                             .setFormat = nullptr,
                             .length = &Common::length,
                             .dlg = &dlg,
                             .localFlags = &Common::flags,
                             .setData = &Common::setPicturePair,
                             .processDataStart = &Common::restart,
                             .processData = &processData,
                             .processDataEnd = &Common::restart,
                             .getData = &Common::getData,
                             .saveData = &saveData,
                             .loadData = &loadData,
                             .localName = &localName,
                             .renderAt = &renderAt,
                             .renderAtProgress = &renderAtProgress,
                             .settings = settingsTable(),
                             .checkDialog = requires {Unit::kDialog;
  }
  ? &checkDialog : nullptr,
};
}  // namespace wipes
}
;

// The operation set of a wipe unit serving an index.
template <class Unit, uint32_t Index>
inline constexpr plugin::EffectOps kWipeOps = WipeEffect<Unit, Index>::ops();

// The registry row of a wipe unit serving `Index`; `variant` is what every
// call passes along (Slide's direction flag).
template <class Unit, uint32_t Index>
constexpr plugin::EffectEntry row(int32_t variant = 0) {
  return {&kWipeOps<Unit, Index>, variant};
}

}  // namespace wipes
