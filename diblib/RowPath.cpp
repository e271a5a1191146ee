/*
 * Picks the instructions a row pass runs on: on GCC-compatible x86 builds by probing the
 * processor, elsewhere always the plain loop.
 */
#include "RowPath.h"

namespace DibLib {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

RowPath resolve(RowPath asked) {
  // Probed once, on the first call; the AVX-512 path needs both byte-word and VBMI support.
  static const RowPath best =
      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") ? RowPath::Avx512
      : __builtin_cpu_supports("avx2")                                           ? RowPath::Avx2
      : __builtin_cpu_supports("ssse3")                                          ? RowPath::Ssse3
      : __builtin_cpu_supports("sse2")                                           ? RowPath::Sse2
                                                                                 : RowPath::Plain;
  // A wider ask than the processor has falls back to its best; asking Avx2 on an SSSE3-only
  // processor gives Ssse3.
  return asked == RowPath::Best || int(asked) < int(best) ? best : asked;
}

#else

RowPath resolve(RowPath) { return RowPath::Plain; }

#endif

}  // namespace DibLib
