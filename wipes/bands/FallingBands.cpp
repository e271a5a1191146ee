// Falling bands: the lines lie along the motion (columns for degree 90 and
// 270, rows for 0 and 180) and are grouped into strips across it.  Each
// line moves toward its start (90 up, 180 left) or its end (270 down, 0
// right) by the offset of its strip.  The slide moves one picture, the push
// both, the wipe neither (only the boundary between them moves).
#include "FallingBands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DibLib.h"
#include "LineMoves.h"

namespace FallingBands {
namespace {

using LineMoves::Mode;
using LineMoves::Move;
using LineMoves::Toward;
using numeric::Extended;
using numeric::Trunc;

// The strip curve: pi / 8 and the share of the sine at which a strip
// arrives, both extended.
constexpr Extended kC1 = 0.39269908169872414L;
constexpr Extended kC2 = 0.38L;

bool isAxis(int32_t degree) {
  return degree == 0 || degree == 90 || degree == 180 || degree == 270;
}

Extended curve(Extended q, double s) { return std::sin((q - s) * kC1 / 0.25L); }

Mode modeOf(Kind kind, bool reverse) {
  switch (kind) {
    case Kind::Slide: return reverse ? Mode::SlideIn : Mode::SlideOut;
    case Kind::Push: return Mode::Push;
    case Kind::Wipe: break;
  }
  return Mode::Wipe;
}

// A line one pixel long has no room to travel: its offset is 0 whatever the
// time, and the rule "B only once the seam has left its first place" would
// keep it A to the end.  It shows B instead once its strip has arrived,
// which is when a longer line is all B: where q runs with p, when the curve
// reaches its end; where q runs back (q = 1 - p), when it is back at 0.
bool stripArrived(Extended q, double s, bool qRunsWithP) {
  if (!qRunsWithP) return !(q > s);
  return q > s && curve(q, s) >= kC2;
}

}  // namespace

void resetBeforeDialog(Settings& settings) {
  const int32_t d = settings.degree;
  const bool straight = d == 0 || d == 90 || d == 180 || d == 270;
  if (!straight || settings.bands < 1 || settings.bands > kMaxBands) {
    settings.degree = kDefaultDegree;
    settings.bands = kDefaultBands;
    settings.reverse = 0;
    settings.otherEnd = 0;
  }
}

void repairAfterFrame(const wipes::Frame& frame, Settings& settings) {
  if (frame.p > 0) settings.bands = drawnBands(settings.bands);
}

void appendDecoration(plugin::PresentationState& state, Kind kind, const Settings& settings) {
  const char* sense = kind != Kind::Slide ? "" : settings.reverse ? " In" : " Out";
  char text[48];
  std::snprintf(text, sizeof text, "%s (%d\xB0,%d)", sense, settings.degree, settings.bands);
  plugin::appendToName(state, text);
}

int64_t stripOf(int32_t v, int32_t lines, int32_t bands) {
  if (bands <= 1) return 1;
  const Extended step = Extended(lines) / bands;
  if (!(step > 0)) return bands;
  auto before = [&](int64_t k) { return Extended(v) < Extended(k) * step; };
  // Close to the answer at once; then settled with the comparison itself.
  int64_t k = std::clamp<int64_t>(Trunc(Extended(v) / step) + 1, 1, bands);
  while (k > 1 && before(k - 1)) --k;
  while (k < bands && !before(k)) ++k;
  return k;
}

int32_t stripOffset(Extended q, double s, int32_t length) {
  if (!(q > s)) return 0;
  const Extended travelled = curve(q, s) * (length - 1) / kC2;
  return int32_t(std::clamp<int64_t>(Trunc(travelled), 0, std::max(length - 1, 0)));
}

HGLOBAL render(const wipes::Frame& frame, Kind kind, const Settings& settings, Walk walk) {
  if (!DibLib::isSupportedDib(frame.a)) return nullptr;
  const DibLib::DibHeader a = DibLib::readHeader(frame.a);
  const int32_t degree = settings.degree;
  if (!(frame.p > 0) || !isAxis(degree) || a.biWidth == 0 || a.biHeight == 0)
    return DibLib::copy24(frame.a);

  // The export's progress never exceeds 1.
  const Extended p = std::min(frame.p, 1.0);
  const bool vertical = degree == 90 || degree == 270;
  const int32_t lines = vertical ? a.biWidth : a.biHeight;
  const int32_t length = vertical ? a.biHeight : a.biWidth;
  const Toward toward = degree == 90 || degree == 180 ? Toward::Start : Toward::End;
  const bool slideIn = kind == Kind::Slide && settings.reverse;
  const Mode mode = modeOf(kind, settings.reverse);
  const int32_t bands = drawnBands(settings.bands);
  // Where the lines travel toward the start, or B slides in toward the end,
  // the strips run backwards in time: q = 1 - p, counted from the far end.
  const bool qRunsWithP = (toward == Toward::Start) == slideIn;
  const Extended q = qRunsWithP ? p : 1 - p;
  const bool fromFirstLine = qRunsWithP != (settings.otherEnd != 0);

  LineMoves::LineMoveList moves(size_t(lines), std::nullopt);
  int64_t strip = 0;  // the strip of the line before, whose offset is known
  int32_t offset = 0;
  double start = 0;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t v = fromFirstLine ? i : lines - 1 - i;
    if (const int64_t k = stripOf(v, lines, bands); k != strip) {
      strip = k;
      start = static_cast<double>(Extended(k - 1) * 0.75L / bands);
      offset = stripOffset(q, start, length);
    }
    const int32_t seam = slideIn ? length - 1 - offset : offset;
    // B shows once the seam has left the place it starts from.
    bool drawB = toward == Toward::Start ? seam < length - 1 : seam > 0;
    if (length == 1) drawB = stripArrived(q, start, qRunsWithP);
    moves[i] = Move{mode, toward, seam, drawB};
  }
  return walk == Walk::ByLines ? LineMoves::drawLines(frame, !vertical, moves)
                               : LineMoves::drawLinesPixelByPixel(frame, !vertical, moves);
}

}  // namespace FallingBands
