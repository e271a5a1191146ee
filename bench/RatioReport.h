// The benchmark programs' run: the usual console report, then one line per
// benchmark with its CPU time and that time as a multiple of BM_Copy24, the
// copy every frame pays, measured in the same run.
#pragma once

namespace bench {

// Parses the benchmark flags, runs what they select and reports; the
// program's exit status.
int runWithRatios(int argc, char** argv);

}  // namespace bench
