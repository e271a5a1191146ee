#include "EffectIcons.h"

#include <algorithm>

namespace host {
namespace {

// The icon as a 24-bit picture (icon pixels are rows of blue, green, red,
// top row first).
Picture iconPicture(HICON icon) {
  int32_t width = 0, height = 0;
  const uint8_t* bgr = nullptr;
  if (!vtrIconPixels(icon, &width, &height, &bgr) || width <= 0 || height <= 0) return {};
  Picture picture = Picture::blank24(width, height);
  DibLib::Dib24View view = picture.view();
  for (int32_t y = 0; y < height; ++y)
    std::copy(bgr + size_t(y) * width * 3, bgr + size_t(y + 1) * width * 3, view.row(y));
  return picture;
}

}  // namespace

// Animated effects ignore the frame number: each non-zero call moves their
// counter on by one and answers the icon there.  So icon f is asked for
// with piIcon(index, f), f = 0..8, in order, and an icon is filed under the
// place its resource id gives it next to icon 0 (position = id - id of icon
// 0), which holds whatever position the counter starts from.
std::array<Picture, kIconCount> effectIcons(const PluginLibrary& library, uint32_t index) {
  std::array<Picture, kIconCount> icons;
  UINT firstId = 0;
  for (int32_t f = 0; f < kIconCount; ++f) {
    HICON icon = library.api().piIcon(index, f);
    UINT id = vtrIconId(icon);
    if (f == 0) firstId = id;
    int position = f;
    if (f > 0 && firstId != 0 && id > firstId && id - firstId < UINT(kIconCount))
      position = int(id - firstId);
    icons[size_t(position)] = iconPicture(icon);
  }
  return icons;
}

}  // namespace host
