// The wipe library's effect table: index -> the unit that serves it.  The
// index is written once, where its row is formed.
#include "EffectOps.h"
#include "angular/ClockW.h"
#include "angular/FreeWipe.h"
#include "angular/HourglassW.h"
#include "angular/KitchenZink.h"
#include "angular/OpenBookW.h"
#include "angular/WindshW.h"
#include "bands/BandsP.h"
#include "bands/BandsP2.h"
#include "bands/BandsS.h"
#include "bands/BandsS2.h"
#include "bands/BandsW.h"
#include "bands/BandsW2.h"
#include "bands/FBandsP.h"
#include "bands/FBandsS.h"
#include "bands/FBandsW.h"
#include "bands/SlidingBoxes.h"
#include "bands/VanishingBands.h"
#include "shapes/Chessb.h"
#include "shapes/CircleW.h"
#include "shapes/CirclesW.h"
#include "shapes/Cross.h"
#include "shapes/SnakeW.h"
#include "shapes/SquareW.h"
#include "shapes/SquaresW.h"
#include "slides/CenterMerge.h"
#include "slides/CrossSlide.h"
#include "slides/CurtainP.h"
#include "slides/CurtainS.h"
#include "slides/CurtainW.h"
#include "slides/Push.h"
#include "slides/Ripple.h"
#include "slides/Slide.h"
#include "slides/Swap.h"
#include "tilt/TiltSlide.h"

namespace {

using plugin::EffectEntry;

constexpr EffectEntry kStub{nullptr, 0};

constexpr EffectEntry kEffects[] = {
    /*  0 Push+                   */ wipes::row<Push::Unit, 0>(),
    /*  1 Free Wipe               */ wipes::row<FreeWipe::Unit, 1>(),
    /*  2 Bands Wipe              */ wipes::row<BandsW::Unit, 2>(),
    /*  3 Bands Push              */ wipes::row<BandsP::Unit, 3>(),
    /*  4 Multiple rectangle Wipe */ wipes::row<SquaresW::Unit, 4>(),
    /*  5 Circle Wipe             */ wipes::row<CircleW::Unit, 5>(),
    /*  6 Bands Wipe 2 Phase      */ wipes::row<BandsW2::Unit, 6>(),
    /*  7 Bands Push 2 Phase      */ wipes::row<BandsP2::Unit, 7>(),
    /*  8 Open Book Wipe          */ wipes::row<OpenBookW::Unit, 8>(),
    /*  9 Clock Wipe              */ wipes::row<ClockW::Unit, 9>(),
    /* 10 Curtain Push            */ wipes::row<CurtainP::Unit, 10>(),
    /* 11 Square Wipe             */ wipes::row<SquareW::Unit, 11>(),
    /* 12 Slide In                */ wipes::row<Slide::Unit, 12>(/*slide out=*/0),
    /* 13 Cross Wipe In           */ wipes::row<Cross::Unit<Cross::Shape::CrossIn>, 13>(),
    /* 14 Cross Wipe Out          */ wipes::row<Cross::Unit<Cross::Shape::CrossOut>, 14>(),
    /* 15 Diamond Wipe Out        */ wipes::row<Cross::Unit<Cross::Shape::DiamondOut>, 15>(),
    /* 16 Diamond Wipe In         */ wipes::row<Cross::Unit<Cross::Shape::DiamondIn>, 16>(),
    /* 17 Curtain Wipe            */ wipes::row<CurtainW::Unit, 17>(),
    /* 18 Curtain Slide+          */ wipes::row<CurtainS::Unit, 18>(),
    /* 19 Circles Wipe            */ wipes::row<CirclesW::Unit, 19>(),
    /* 20 Bands Slide             */ wipes::row<BandsS::Unit, 20>(),
    /* 21 Hourglass Wipe          */ wipes::row<HourglassW::Unit, 21>(),
    /* 22 Falling Bands Slide     */ wipes::row<FBandsS::Unit, 22>(),
    /* 23 Falling Bands Push      */ wipes::row<FBandsP::Unit, 23>(),
    /* 24 Falling Bands Wipe      */ wipes::row<FBandsW::Unit, 24>(),
    /* 25 Bands Slide 2 Phase     */ wipes::row<BandsS2::Unit, 25>(),
    /* 26 Cross Slide Out         */ wipes::row<CrossSlide::Unit<CrossSlide::Way::Out>, 26>(),
    /* 27 Ripple out              */ wipes::row<Ripple::Unit<Ripple::Way::Out>, 27>(),
    /* 28 Cross Slide In          */ wipes::row<CrossSlide::Unit<CrossSlide::Way::In>, 28>(),
    /* 29 Windshield Wipe         */ wipes::row<WindshW::Unit, 29>(),
    /* 30 Swap                    */ wipes::row<Swap::Unit, 30>(),
    /* 31 Center Merge In         */ wipes::row<CenterMerge::Unit<CenterMerge::Way::In>, 31>(),
    /* 32 Center Merge Out        */ wipes::row<CenterMerge::Unit<CenterMerge::Way::Out>, 32>(),
    /* 33 Ripple in               */ wipes::row<Ripple::Unit<Ripple::Way::In>, 33>(),
    /* 34 Chessboard+             */ wipes::row<Chessb::Unit, 34>(),
    /* 35 Snake Wipe+             */ wipes::row<SnakeW::Unit, 35>(),
    /* 36 Sliding Boxes           */ wipes::row<SlidingBoxes::Unit, 36>(),
    /* 37 Vanishing Bands         */ wipes::row<VanishingBands::Unit, 37>(),
    /* 38 Kitchen Zink            */ KitchenZink::row<38>(),
    /* 39 Tilt-slide              */ wipes::row<TiltSlide::Unit, 39>(),
    /* 40 Slide out               */ wipes::row<Slide::Unit, 12>(/*slide out=*/1),
    /* 41-46 hidden               */ kStub, kStub, kStub, kStub, kStub, kStub,
};
static_assert(std::size(kEffects) == 47);

}  // namespace

namespace plugin {

const LibraryTable kLibrary{kEffects, 47, 41, /*doneReleasesUnserved=*/true};

}  // namespace plugin
