#pragma once

#include "ChessGrid.h"
#include "EffectOps.h"

namespace Chessb {

using Settings = ChessGrid::Settings;

// A new 24-bit picture of A's size with the squares of B the frame has
// reached; see ChessGrid::render for what is refused.
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings);

extern const plugin::EffectOps kChessboardOps;  // index 34

}  // namespace Chessb
