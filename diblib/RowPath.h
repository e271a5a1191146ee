// Which instructions a whole-picture pass runs on.  Passes pick the widest
// the processor has; tests ask for each narrower one in turn and hold every
// one against the plain loop, which any processor runs.
#pragma once

namespace DibLib {

// Later is narrower.  A way the processor lacks falls back to the next
// narrower one it has; a pass without a form of its own for a way takes
// its next narrower form (the SSE2 form on a processor with SSSE3, say).
enum class RowPath { Best, Avx512, Avx2, Ssse3, Sse2, Plain };

// Whether `way` (resolved) offers everything `level` does.
inline bool atLeast(RowPath way, RowPath level) { return int(way) <= int(level); }

// The way a pass takes when asked for `asked`: never Best.
RowPath resolve(RowPath asked);

}  // namespace DibLib
