// The numeric rules every renderer follows, in one place.  Products and
// quotients that are truncated, rounded or compared are formed in extended
// precision (long double: the x87 64-bit mantissa on x86-64); values held as
// doubles stay doubles.  Effect code converts reals to integers only through
// these.  Round relies on the floating-point unit rounding to nearest (the
// default, which the libraries never change); a test holds it.
//
// The progress p itself is a plain double division; everything derived from
// it inside a truncated, rounded or compared expression (1 - p, W * p, ...)
// is formed in Extended from that double.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace numeric {

using Extended = long double;

inline constexpr Extended kPi = 3.141592653589793238462643383279502884L;

// Toward zero.  The plain conversion switches the FPU's rounding mode twice
// per call, which costs more than the rest of many a pixel test; values of
// the size pixels have go through a double instead (whose conversion
// truncates without switching anything), corrected where rounding to the
// double reached the next integer: rounding never passes a value the
// double can hold, and every integer of this size is one.
inline int64_t Trunc(Extended value) {
  if (value > -0x1p52L && value < 0x1p52L) {
    int64_t t = static_cast<int64_t>(static_cast<double>(value));
    if (value >= 0) {
      if (Extended(t) > value) --t;
    } else if (Extended(t) < value) {
      ++t;
    }
    return t;
  }
  return static_cast<int64_t>(value);
}
// Toward zero into a 32-bit integer, as a result stored in a 32-bit field.
inline int32_t Trunc32(Extended value) { return static_cast<int32_t>(Trunc(value)); }

// To nearest, halves to the even neighbour (the FPU's default rounding mode).
// Below 2^62 adding 1.5 × 2^63 leaves no fraction bit in the 64-bit
// mantissa, so the unit rounds the sum to an integer as nearbyint would,
// and taking the constant away again is exact; the library call saves and
// restores the whole FPU state.
inline int64_t Round(Extended value) {
  if (value > -0x1p52L && value < 0x1p52L) {
    constexpr Extended kShift = 0x3p62L;
    return Trunc((value + kShift) - kShift);
  }
  return static_cast<int64_t>(std::nearbyintl(value));
}

// Clamps to lo..hi.
template <class T>
constexpr T clampTo(T value, T lo, T hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}

// How far a motion along `extent` pixels has come at progress p, and the
// two forms of what remains: (1 - p) * extent and extent - extent * p.  They
// differ by one where extent * p is fractional, and effects use each where
// their motion is defined by it.
inline int64_t travelled(int64_t extent, double p) { return Trunc(Extended(extent) * p); }
inline int64_t remaining(int64_t extent, double p) { return Trunc((1 - Extended(p)) * Extended(extent)); }
inline int64_t remainingAfter(int64_t extent, double p) {
  return Trunc(Extended(extent) - Extended(extent) * p);
}

// ---- progress and the frame counter ----

// The wipes: counter / (length - 1), 1 for a length of 1, clamped above at
// 1 and not below (a length of 0 gives -counter).
inline double sweepProgress(int32_t counter, int32_t length) {
  int64_t steps = int64_t(length) - 1;
  if (steps == 0) return 1.0;
  double p = double(counter) / double(steps);
  return p > 1.0 ? 1.0 : p;
}

// The linear fades and the direct cross fade: counter / length, clamped
// above at 1.  No progress exists for a length of 0.
inline std::optional<double> fadeProgress(int32_t counter, int32_t length) {
  if (length == 0) return std::nullopt;
  double p = double(counter) / double(length);
  return p > 1.0 ? 1.0 : p;
}

// The logarithmic fades: counter / length for lengths above 1, 0.5
// otherwise, clamped to 0..1.
inline double logFadeProgress(int32_t counter, int32_t length) {
  double p = length > 1 ? double(counter) / double(length) : 0.5;
  return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

// The frame (or sample) counter advanced by `by`: it wraps past 2^31 - 1
// instead of overflowing.
inline int32_t advanceCounter(int32_t counter, int32_t by = 1) {
  return int32_t(uint32_t(counter) + uint32_t(by));
}

}  // namespace numeric
