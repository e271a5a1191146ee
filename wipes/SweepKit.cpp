// The wipe library's effect table: index -> the unit that serves it.  The
// index is written once, where its row is formed.
#include "bands/BandsP.h"
#include "bands/BandsP2.h"
#include "bands/BandsW.h"
#include "bands/BandsW2.h"
#include "angular/ClockW.h"
#include "shapes/Cross.h"
#include "EffectOps.h"
#include "angular/FreeWipe.h"
#include "core/Pending.h"
#include "slides/Push.h"
#include "slides/Slide.h"
#include "shapes/SquareW.h"
#include "shapes/SquaresW.h"
#include "angular/WindshW.h"
#include "tilt/TiltSlide.h"

namespace {

using plugin::EffectEntry;
using wipes::pendingRow;

constexpr bool kConfigurable = true;
constexpr bool kFixed = false;

constexpr EffectEntry kStub{nullptr, 0};

constexpr EffectEntry kEffects[] = {
    /*  0 Push+                   */ wipes::row<Push::Unit, 0>(),
    /*  1 Free Wipe               */ wipes::row<FreeWipe::Unit, 1>(),
    /*  2 Bands Wipe              */ wipes::row<BandsW::Unit, 2>(),
    /*  3 Bands Push              */ wipes::row<BandsP::Unit, 3>(),
    /*  4 Multiple rectangle Wipe */ wipes::row<SquaresW::Unit, 4>(),
    /*  5 Circle Wipe             */ pendingRow<kConfigurable, 5>(),
    /*  6 Bands Wipe 2 Phase      */ wipes::row<BandsW2::Unit, 6>(),
    /*  7 Bands Push 2 Phase      */ wipes::row<BandsP2::Unit, 7>(),
    /*  8 Open Book Wipe          */ pendingRow<kConfigurable, 8>(),
    /*  9 Clock Wipe              */ wipes::row<ClockW::Unit, 9>(),
    /* 10 Curtain Push            */ pendingRow<kConfigurable, 10>(),
    /* 11 Square Wipe             */ wipes::row<SquareW::Unit, 11>(),
    /* 12 Slide In                */ wipes::row<Slide::Unit, 12>(/*slide out=*/0),
    /* 13 Cross Wipe In           */ wipes::row<Cross::Unit<Cross::Shape::CrossIn>, 13>(),
    /* 14 Cross Wipe Out          */ wipes::row<Cross::Unit<Cross::Shape::CrossOut>, 14>(),
    /* 15 Diamond Wipe Out        */ wipes::row<Cross::Unit<Cross::Shape::DiamondOut>, 15>(),
    /* 16 Diamond Wipe In         */ wipes::row<Cross::Unit<Cross::Shape::DiamondIn>, 16>(),
    /* 17 Curtain Wipe            */ pendingRow<kConfigurable, 17>(),
    /* 18 Curtain Slide+          */ pendingRow<kConfigurable, 18>(),
    /* 19 Circles Wipe            */ pendingRow<kConfigurable, 19>(),
    /* 20 Bands Slide             */ pendingRow<kConfigurable, 20>(),
    /* 21 Hourglass Wipe          */ pendingRow<kConfigurable, 21>(),
    /* 22 Falling Bands Slide     */ pendingRow<kConfigurable, 22>(),
    /* 23 Falling Bands Push      */ pendingRow<kConfigurable, 23>(),
    /* 24 Falling Bands Wipe      */ pendingRow<kConfigurable, 24>(),
    /* 25 Bands Slide 2 Phase     */ pendingRow<kConfigurable, 25>(),
    /* 26 Cross Slide Out         */ pendingRow<kFixed, 26>(),
    /* 27 Ripple out              */ pendingRow<kFixed, 27>(),
    /* 28 Cross Slide In          */ pendingRow<kFixed, 28>(),
    /* 29 Windshield Wipe         */ wipes::row<WindshW::Unit, 29>(),
    /* 30 Swap                    */ pendingRow<kConfigurable, 30>(),
    /* 31 Center Merge In         */ pendingRow<kFixed, 31>(),
    /* 32 Center Merge Out        */ pendingRow<kFixed, 32>(),
    /* 33 Ripple in               */ pendingRow<kFixed, 33>(),
    /* 34 Chessboard+             */ pendingRow<kConfigurable, 34>(),
    /* 35 Snake Wipe+             */ pendingRow<kConfigurable, 35>(),
    /* 36 Sliding Boxes           */ pendingRow<kConfigurable, 36>(),
    /* 37 Vanishing Bands         */ pendingRow<kConfigurable, 37>(),
    /* 38 Kitchen Zink            */ pendingRow<kConfigurable, 38>(),
    /* 39 Tilt-slide              */ wipes::row<TiltSlide::Unit, 39>(),
    /* 40 Slide out               */ wipes::row<Slide::Unit, 12>(/*slide out=*/1),
    /* 41-46 hidden               */ kStub, kStub, kStub, kStub, kStub, kStub,
};
static_assert(std::size(kEffects) == 47);

}  // namespace

namespace plugin {

const LibraryTable kLibrary{kEffects, 47, 41, /*doneReleasesUnserved=*/true};

}  // namespace plugin
