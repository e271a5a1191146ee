// Which instructions a whole-picture pass runs on.  Passes pick the widest
// the processor has; tests ask for each narrower one in turn and hold every
// one against the plain loop, which any processor runs.
#pragma once

namespace DibLib {

// Later is narrower.  A way the processor lacks falls back to the next
// narrower one it has.
enum class RowPath { Best, Avx512, Avx2, Sse2, Plain };

// The way a pass takes when asked for `asked`: never Best.
RowPath resolve(RowPath asked);

}  // namespace DibLib
