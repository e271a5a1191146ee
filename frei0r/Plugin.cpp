// One frei0r plug-in: effect VTR_FREI0R_INDEX of the plug-in library
// VTR_FREI0R_LIBRARY.  Compiled once per effect; all the code is in the
// library's adapter, which every plug-in of the library shares.
#include "Frei0rAdapter.h"

// Each frei0r export forwards to the library adapter's table: the per-effect calls pass this
// plug-in's fixed effect index, and the instance calls pass only the instance, which remembers its
// effect. The one-input and two-input updates both reach the adapter's single update.
#define F0R_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" const VtrFrei0rAdapter* VTR_FREI0R_TABLE(VTR_FREI0R_LIBRARY)();

namespace {

constexpr uint32_t kIndex = VTR_FREI0R_INDEX;

// The table function is called again on every forwarded call; nothing is cached here.
const VtrFrei0rAdapter& adapter() { return *VTR_FREI0R_TABLE(VTR_FREI0R_LIBRARY)(); }

}  // namespace

F0R_EXPORT int f0r_init() { return adapter().init(kIndex); }
F0R_EXPORT void f0r_deinit() { adapter().deinit(kIndex); }
F0R_EXPORT void f0r_get_plugin_info(f0r_plugin_info_t* info) { adapter().pluginInfo(kIndex, info); }
F0R_EXPORT void f0r_get_param_info(f0r_param_info_t* info, int param) {
  adapter().paramInfo(kIndex, info, param);
}
F0R_EXPORT f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
  return adapter().construct(kIndex, width, height);
}
F0R_EXPORT void f0r_destruct(f0r_instance_t instance) { adapter().destruct(instance); }
F0R_EXPORT void f0r_set_param_value(f0r_instance_t instance, f0r_param_t value, int param) {
  adapter().setParam(instance, value, param);
}
F0R_EXPORT void f0r_get_param_value(f0r_instance_t instance, f0r_param_t value, int param) {
  adapter().getParam(instance, value, param);
}
F0R_EXPORT void f0r_update(f0r_instance_t instance, double time, const uint32_t* in,
                           uint32_t* out) {
  // A null second input tells the adapter this is a one-input call.
  adapter().update(instance, time, in, nullptr, out);
}
F0R_EXPORT void f0r_update2(f0r_instance_t instance, double time, const uint32_t* in1,
                            const uint32_t* in2, const uint32_t*, uint32_t* out) {
  // The third input of f0r_update2 is ignored.
  adapter().update(instance, time, in1, in2, out);
}
