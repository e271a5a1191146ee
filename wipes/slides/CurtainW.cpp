// Curtain Wipe: picture B appears at its own place in a gap that opens from
// the middle line outwards, or in two strips that close in from the edges.
// Nothing moves.
#include "CurtainW.h"

namespace CurtainW {
namespace {

using Curtains::Lines;
using Curtains::Travel;

void wipeCurtains(const wipes::WipeCanvas& canvas, const Lines& lines, const Travel& t, bool in) {
  const int32_t last = lines.count() - 1;
  if (in) {  // lines 0..k and L-1-k..L-1
    lines.copy(canvas.out(), 0, canvas.b(), 0, t.travelled + 1);
    lines.copy(canvas.out(), last - t.travelled, canvas.b(), last - t.travelled, t.travelled + 1);
  } else {  // lines m..L-1-m
    lines.copy(canvas.out(), t.left, canvas.b(), t.left, last - 2 * t.left + 1);
  }
}

}  // namespace

HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
  return Curtains::render(frame, settings, wipeCurtains);
}

}  // namespace CurtainW
