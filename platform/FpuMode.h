// The floating-point mode the renderers' arithmetic assumes: the x87 unit
// with a 64-bit mantissa and rounding to nearest, every exception masked,
// and SSE rounding to nearest without flushing denormals to zero.  Both
// modes belong to a thread, and a host may set others between two calls
// (Windows starts threads with a 53-bit x87 mantissa; media programs like
// flush-to-zero), so every export runs in this mode and hands the caller's
// mode back when it returns.
#pragma once

#include <cstdint>

namespace vtrsys {

#if defined(__i386__) || defined(__x86_64__)

inline constexpr uint16_t kX87Extended = 0x037F;  // all masked, 64-bit mantissa, nearest
inline constexpr uint16_t kX87PrecisionAndRounding = 0x0F00;
inline constexpr uint32_t kMxcsrNearest = 0x1F80;  // all masked, nearest, no FTZ/DAZ

inline uint16_t x87Control() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word)::"memory");
  return word;
}
inline void setX87Control(uint16_t word) { __asm__ volatile("fldcw %0" ::"m"(word) : "memory"); }
inline uint32_t sseControl() {
  uint32_t word;
  __asm__ volatile("stmxcsr %0" : "=m"(word)::"memory");
  return word;
}
inline void setSseControl(uint32_t word) { __asm__ volatile("ldmxcsr %0" ::"m"(word) : "memory"); }

// What a library does once when it loads: extended precision and rounding
// to nearest, the exception masks left as the host keeps them.
inline void setExtendedPrecision() {
  setX87Control(uint16_t((x87Control() & ~kX87PrecisionAndRounding) | 0x0300));
}

class FpuScope {
 public:
  FpuScope() : x87_(x87Control()), sse_(sseControl()) {
    if (x87_ != kX87Extended) setX87Control(kX87Extended);
    if (sse_ != kMxcsrNearest) setSseControl(kMxcsrNearest);
  }
  ~FpuScope() {
    if (x87_ != kX87Extended) {
      // Flags our arithmetic raised must not trap in a host that unmasked them.
      if ((x87_ & 0x3F) != 0x3F) __asm__ volatile("fnclex" ::: "memory");
      setX87Control(x87_);
    }
    if (sse_ != kMxcsrNearest) setSseControl(sse_);
  }
  FpuScope(const FpuScope&) = delete;
  FpuScope& operator=(const FpuScope&) = delete;

 private:
  uint16_t x87_;
  uint32_t sse_;
};

#else

inline void setExtendedPrecision() {}
class FpuScope {
 public:
  FpuScope() {}
};

#endif

}  // namespace vtrsys
