// The main of the benchmark programs whose cases register themselves.
#include "RatioReport.h"

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv); }
