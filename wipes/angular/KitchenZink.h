// Kitchen Zink: picture A swirls into a drain point like water into a sink,
// uncovering picture B.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/WipeEffect.h"

namespace KitchenZink {

struct Settings {
  int32_t origin;   // the drain point, 0 to 8; any other value is the centre
  uint8_t reverse;  // the rotation sense chosen in the dialog: clockwise
};

// A new 24-bit picture: at p <= 0 the copy of A (any depth); otherwise the
// copy of B (any depth, B's size) with A's pixels swirled into the drain
// point over it.  Null when A cannot be read, or when p > 0 and A is not a
// 24-bit picture or B is smaller than A.
HGLOBAL render(const wipes::Frame& frame, const Settings& settings);

// The same picture with every pixel's swirl position computed by the full
// formula: what render() must equal, kept to check it against.
HGLOBAL renderPixelByPixel(const wipes::Frame& frame, const Settings& settings);

// What naming an instance does to its record: an origin outside 0 to 8,
// which renders as the centre, becomes 0.  Stored settings rely on it.
void resetOriginForName(Settings& settings);

// The drain points as the dialog lists them (item i is origin i); the
// last is spelt as this dialog has always spelt it.
inline constexpr plugin::SettingChoice kDrainPoints[] = {
    {0, "Image Center"}, {1, "Top left"},      {2, "Top center"},
    {3, "Top right"},    {4, "Right center"},  {5, "Bottom right"},
    {6, "Bottom center"}, {7, "Bottom Left"}, {8, "Left center"}};

struct Unit {
  using Settings = KitchenZink::Settings;
  static constexpr plugin::SettingDef kSettings[] = {
      plugin::withChoices(
          {"ORIGIN=", offsetof(Settings, origin), plugin::SettingKind::Integer, 0, 0, 8,
           "drain point: 0 centre, 1 top left, 2 top centre, 3 top right, 4 right centre, "
           "5 bottom right, 6 bottom centre, 7 bottom left, 8 left centre"},
          kDrainPoints),
      {"REVERSE=", offsetof(Settings, reverse), plugin::SettingKind::Flag, 0, 0, 1,
       "1: named clockwise; otherwise counterclockwise (the swirl is the same)"},
  };
  static const ui::DeclaredDialog<Settings> kDialog;  // KitchenZinkf.cpp

  static HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
    return KitchenZink::render(frame, settings);
  }
  // "Kitchen Zink counterclockwise (Center)", for an origin 0 to 8.
  static void decorate(plugin::PresentationState& state, const Settings& settings);
};

// The common operations, except that the instance name first resets the
// record's origin (the common name only reads the record).
template <uint32_t Index>
struct Effect {
  using Common = wipes::WipeEffect<Unit, Index>;

  static const char* localName(int32_t variant, HGLOBAL instance) {
    if (instance) {
      typename Common::Lock record(instance);
      if (record) resetOriginForName(record->settings);
    }
    return Common::localName(variant, instance);
  }
  static constexpr plugin::EffectOps ops() {
    plugin::EffectOps ops = Common::ops();
    ops.localName = &localName;
    return ops;
  }
};

template <uint32_t Index>
inline constexpr plugin::EffectOps kOps = Effect<Index>::ops();

// The registry row of Kitchen Zink serving `Index`.
template <uint32_t Index>
constexpr plugin::EffectEntry row() {
  return {&kOps<Index>, 0};
}

}  // namespace KitchenZink

namespace KitchenZinkf {
// The form while the dialog is shown; null otherwise.
extern ui::TForm* KitchenZinkDlg;
}  // namespace KitchenZinkf
