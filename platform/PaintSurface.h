// Drawing into a caller's picture for the system's own painting (window
// frames, captions, message boxes, text): every pixel is clipped to the
// picture and to a clip rectangle.
#pragma once

#include <algorithm>
#include <cstdint>

#include "vtrsys.h"

namespace vtrsys {

// The colours of this system's fixed scheme.
inline constexpr uint32_t kFace = 0xC0C0C0;       // button face, silver
inline constexpr uint32_t kHighlight = 0xFFFFFF;  // lit edges
inline constexpr uint32_t kShadow = 0x808080;     // shaded edges
inline constexpr uint32_t kDarkShadow = 0x404040;
inline constexpr uint32_t kText = 0x000000;
inline constexpr uint32_t kCaptionColor = 0x800000;  // navy
inline constexpr uint32_t kCaptionText = 0xFFFFFF;

class Surface {
 public:
  Surface(const VtrPicture& picture, const RECT* clip) : picture_(picture) {
    clip_ = RECT{0, 0, picture.width, picture.height};
    if (clip) {
      clip_.left = std::max(clip_.left, clip->left);
      clip_.top = std::max(clip_.top, clip->top);
      clip_.right = std::min(clip_.right, clip->right);
      clip_.bottom = std::min(clip_.bottom, clip->bottom);
    }
  }

  // The same picture with the clip narrowed to `r` as well.
  Surface clipped(const RECT& r) const {
    Surface narrowed = *this;
    narrowed.clip_.left = std::max(clip_.left, r.left);
    narrowed.clip_.top = std::max(clip_.top, r.top);
    narrowed.clip_.right = std::min(clip_.right, r.right);
    narrowed.clip_.bottom = std::min(clip_.bottom, r.bottom);
    return narrowed;
  }

  bool inside(int32_t x, int32_t y) const {
    return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom;
  }
  void put(int32_t x, int32_t y, uint32_t color) {
    if (inside(x, y)) picture_.pixels[size_t(y) * size_t(picture_.width) + size_t(x)] = color;
  }
  // Mixes `color` over the pixel with coverage a (0-255), rounding to nearest.
  void blend(int32_t x, int32_t y, uint32_t color, uint8_t a) {
    if (!inside(x, y)) return;
    uint32_t& p = picture_.pixels[size_t(y) * size_t(picture_.width) + size_t(x)];
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      uint32_t under = (p >> shift) & 0xFF, over = (color >> shift) & 0xFF;
      out |= ((under * (255u - a) + over * a + 127u) / 255u) << shift;
    }
    p = out;
  }
  void fill(const RECT& r, uint32_t color) {
    for (int32_t y = std::max(r.top, clip_.top); y < std::min(r.bottom, clip_.bottom); ++y)
      for (int32_t x = std::max(r.left, clip_.left); x < std::min(r.right, clip_.right); ++x)
        put(x, y, color);
  }
  // A one-pixel edge round the rectangle, lit along its top and left sides
  // and shaded along its bottom and right sides.
  void edge(const RECT& r, uint32_t topLeft, uint32_t bottomRight) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    for (int32_t x = r.left; x < r.right; ++x) {
      put(x, r.top, topLeft);
      put(x, r.bottom - 1, bottomRight);
    }
    for (int32_t y = r.top; y < r.bottom; ++y) {
      put(r.left, y, topLeft);
      put(r.right - 1, y, bottomRight);
    }
    put(r.right - 1, r.top, bottomRight);
    put(r.left, r.bottom - 1, bottomRight);
  }
  // A raised button: white and dark grey outside, face and grey inside.
  void raised(const RECT& r) {
    edge(r, kFace, kDarkShadow);
    edge(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kHighlight, kShadow);
  }

 private:
  VtrPicture picture_;
  RECT clip_;
};

// Text in the user-interface font (Text.cpp).
int32_t textWidth(const char* text);
int32_t textHeight();
bool drawText(Surface& surface, int32_t x, int32_t y, const char* text, uint32_t color);

}  // namespace vtrsys
