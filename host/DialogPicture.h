// Pictures of an effect's dialog: the form window painted as it stands
// (frame, caption and every control), message boxes drawn over it, and the
// pictures written as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "vtrsys.h"

namespace host {

// Red, green and blue bytes, top row first, 3 * width bytes a row.
struct RgbPicture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool empty() const { return width <= 0 || height <= 0; }
};

// A window picture as the system paints it: colour values (red in bits
// 0-7), top row first.
struct WindowPicture {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
  RgbPicture toRgb() const;
};

// The form window painted whole at its size, or an empty picture when the
// handle is no form window.
WindowPicture paintForm(HWND form);
// The picture with a message box over it, centred on it; where the box is
// larger than the picture, the picture grows round it (on the desktop's
// colour).
WindowPicture withMessageBox(const WindowPicture& under, const char* text, const char* caption,
                             UINT type);

// Runs the effect's dialog with `script` playing the user (the scripted
// driver's actions, as `vtrhost configure --script` takes them) over an
// instance that has loaded `settingsLines` (KEY=VALUE each), and gives the
// form as it stood after the last action that left it open: what the user
// saw before the OK, Cancel or close that ended it.  The effect must be
// initialised (piInit, as an EffectUse does) while this runs; the instance
// is made and freed here.  False with a message in `error` when a setting
// or the script is refused, an action fails, or the effect shows no dialog.
bool dialogPicture(const PluginLibrary& library, uint32_t index,
                   const std::vector<std::string>& settingsLines, const std::string& script,
                   RgbPicture& out, std::string& error);

// Writes the picture as a PNG file that appears whole or not at all;
// throws HostError naming the file.
void writeRgbPng(const std::string& path, const RgbPicture& picture);

}  // namespace host
