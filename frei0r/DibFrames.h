// frei0r frames and packed DIBs: an RGBA8888 frame is width × height 4-byte
// pixels (red, green, blue, alpha in memory), top row first; the effects
// draw 24-bit DIBs, rows bottom-up and padded to 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "RowPath.h"

namespace frei0r {

// Which instructions convert the rows: the widest the processor has, or at
// most the given ones (for the tests that hold every way alike).  The
// conversions have AVX-512, AVX2, SSSE3 and plain forms.
using RowPath = DibLib::RowPath;

// Bytes of a packed 24-bit DIB of width × height (header and rows).
size_t dib24Bytes(int32_t width, int32_t height);

// Writes a whole packed 24-bit DIB of the frame into `dib` (dib24Bytes of
// it): the header, then the rows bottom-up, each pixel blue, green, red,
// padding bytes 0.  Alpha is dropped.
void rgbaToDib24(const uint32_t* rgba, int32_t width, int32_t height, unsigned char* dib,
                 RowPath path = RowPath::Best);

// Writes the width × height pixels of a 24-bit DIB's rows (`rows` points at
// the bottom row, as stored) into an RGBA frame, alpha 255.
void dib24ToRgba(const unsigned char* rows, int32_t width, int32_t height, uint32_t* rgba,
                 RowPath path = RowPath::Best);

}  // namespace frei0r
