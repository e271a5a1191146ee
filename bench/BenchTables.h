// The effect tables of both plug-in libraries, each from its own shared
// library (EffectTable.cpp).
#pragma once

#include "EffectOps.h"

#define VTR_BENCH_CONCAT2(a, b) a##b
#define VTR_BENCH_CONCAT(a, b) VTR_BENCH_CONCAT2(a, b)
// vtrBenchTable_<library>: the table of `library`.
#define VTR_BENCH_TABLE(library) VTR_BENCH_CONCAT(vtrBenchTable_, library)

extern "C" {
const plugin::LibraryTable* vtrBenchTable_sweepkit();
const plugin::LibraryTable* vtrBenchTable_dimkit();
}
