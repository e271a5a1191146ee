// Curtain Slide+: a picture split at its centre line into two halves that
// slide apart or together like curtains.  Sliding out, picture A's halves
// move from the middle to the edges over the standing picture B; sliding
// in, picture B's halves come in from the edges over the standing picture
// A.  The flap shifts each line of the moving picture by a small wave that
// starts half a period later on every other frame.
#include "CurtainS.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "Curtains.h"
#include "Numeric.h"

namespace CurtainS {
namespace {

using Curtains::Axis;
using Curtains::Lines;
using DibLib::Dib24View;
using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;

constexpr int8_t kWave[10] = {0, 1, 2, 2, 1, 0, -1, -2, -2, -1};
constexpr int32_t kMostShift = 2;

// Where the wave starts on this frame: g = 5 x the frame counter after its
// advance, so that consecutive frames start half a wave apart.  Only g mod
// 10 is ever used, and that is 5 for an odd counter and 0 for an even one
// (a wrapped, negative counter included).
int32_t wavePhase(int32_t counter) {
  const int32_t advanced = int32_t(uint32_t(counter) + 1u);
  return advanced % 2 != 0 ? 5 : 0;
}

// A 24-bit picture made for one frame, locked while it lives.
class FramePicture {
 public:
  explicit FramePicture(HGLOBAL handle) : handle_(handle), lock_(handle) {
    if (lock_) view_ = Dib24View(lock_.get());
  }
  explicit operator bool() const { return bool(lock_); }
  const Dib24View& view() const { return view_; }

 private:
  DibLib::DibHandle handle_;
  DibLib::GlobalLockGuard lock_;
  Dib24View view_;
};

// The flap along the columns (degree 0): pixel (x, y) of the target is the
// source's (x, y + d) for column x's shift d, black where y + d leaves the
// picture.  Row by row, each pixel comes from one of the five source rows
// y - 2 .. y + 2.
void rippleColumns(const Dib24View& target, const Dib24View& source, int32_t w, int32_t h,
                   int32_t phase) {
  std::vector<int8_t> shift(static_cast<size_t>(w));
  for (int32_t x = 0; x < w; ++x) shift[size_t(x)] = kWave[(phase + x) % 10];
  for (int32_t y = 0; y < h; ++y) {
    const unsigned char* rows[2 * kMostShift + 1];
    for (int32_t d = -kMostShift; d <= kMostShift; ++d)
      rows[d + kMostShift] = y + d >= 0 && y + d < h ? source.row(y + d) : nullptr;
    unsigned char* to = target.row(y);
    for (int32_t x = 0; x < w; ++x, to += 3) {
      const unsigned char* from = rows[shift[size_t(x)] + kMostShift];
      if (from)
        std::memcpy(to, from + 3 * size_t(x), 3);
      else
        std::memset(to, 0, 3);
    }
  }
}

// The flap along the rows (any other degree): pixel (x, y) of the target is
// the source's (x + d, y) for row y's shift d, black where x + d leaves the
// picture.
void rippleRows(const Dib24View& target, const Dib24View& source, int32_t w, int32_t h,
                int32_t phase) {
  for (int32_t y = 0; y < h; ++y) {
    const int32_t d = kWave[(phase + y) % 10];
    const int32_t first = std::max(0, -d), end = std::max(first, std::min(w, w - d));
    unsigned char* to = target.row(y);
    std::memset(to, 0, 3 * size_t(first));
    if (end > first)
      std::memcpy(to + 3 * size_t(first), source.at(first + d, y), 3 * size_t(end - first));
    std::memset(to + 3 * size_t(end), 0, 3 * size_t(w - end));
  }
}

void ripple(const Dib24View& target, const Dib24View& source, int32_t w, int32_t h, int32_t degree,
            int32_t phase) {
  if (degree == 0)
    rippleColumns(target, source, w, h, phase);
  else
    rippleRows(target, source, w, h, phase);
}

// Slide in: with T = half * p lines travelled, lines 0..T show the curtain's
// lines c - T..c and lines m - T..m its lines c..c + T; the rest keeps A.
void slideIn(const Dib24View& out, const Dib24View& curtain, const Lines& lines, Extended p) {
  const int32_t m = lines.count() - 1, c = m / 2;
  const int32_t travelled = int32_t(Trunc(Extended(m) / 2 * p));
  lines.copy(out, 0, curtain, c - travelled, travelled + 1);
  lines.copy(out, m - travelled, curtain, c, travelled + 1);
}

// Slide out: with R = (1 - p) * half lines left to go, A's halves (as the
// output holds them, rippled or not) move outwards, lines c - R..c to 0..R
// and c..c + R to m - R..m, and B fills the gap R..m - R.
void slideOut(const Dib24View& out, const Dib24View& b, const Lines& lines, Extended p) {
  const int32_t m = lines.count() - 1, c = m / 2;
  const int32_t left = int32_t(Trunc((1 - p) * (Extended(m) / 2)));
  lines.copy(out, 0, out, c - left, left + 1);
  lines.copy(out, m - left, out, c, left + 1);
  if (m - 2 * left >= 0) lines.copy(out, left, b, left, m - 2 * left + 1);
}

}  // namespace

void resetOutOfRange(Settings& settings) {
  if (!Curtains::axisOf(settings.degree)) settings.degree = 0;
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const int32_t w = canvas.width(), h = canvas.height();
  if (w == 0 || h == 0) return canvas.finish();
  const std::optional<Axis> axis = Curtains::axisOf(settings.degree);
  const bool moves = frame.p > 0 && axis;
  const bool slidingIn = settings.reverse != 0, flap = settings.flap != 0;
  if (moves && !canvas.attachB()) return nullptr;
  const int32_t phase = wavePhase(frame.counter);

  // Sliding out, A's halves ripple: the output becomes the rippled A, read
  // from A itself, or from a 24-bit copy when A has another depth.
  if (flap && !slidingIn) {
    if (DibLib::isReadable24(frame.a, w, h)) {
      ripple(canvas.out(), Dib24View(frame.a), w, h, settings.degree, phase);
    } else {
      const FramePicture a(DibLib::copy24(frame.a));
      if (!a) return nullptr;
      ripple(canvas.out(), a.view(), w, h, settings.degree, phase);
    }
  }
  if (!moves) return canvas.finish();

  const Lines lines{*axis, w, h};
  // The export's progress never exceeds 1; T and R stay within 0..c for p in (0, 1].
  const Extended p = std::min(frame.p, 1.0);
  if (!slidingIn) {
    slideOut(canvas.out(), canvas.b(), lines, p);
  } else if (!flap) {
    slideIn(canvas.out(), canvas.b(), lines, p);
  } else {
    // B's halves ripple: B rippled into a black picture of A's size first.
    const FramePicture rippled(DibLib::allocDib24(w, h));
    if (!rippled) return nullptr;
    ripple(rippled.view(), canvas.b(), w, h, settings.degree, phase);
    slideIn(canvas.out(), rippled.view(), lines, p);
  }
  return canvas.finish();
}

}  // namespace CurtainS
