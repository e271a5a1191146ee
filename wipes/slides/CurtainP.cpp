// Curtain Push: the two halves of picture B push the two halves of picture
// A, out of the middle towards the edges or in from the edges into the
// middle.  The middle line M belongs to both halves of B: with an even
// number of lines B's halves overlap there, and the in form ends with B's
// second half one line further out.
#include "CurtainP.h"

namespace CurtainP {
namespace {

using Curtains::Lines;
using Curtains::Travel;

// B's lines M - k..M enter at the first edge and M..M + k at the second,
// after A's halves have moved k lines towards the middle.  A's second half
// is moved last, so line M shows it until B arrives.
void pushIn(const wipes::WipeCanvas& canvas, const Lines& lines, const Travel& t) {
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const int32_t last = lines.count() - 1, mid = t.middle, k = t.travelled;
  lines.copy(out, k, out, 0, mid - k + 1);             // lines k..M: A's 0..M-k
  lines.copy(out, mid, out, mid + k, last - k - mid + 1);  // lines M..L-1-k: A's M+k..L-1
  lines.copy(out, 0, b, mid - k, k + 1);               // lines 0..k: B's M-k..M
  lines.copy(out, last - k, b, mid, k + 1);            // lines L-1-k..L-1: B's M..M+k
}

// A's lines M - m..M leave at the first edge and M..M + m at the second;
// B's first half fills m..M and its second half M..L-1-m, the second
// winning line M.
void pushOut(const wipes::WipeCanvas& canvas, const Lines& lines, const Travel& t) {
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const int32_t last = lines.count() - 1, mid = t.middle, m = t.left;
  lines.copy(out, 0, out, mid - m, m + 1);             // lines 0..m: A's M-m..M
  lines.copy(out, last - m, out, mid, m + 1);          // lines L-1-m..L-1: A's M..M+m
  lines.copy(out, m, b, 0, mid - m + 1);               // lines m..M: B's 0..M-m
  lines.copy(out, mid, b, mid + m, last - m - mid + 1);  // lines M..L-1-m: B's M+m..L-1
}

void pushCurtains(const wipes::WipeCanvas& canvas, const Lines& lines, const Travel& t, bool in) {
  if (in)
    pushIn(canvas, lines, t);
  else
    pushOut(canvas, lines, t);
}

}  // namespace

HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
  return Curtains::render(frame, settings, pushCurtains);
}

}  // namespace CurtainP
