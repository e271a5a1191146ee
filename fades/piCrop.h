// Crop (Static zoom), dimkit index 5: cuts a rectangle out of picture A, set
// by four margins in percent, and scales it back up to A's full size by
// nearest neighbour.  The output does not change over time: the effect
// reads neither length nor progress, and only the first input.
#pragma once

#include <cstdint>
#include <optional>

#include "EffectOps.h"
#include "RowPath.h"

namespace piCrop {

// Percent of the width or height cut away on each side.
struct Margins {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// The instance record.  Unlike every other effect's it has no length, and
// its run block holds only input A, count A and the output.
struct Record {
  uint32_t flags;
  Margins margins;
  uint8_t compute;  // set by ProcessDataStart; the rectangle is computed at every frame anyway
  int32_t cropX;
  int32_t cropY;  // counted from the top
  int32_t cropWidth;
  int32_t cropHeight;
  const void* inputA;
  int32_t countA;
  HGLOBAL output;
};

struct CropRect {
  int32_t x, y, width, height;
  bool operator==(const CropRect&) const = default;
};

// The rectangle the margins cut out of a width x height picture:
//   x = Trunc(left / 100 * W), width = Trunc((100 - left - right) / 100 * W)
// (W itself when left + right = 0), the same vertically, each quotient formed
// first in extended precision.  Nullopt for margins that leave no rectangle
// of at least one pixel: a negative margin, left + right >= 100 or
// top + bottom >= 100, or a picture too small for what is left.
std::optional<CropRect> cropRect(const Margins& margins, int32_t width, int32_t height);

// How output rows are gathered: the fastest way the processor offers, or
// at most the given one (for the tests that hold them alike); the gather
// has an SSSE3 form and a plain one.
using RowPath = DibLib::RowPath;

// The new 24-bit picture of A's size showing the rectangle zoomed by nearest
// neighbour: output (j, i) is A(x + j * width div W, y + i * height div H).
// Null when A is not a 24-bit picture or the margins leave no rectangle.
HGLOBAL render(const void* a, const Margins& margins, RowPath path = RowPath::Best);

// The same output made literally, for the tests that hold the two against
// each other: the rectangle copied pixel by pixel with get and set pixel
// into a picture of its own size, which the library's nearest resize then
// scales to W x H.
HGLOBAL renderPixelByPixel(const void* a, const Margins& margins);

// The settings line `line` (0 Left=, 1 Top=, 2 Right=, 3 Bottom=) with its
// decimal value; false, writing nothing, from line 4 on.
bool saveLine(const Margins& margins, int32_t line, char* buffer);
// Finds a key anywhere in an upper-cased copy of the line (LEFT=, TOP=,
// RIGHT=, BOTTOM=, in that order), deletes as many leading characters as
// the key has and converts the rest strictly (0 unless it is exactly a
// decimal integer).  The line number plays no part; false when no key is
// found.  The host's line is not changed.
bool loadLine(Margins& margins, const char* text);

// The four settings in line order: Left=, Top=, Right=, Bottom=.
extern const plugin::SettingDef kSettings[4];

extern const plugin::EffectOps kOps;

}  // namespace piCrop
