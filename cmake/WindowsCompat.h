// Included before every source of the Windows build.
#pragma once

// Function clones are chosen by the loader's indirect functions, which PE
// files do not have: there a cloned function is built once, for the
// baseline.
#define target_clones(...) used
