// An announced effect whose renderer is not built yet: it presents itself
// (name, icons, flags) like every effect but creates no instance, so every
// instance operation answers 0.
#pragma once

#include "WipeEffect.h"

namespace wipes {

template <bool Configurable>
struct PendingUnit {
  using Settings = plugin::NoSettings;
  static constexpr bool kConfigurable = Configurable;
  static HGLOBAL render(const Frame&, const Settings&) { return nullptr; }
};

template <bool Configurable, uint32_t Index>
constexpr plugin::EffectOps pendingOps() {
  const plugin::EffectOps full = WipeEffect<PendingUnit<Configurable>, Index>::ops();
  plugin::EffectOps presentationOnly{};
  presentationOnly.init = full.init;
  presentationOnly.done = full.done;
  presentationOnly.name = full.name;
  presentationOnly.flags = full.flags;
  presentationOnly.icon = full.icon;
  return presentationOnly;
}

template <bool Configurable, uint32_t Index>
inline constexpr plugin::EffectOps kPendingOps = pendingOps<Configurable, Index>();

template <bool Configurable, uint32_t Index>
constexpr plugin::EffectEntry pendingRow() {
  return {&kPendingOps<Configurable, Index>, 0};
}

}  // namespace wipes
