// The fade library's effect table: index -> the unit that serves it.
#include <iterator>

#include "EffectOps.h"
#include "piCrop.h"
#include "piDirFad.h"
#include "piLinFad.h"
#include "piLogFad.h"

namespace {

using plugin::EffectEntry;

constexpr EffectEntry kEffects[] = {
    /* 0 linear fade in          */ {&piLinFad::kOps, 0},
    /* 1 linear fade out         */ {&piLinFad::kOps, 1},
    /* 2 linear cross fade       */ {&piLinFad::kOps, 2},
    /* 3 linear fade out/fade in */ {&piLinFad::kOps, 3},
    /* 4 direct cross fade       */ {&piDirFad::kOps, 0},
    /* 5 crop                    */ {&piCrop::kOps, 0},
    /* 6 log. fade in            */ {&piLogFad::kOps, 0},
    /* 7 log. fade out           */ {&piLogFad::kOps, 1},
    /* 8 log. cross fade         */ {&piLogFad::kOps, 2},
    /* 9 log. fade in/fade out   */ {&piLogFad::kOps, 3},
};
static_assert(std::size(kEffects) == 10);

}  // namespace

namespace plugin {

const LibraryTable kLibrary{kEffects, 10, 6, /*doneReleasesUnserved=*/false};

}  // namespace plugin
