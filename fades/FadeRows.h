// The byte passes the picture fades make over whole rows: lowering every
// channel by an amount, adding two lowered rows, and moving every channel a
// fraction of the way from A to B.  Each pass has a plain loop and vector
// forms; all give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "RowPath.h"

namespace FadeRows {

using DibLib::RowPath;

// A channel lowered by an amount, held to the channel range: the amount
// split into a part to subtract and (for a negative amount) a part to add,
// one of them 0, each held at 255 where it already reaches past the range.
struct Lowering {
  uint8_t down, up;
  explicit Lowering(int32_t by);
  uint8_t operator()(uint8_t v) const {
    const uint8_t lowered = v > down ? uint8_t(v - down) : 0;
    return lowered + up > 255 ? 255 : uint8_t(lowered + up);
  }
};

// out[i] = lower(in[i]) over n bytes.
void lower(unsigned char* out, const unsigned char* in, size_t n, Lowering lower,
           RowPath path = RowPath::Best);

// out[i] = lowerA(a[i]) + lowerB(b[i]), the sum held to 255.
void cross(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
           Lowering lowerA, Lowering lowerB, RowPath path = RowPath::Best);

// The steps of a straight-line fade at one progress: channel a moves to
// a + Trunc((b - a) × p), the difference a signed integer and the product
// formed in extended precision.
class Blend {
 public:
  explicit Blend(double p);

  unsigned char operator()(unsigned char a, unsigned char b) const {
    // Only a progress outside 0..1 (a negative length) leaves the channel
    // range; the colour value keeps the low byte as set pixel does.
    return static_cast<unsigned char>((a + byDifference_[b - a + 255]) & 0xFF);
  }

  // Trunc(d × p) for d = 0..255 as (d × multiplier) >> 16, the form vector
  // units compute, where one 16-bit multiplier gives every step exactly
  // (p in 0..1, short of 1); 0 without one.  Steps of negative differences
  // mirror those of positive ones, the product being exact.
  uint32_t multiplier() const { return multiplier_; }
  bool hasMultiplier() const { return hasMultiplier_; }
  // Every step is the whole difference: the fade shows B.
  bool showsB() const { return showsB_; }

 private:
  int32_t byDifference_[511];
  uint32_t multiplier_ = 0;
  bool hasMultiplier_ = false;
  bool showsB_ = false;
};

// out[i] = blend(a[i], b[i]) over n bytes.
void blend(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t n,
           const Blend& blend, RowPath path = RowPath::Best);

}  // namespace FadeRows
