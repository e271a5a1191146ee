/*
 * Converts colour names and colour values, intersects rectangles, and draws on in-memory bitmaps
 * of 24-bit colour values. A TBitmap owns its pixel vector and a TCanvas bound to it. Every canvas
 * pixel write other than text goes through SetPixel and visible(), which add the origin and test
 * the bitmap bounds and any clip. Colours reach the pixels through ColorToRGB, which resolves
 * system colours from a fixed table. Text is drawn and measured by the vtr functions. BMP images
 * are parsed here and replace a bitmap's pixels only when the whole image reads.
 */
#include "Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ui {
namespace {

// The system colours of this system's fixed scheme, by index.
uint32_t systemColor(uint32_t index) {
  // Indexes without a case, such as 0 or 23, give black.
  switch (index) {
    case 2: return 0x800000;   // active caption: navy
    case 5: return 0xFFFFFF;   // window
    case 8: return 0x000000;   // window text
    case 9: return 0xFFFFFF;   // caption text
    case 13: return 0x800000;  // highlight: navy
    case 14: return 0xFFFFFF;  // highlighted text
    case 15: return 0xC0C0C0;  // button face: silver
    case 16: return 0x808080;  // button shadow: grey
    case 17: return 0x808080;  // grey text
    case 18: return 0x000000;  // button text
    case 20: return 0xFFFFFF;  // button highlight
    case 21: return 0x404040;  // dark shadow: dark grey
    case 22: return 0xC0C0C0;  // light edge
    default: return 0x000000;
  }
}

uint32_t le32(const unsigned char* p) {
  // The top byte is widened to uint32_t first, because shifting a byte of 128 or more left by 24
  // as an int would overflow the sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

uint32_t quadToColor(const unsigned char* quad) {  // blue, green, red, reserved
  // Reorders blue, green, red into the TColor layout with red in the low byte, so bytes 0x10 0x20
  // 0x30 give 0x102030. Only three bytes are read, which lets 24-bit pixels use it too.
  return uint32_t(quad[2]) | uint32_t(quad[1]) << 8 | uint32_t(quad[0]) << 16;
}

}  // namespace

uint32_t ColorToRGB(TColor color) {
  // A top byte of 0xFF marks a system colour, and the low byte indexes the table: clBtnFace,
  // 0xFF00000F, gives index 15 and silver. Any other value keeps only its low 24 bits.
  if ((uint32_t(color) & 0xFF000000u) == uint32_t(clSystemColor)) return systemColor(color & 0xFF);
  return uint32_t(color) & 0xFFFFFF;
}

bool IdentToColor(const std::string& name, TColor& color) {
  static const struct {
    const char* name;
    TColor color;
  } kColors[] = {
      {"clBlack", clBlack},
      {"clMaroon", clMaroon},
      {"clGreen", clGreen},
      {"clOlive", clOlive},
      {"clNavy", clNavy},
      {"clPurple", clPurple},
      {"clTeal", clTeal},
      {"clGray", clGray},
      {"clSilver", clSilver},
      {"clRed", clRed},
      {"clLime", clLime},
      {"clYellow", clYellow},
      {"clBlue", clBlue},
      {"clFuchsia", clFuchsia},
      {"clAqua", clAqua},
      {"clWhite", clWhite},
      {"clWindow", clWindow},
      {"clWindowText", clWindowText},
      {"clHighlight", clHighlight},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clGrayText", clGrayText},
      {"clBtnHighlight", clBtnHighlight},
      {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight},
      {"clActiveCaption", clActiveCaption},
      {"clCaptionText", clCaptionText},
      {"clBtnText", clBtnText},
      {"clHighlightText", clHighlightText},
  };
  // A linear, case-sensitive search; on a miss, color is left unchanged.
  for (auto& c : kColors)
    if (name == c.name) {
      color = c.color;
      return true;
    }
  return false;
}

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  // Rectangles that only touch come back as the all-zero rectangle: (0,0,5,5) and (5,0,10,5) give
  // Right 5 <= Left 5. (0,0,10,10) and (5,5,20,20) give (5,5,10,10).
  if (r.Right <= r.Left || r.Bottom <= r.Top) return TRect{};
  return r;
}

// ---- TCanvas ----
//
// Every drawing goes through visible(): coordinates are the drawing's,
// moved by the origin, and land only inside the bitmap and the clip.

void TCanvas::SetClip(const TRect& clip) {
  clip_ = clip;
  clipped_ = true;
}

void TCanvas::ResetClip() {
  // clip_ keeps its old value but is ignored until SetClip sets the flag again.
  origin_ = TPoint{};
  clipped_ = false;
}

TRect TCanvas::ClipRect() const {
  TRect whole = Rect(0, 0, target_.Width(), target_.Height());
  return clipped_ ? Intersect(whole, clip_) : whole;
}

bool TCanvas::visible(int32_t x, int32_t y) const {
  // An origin of (10, 5) sends drawing point (2, 3) to bitmap pixel (12, 8). That pixel must lie
  // in the bitmap and, when a clip is set, inside clip_.
  int32_t bx = x + origin_.X, by = y + origin_.Y;
  if (!target_.Contains(bx, by)) return false;
  return !clipped_ || clip_.Contains(TPoint{bx, by});
}

uint32_t TCanvas::Pixel(int32_t x, int32_t y) const {
  return target_.Pixel(x + origin_.X, y + origin_.Y);
}

void TCanvas::SetPixel(int32_t x, int32_t y, uint32_t value) {
  if (visible(x, y)) target_.SetPixel(x + origin_.X, y + origin_.Y, value);
}

void TCanvas::FillRect(const TRect& rect) {
  // The colour is resolved once and each pixel is clip-tested separately; an empty or inverted
  // rectangle draws nothing.
  uint32_t value = ColorToRGB(Brush.Color);
  for (int32_t y = rect.Top; y < rect.Bottom; ++y)
    for (int32_t x = rect.Left; x < rect.Right; ++x) SetPixel(x, y, value);
}

void TCanvas::FrameRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  uint32_t value = ColorToRGB(Brush.Color);
  for (int32_t x = rect.Left; x < rect.Right; ++x) {
    SetPixel(x, rect.Top, value);
    SetPixel(x, rect.Bottom - 1, value);
  }
  for (int32_t y = rect.Top; y < rect.Bottom; ++y) {
    SetPixel(rect.Left, y, value);
    SetPixel(rect.Right - 1, y, value);
  }
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // Each border pixel once, also where the rectangle is one pixel thin, so
  // that a second call undoes the first.
  auto invert = [this](int32_t x, int32_t y) {
    // Parity is taken in drawing coordinates, not bitmap ones; visible() is checked before
    // reading, so only pixels the canvas may change are inverted.
    if (((x + y) & 1) == 0 && visible(x, y)) SetPixel(x, y, Pixel(x, y) ^ 0xFFFFFFu);
  };
  for (int32_t x = rect.Left; x < rect.Right; ++x) {
    invert(x, rect.Top);
    // Skipping the bottom row when it equals the top keeps each pixel inverted once, so a second
    // XOR restores it.
    if (rect.Bottom - 1 != rect.Top) invert(x, rect.Bottom - 1);
  }
  // Starts below the top row and stops above the bottom one, whose corners the first loop already
  // inverted.
  for (int32_t y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    invert(rect.Left, y);
    if (rect.Right - 1 != rect.Left) invert(rect.Right - 1, y);
  }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  int32_t dw = dest.Width(), dh = dest.Height();
  int32_t sw = sourceRect.Width(), sh = sourceRect.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int32_t y = 0; y < dh; ++y) {
    // Nearest pixel by truncating division: a 2-wide source over 4 destination pixels reads
    // columns 0, 0, 1, 1. 64-bit products keep y * sh from overflowing.
    int32_t sy = sourceRect.Top + int32_t(int64_t(y) * sh / dh);
    for (int32_t x = 0; x < dw; ++x) {
      int32_t tx = dest.Left + x, ty = dest.Top + y;
      if (!visible(tx, ty)) continue;
      uint32_t s = source.Pixel(sourceRect.Left + int32_t(int64_t(x) * sw / dw), sy);
      uint32_t d = Pixel(tx, ty);
      // The current destination pixel is read first so that AND and OR can combine with it.
      switch (CopyMode) {
        case cmSrcCopy: d = s; break;
        case cmSrcAnd: d &= s; break;
        case cmSrcPaint: d |= s; break;
      }
      SetPixel(tx, ty, d);
    }
  }
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& picture) {
  for (int32_t py = 0; py < picture.Height(); ++py)
    for (int32_t px = 0; px < picture.Width(); ++px) SetPixel(x + px, y + py, picture.Pixel(px, py));
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  // Straight lines are all the controls draw; a slanted one steps along
  // its longer axis.
  uint32_t value = ColorToRGB(Pen.Color);
  int32_t dx = x - penPos_.X, dy = y - penPos_.Y;
  // The longer axis sets the step count, and i stops before steps, so the end point is left out.
  // From (0,0) to (3,1), steps is 3 and the pixels are (0,0), (1,0), (2,0). A zero-length line
  // draws nothing but still moves the pen.
  int32_t steps = std::max(std::abs(dx), std::abs(dy));
  for (int32_t i = 0; i < steps; ++i)
    SetPixel(penPos_.X + int32_t(int64_t(dx) * i / steps), penPos_.Y + int32_t(int64_t(dy) * i / steps),
             value);
  penPos_ = TPoint{x, y};
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  // vtrTextOut writes straight into the pixel buffer, bypassing SetPixel, so the clip and origin
  // are passed to it instead.
  VtrPicture picture{target_.Data(), target_.Width(), target_.Height()};
  if (!picture.pixels) return;
  RECT clip{0, 0, target_.Width(), target_.Height()};
  // The clip stays in bitmap coordinates, while the position gets the origin added.
  if (clipped_) clip = RECT{clip_.Left, clip_.Top, clip_.Right, clip_.Bottom};
  vtrTextOut(&picture, &clip, x + origin_.X, y + origin_.Y, text.c_str(), ColorToRGB(Font.Color));
}

TSize TCanvas::TextExtent(const std::string& text) const {
  TSize size;
  vtrTextExtent(text.c_str(), &size.cx, &size.cy);
  return size;
}

// ---- TBitmap ----

TBitmap::TBitmap(int32_t width, int32_t height, uint32_t fill) { SetSize(width, height, fill); }

void TBitmap::SetSize(int32_t width, int32_t height, uint32_t fill) {
  // Negative sizes become 0; every pixel is reset to fill even when the size is unchanged.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(size_t(width_) * size_t(height_), fill);
}

uint32_t TBitmap::Pixel(int32_t x, int32_t y) const {
  return Contains(x, y) ? pixels_[size_t(y) * size_t(width_) + size_t(x)] : 0;
}

void TBitmap::SetPixel(int32_t x, int32_t y, uint32_t value) {
  // Only the low 24 bits are stored, so any top byte is stripped.
  if (Contains(x, y)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = value & 0xFFFFFF;
}

bool TBitmap::LoadFromBmp(const unsigned char* b, size_t size) {
  // 54 bytes is the 14-byte file header plus the smallest, 40-byte, info header whose fields are
  // read below.
  if (!b || size < 54 || b[0] != 'B' || b[1] != 'M') return false;
  uint32_t pixelOffset = le32(b + 10);
  uint32_t headerSize = le32(b + 14);
  // size is at least 54 here, so size - 14 cannot wrap.
  if (headerSize < 40 || headerSize > size - 14) return false;
  int32_t width = int32_t(le32(b + 18));
  int32_t rawHeight = int32_t(le32(b + 22));
  uint16_t bits = le16(b + 28);
  if (le16(b + 26) != 1 || le32(b + 30) != 0) return false;  // planes, compression
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  bool topDown = rawHeight < 0;
  // Negating in 64 bits keeps the most negative 32-bit height from overflowing; the 4096 limit
  // then rejects it.
  int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  uint32_t colours = 0;
  if (bits <= 8) {
    colours = le32(b + 46);
    // A count of 0 means the full palette, 256 for 8 bits. More entries than the depth can index
    // are rejected, and the palette must fit in the buffer.
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) return false;
    if (size_t(14) + headerSize + size_t(colours) * 4 > size) return false;
  }
  const unsigned char* palette = b + 14 + headerSize;
  // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, 12 bytes.
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  // Dividing instead of multiplying checks that height full rows fit after the offset without
  // overflowing size_t.
  if (pixelOffset > size || (size - pixelOffset) / stride < size_t(height)) return false;

  // Decoding into a local vector leaves the bitmap as it was if reading fails part-way.
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (int64_t row = 0; row < height; ++row) {
    const unsigned char* line = b + pixelOffset + size_t(row) * stride;
    int64_t y = topDown ? row : height - 1 - row;  // rows are stored bottom-up
    for (int32_t x = 0; x < width; ++x) {
      uint32_t value;
      if (bits == 24) {
        value = quadToColor(line + 3 * size_t(x));
      } else {
        // 4-bit pixels take the high nibble for even x; 1-bit pixels take the most significant bit
        // first.
        uint32_t index = bits == 8   ? line[x]
                         : bits == 4 ? (line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                     : (line[x / 8] >> (7 - x % 8)) & 1;
        // An index past the colour count would read beyond the palette checked above.
        if (index >= colours) return false;
        value = quadToColor(palette + 4 * size_t(index));
      }
      pixels[size_t(y) * size_t(width) + size_t(x)] = value;
    }
  }
  width_ = width;
  height_ = int32_t(height);
  pixels_ = std::move(pixels);
  return true;
}

void TBitmap::LoadFromResourceID(HMODULE module, UINT id) {
  size_t size = 0;
  const unsigned char* bytes = vtrFindBitmap(module, id, &size);
  if (!bytes || !LoadFromBmp(bytes, size))
    throw EResNotFound("bitmap resource " + std::to_string(id) + " not found");
}

}  // namespace ui
