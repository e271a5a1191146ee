// Text in the user-interface font: the machine's sans-serif font, found
// through fontconfig and rasterised by FreeType into antialiased glyphs that
// are blended over a caller's picture.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "HandleTable.h"
#include "PaintSurface.h"
#include "vtrsys.h"

namespace vtrsys {
namespace {

// The forms were laid out for a font whose text cell is 13 pixels high; a
// 10-pixel em of a sans-serif font has that cell, and its captions fit
// the labels, buttons and radio buttons they were laid out for.
constexpr int32_t kPixelSize = 10;

struct Glyph {
  int32_t left = 0;   // from the pen position to the bitmap's first column
  int32_t top = 0;    // from the baseline up to the bitmap's first row
  int32_t width = 0;  // of the bitmap
  int32_t rows = 0;
  int32_t advance = 0;
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  Font() { load(); }

  bool loaded() const { return loaded_; }
  int32_t ascent() const { return ascent_; }
  int32_t height() const { return height_; }
  const Glyph& glyph(unsigned char c) const { return glyphs_[c]; }

 private:
  void load() {
    std::string path = findFile();
    FT_Library library = nullptr;
    if (path.empty() || FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
      if (face) FT_Done_Face(face);
      FT_Done_FreeType(library);
      return;
    }
    ascent_ = int32_t((face->size->metrics.ascender + 63) >> 6);
    height_ = ascent_ + int32_t((-face->size->metrics.descender + 63) >> 6);
    // Every Latin-1 character is rendered once; the font is not needed after.
    for (unsigned c = 32; c < 256; ++c) {
      if (c >= 127 && c < 160) continue;
      if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
      FT_GlyphSlot slot = face->glyph;
      Glyph& g = glyphs_[c];
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = int32_t(slot->bitmap.width);
      g.rows = int32_t(slot->bitmap.rows);
      g.advance = int32_t((slot->advance.x + 32) >> 6);
      g.coverage.resize(size_t(g.width) * size_t(g.rows));
      for (int32_t y = 0; y < g.rows; ++y)
        for (int32_t x = 0; x < g.width; ++x)
          g.coverage[size_t(y) * size_t(g.width) + size_t(x)] =
              slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    loaded_ = true;
  }

  // The file of the best match for "sans-serif", as fc-match finds it.
  static std::string findFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string file;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"))) {
      FcConfigSubstitute(config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch && name)
          file = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
  }

  bool loaded_ = false;
  // Without a font, text still takes room: 6 pixels a character, 13 high.
  int32_t ascent_ = 11;
  int32_t height_ = 13;
  std::array<Glyph, 256> glyphs_;
};

const Font& font() {
  static std::once_flag once;
  static Font* instance = nullptr;
  std::call_once(once, [] { instance = new Font(); });  // kept for the process
  return *instance;
}

// The marker colour while texts are drawn as boxes; kNoBoxes otherwise.
constexpr uint32_t kNoBoxes = 0xFFFFFFFFu;
std::atomic<uint32_t>& textBoxes() {
  static std::atomic<uint32_t> marker{kNoBoxes};
  return marker;
}

int32_t advanceOf(const Font& f, unsigned char c) {
  return f.loaded() ? f.glyph(c).advance : 6;
}

}  // namespace

int32_t textWidth(const char* text) {
  const Font& f = font();
  int32_t width = 0;
  for (const char* p = text; p && *p; ++p) width += advanceOf(f, static_cast<unsigned char>(*p));
  return width;
}

int32_t textHeight() { return font().height(); }

bool drawText(Surface& surface, int32_t x, int32_t y, const char* text, uint32_t color) {
  const Font& f = font();
  if (!text) return f.loaded();
  if (uint32_t marker = textBoxes().load(); marker != kNoBoxes) {
    surface.fill(RECT{x, y, x + textWidth(text), y + f.height()}, marker);
    return true;
  }
  if (!f.loaded()) return false;
  int32_t pen = x, baseline = y + f.ascent();
  for (const char* p = text; *p; ++p) {
    const Glyph& g = f.glyph(static_cast<unsigned char>(*p));
    for (int32_t row = 0; row < g.rows; ++row)
      for (int32_t column = 0; column < g.width; ++column) {
        uint8_t a = g.coverage[size_t(row) * size_t(g.width) + size_t(column)];
        if (a) surface.blend(pen + g.left + column, baseline - g.top + row, color, a);
      }
    pen += g.advance;
  }
  return true;
}

}  // namespace vtrsys

using namespace vtrsys;

extern "C" {

BOOL WINAPI vtrTextOut(const VtrPicture* picture, const RECT* clip, int32_t x, int32_t y,
                       const char* text, uint32_t color) {
  if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) return 0;
  Surface surface(*picture, clip);
  return drawText(surface, x, y, text, color) ? 1 : 0;
}

BOOL WINAPI vtrTextExtent(const char* text, int32_t* width, int32_t* height) {
  if (width) *width = textWidth(text);
  if (height) *height = textHeight();
  return font().loaded() ? 1 : 0;
}

int32_t WINAPI vtrTextAscent(void) { return font().ascent(); }

void WINAPI vtrTextBoxes(BOOL on, uint32_t marker) {
  textBoxes().store(on ? marker & 0xFFFFFF : kNoBoxes);
}

}  // extern "C"
