// Both plug-in libraries, loaded once as a host loads them (dlopen, the
// exports resolved by name), and the indices each one serves.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "PluginLibrary.h"

namespace fuzz {

struct Library {
  std::unique_ptr<host::PluginLibrary> library;
  uint32_t served;  // every index that reaches an effect or a stub, and one beyond
  const host::PluginExports& api() const { return library->api(); }
};

inline Library* libraries() {
  // sweepkit serves 0 to 46 (41 to 46 stubs), dimkit 0 to 9 (6 to 9 unannounced).
  static Library both[2] = {{std::make_unique<host::PluginLibrary>("sweepkit"), 48},
                            {std::make_unique<host::PluginLibrary>("dimkit"), 11}};
  return both;
}

// A library and an index of it, from the input.
inline std::pair<const Library*, uint32_t> pickEffect(FuzzedDataProvider& in) {
  const Library& library = libraries()[in.ConsumeBool() ? 1 : 0];
  uint32_t index = in.ConsumeProbability<float>() < 0.02f
                       ? in.ConsumeIntegral<uint32_t>()
                       : in.ConsumeIntegralInRange<uint32_t>(0, library.served - 1);
  return {&library, index};
}

}  // namespace fuzz

using fuzz::Library;
