// One plug-in library's effect table, reached from outside through one
// function named after the library (vtrBenchTable_sweepkit,
// vtrBenchTable_dimkit).  Each library's core is linked into a small shared
// library of its own with nothing else visible, so that bench_effects can
// hold both tables in one process: the two cores define the same symbols.
#include "BenchTables.h"
#include "EffectOps.h"

extern "C" __attribute__((visibility("default"))) const plugin::LibraryTable*
VTR_BENCH_TABLE(VTR_BENCH_LIBRARY)() {
  return &plugin::kLibrary;
}
