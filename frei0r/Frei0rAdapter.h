// What a frei0r plug-in of ours asks of its library's adapter.  The adapter
// (Adapter.cpp, linked once per plug-in library with that library's core)
// holds everything; a plug-in (Plugin.cpp) is the ten frei0r exports for one
// effect index, each forwarding here.  The table is reached through one
// function per library, vtrFrei0r_sweepkit or vtrFrei0r_dimkit, so that the
// two adapters never answer for each other in one process.
#pragma once

#include <cstdint>

extern "C" {
#include <frei0r.h>
}

#include "VtrExtensions.h"

#define VTR_FREI0R_CONCAT2(a, b) a##b
#define VTR_FREI0R_CONCAT(a, b) VTR_FREI0R_CONCAT2(a, b)
// vtrFrei0r_<library>: the table of the adapter of `library`.
#define VTR_FREI0R_TABLE(library) VTR_FREI0R_CONCAT(vtrFrei0r_, library)

extern "C" {

struct VtrFrei0rAdapter {
  // Effect indices 0 .. served - 1 have a row in the library's table.
  uint32_t served;
  // The plug-in file name (without ".so") of effect `index`,
  // "sweepkit_clock_wipe"; null for an index that renders no pictures (a
  // stub, an effect still pending, a sound-only one).
  const char* (*stem)(uint32_t index);

  // The frei0r operations of effect `index`; an instance remembers its
  // effect.
  int (*init)(uint32_t index);
  void (*deinit)(uint32_t index);
  void (*pluginInfo)(uint32_t index, f0r_plugin_info_t* info);
  void (*paramInfo)(uint32_t index, f0r_param_info_t* info, int param);
  f0r_instance_t (*construct)(uint32_t index, unsigned int width, unsigned int height);
  void (*destruct)(f0r_instance_t instance);
  void (*setParam)(f0r_instance_t instance, f0r_param_t value, int param);
  void (*getParam)(f0r_instance_t instance, f0r_param_t value, int param);
  // One frame; `b` is null for one-input effects (filters).
  void (*update)(f0r_instance_t instance, double time, const uint32_t* a, const uint32_t* b,
                 uint32_t* out);
  // The settings rows behind the setting parameters of effect `index`, in
  // parameter order (what the build's description generators read).
  uint32_t (*settingRows)(uint32_t index, const VtrSettingRow** rows);
};

}  // extern "C"
