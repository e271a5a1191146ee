#include "Module.h"

#include <cfenv>

#include "FpuMode.h"
#include "Modules.h"

namespace plugin {
namespace {
const char kModuleTag = 0;
}

HMODULE thisModule() {
  static const HMODULE module = vtrModuleOf(&kModuleTag);
  return module;
}

namespace {

// Registers the library's resources with the system services when the
// library is loaded, and withdraws them when it is unloaded.  The FPU's
// default mode (extended precision, round to nearest) is what every
// renderer's arithmetic assumes.
__attribute__((constructor)) void onLoad() {
  std::fesetround(FE_TONEAREST);
  vtrsys::setExtendedPrecision();
  vtrRegisterModule(thisModule(), &kResources);
}

__attribute__((destructor)) void onUnload() { vtrUnregisterModule(thisModule()); }

}  // namespace
}  // namespace plugin
