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
using numeric::Trunc32;
using wipes::Frame;

constexpr int8_t kWave[10] = {0, 1, 2, 2, 1, 0, -1, -2, -2, -1};
constexpr int32_t kMostShift = 2;
static_assert(kWave[2] == kWave[3] && kWave[7] == kWave[8], "the flap moves these pairs as one");

// Where the wave starts on this frame: g = 5 x the frame counter after its
// advance, so that consecutive frames start half a wave apart.  Only g mod
// 10 is ever used, and that is 5 for an odd counter and 0 for an even one
// (a wrapped, negative counter included).
int32_t wavePhase(int32_t counter) {
  const int32_t advanced = numeric::advanceCounter(counter);
  return advanced % 2 != 0 ? 5 : 0;
}

// The moving picture as the flap shows it: line i (a column for degree 0,
// a row for any other degree) shifted along itself by wave[(g + i) mod 10]
// pixels, so that its pixel j shows the picture's pixel j + d of that line,
// or black where j + d leaves the picture.
//
// The rippled lines are written straight to where they show: only the
// lines the curtains carry are ever formed, and no rippled picture is kept.
class Flap {
 public:
  Flap(int32_t degree, int32_t phase, int32_t width, int32_t height)
      : columns_(degree == 0),
        phase_(phase),
        width_(width),
        height_(height),
        black_(3 * size_t(width) + 1, 0) {}

  Axis axis() const { return columns_ ? Axis::Columns : Axis::Rows; }

  // Lines from..from + n - 1 of `source`, rippled, onto lines to..to + n - 1
  // of `target` (another picture).
  void copy(const Dib24View& target, int32_t to, const Dib24View& source, int32_t from,
            int32_t n) const {
    if (n <= 0) return;
    if (columns_)
      copyColumns(target, to, source, from, n);
    else
      copyRows(target, to, source, from, n);
  }

 private:
  int32_t shift(int32_t line) const { return kWave[(phase_ + line) % 10]; }

  // Row by row: pixel x of the target row y comes from row y + d of source
  // column x' (x' running with x), d the shift of column x'.  The five rows
  // y - 2 .. y + 2 are looked up once per row, black outside the picture,
  // and so is the row each of the ten column phases reads.  Pixels move
  // four bytes at a time, ten in a block, the fourth byte being overwritten
  // by the next pixel; the last pixel of the run, which may be the last of
  // its row, moves three.
  void copyColumns(const Dib24View& target, int32_t to, const Dib24View& source, int32_t from,
                   int32_t n) const {
    const int32_t last = from + n - 1;
    for (int32_t y = 0; y < height_; ++y) {
      const unsigned char* rows[2 * kMostShift + 1];
      for (int32_t d = -kMostShift; d <= kMostShift; ++d)
        rows[d + kMostShift] = y + d >= 0 && y + d < height_ ? source.row(y + d) : black_.data();
      const unsigned char* byPhase[10];
      for (int32_t r = 0; r < 10; ++r) byPhase[r] = rows[kWave[r] + kMostShift];
      unsigned char* out = target.at(to, y);
      int32_t x = from, r = (phase_ + from) % 10;
      if (r != 0)  // up to the first column of phase 0
        for (; x < last && r < 10; ++x, ++r, out += 3) std::memcpy(out, byPhase[r] + 3 * size_t(x), 4);
      r %= 10;
      for (; x + 10 <= last; x += 10, out += 30) {
        const size_t at = 3 * size_t(x);
        // Phases 2 and 3, and 7 and 8, read one row (shifts 2 and -2): those
        // pairs move as one eight-byte piece.
        std::memcpy(out, byPhase[0] + at, 4);
        std::memcpy(out + 3, byPhase[1] + at + 3, 4);
        std::memcpy(out + 6, byPhase[2] + at + 6, 8);
        std::memcpy(out + 12, byPhase[4] + at + 12, 4);
        std::memcpy(out + 15, byPhase[5] + at + 15, 4);
        std::memcpy(out + 18, byPhase[6] + at + 18, 4);
        std::memcpy(out + 21, byPhase[7] + at + 21, 8);
        std::memcpy(out + 27, byPhase[9] + at + 27, 4);
      }
      for (; x < last; ++x, out += 3) {
        std::memcpy(out, byPhase[r] + 3 * size_t(x), 4);
        r = r == 9 ? 0 : r + 1;
      }
      std::memcpy(out, byPhase[r] + 3 * size_t(last), 3);
    }
  }

  // Each row moves along itself: one copy and black at an end.
  void copyRows(const Dib24View& target, int32_t to, const Dib24View& source, int32_t from,
                int32_t n) const {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t d = shift(from + i);
      const int32_t first = std::max(0, -d), end = std::max(first, std::min(width_, width_ - d));
      unsigned char* out = target.row(to + i);
      std::memset(out, 0, 3 * size_t(first));
      if (end > first)
        std::memcpy(out + 3 * size_t(first), source.at(first + d, from + i), 3 * size_t(end - first));
      std::memset(out + 3 * size_t(end), 0, 3 * size_t(width_ - end));
    }
  }

  bool columns_;
  int32_t phase_, width_, height_;
  std::vector<unsigned char> black_;  // a row of black, and a byte for four-byte reads
};

// How lines of the moving picture reach the output: as they are, or
// rippled by the flap.
struct Carry {
  const Lines& lines;
  const Flap* flap;
  void operator()(const Dib24View& target, int32_t to, const Dib24View& source, int32_t from,
                  int32_t n) const {
    if (flap)
      flap->copy(target, to, source, from, n);
    else
      lines.copy(target, to, source, from, n);
  }
};

// Slide in: with T = half * p lines travelled, lines 0..T show B's lines
// c - T..c and lines m - T..m its lines c..c + T; the rest keeps A.
void slideIn(const wipes::WipeCanvas& canvas, const Carry& carry, Extended p) {
  const int32_t m = carry.lines.count() - 1, c = m / 2;
  const int32_t travelled = Trunc32(Extended(m) / 2 * p);
  carry(canvas.out(), 0, canvas.b(), c - travelled, travelled + 1);
  carry(canvas.out(), m - travelled, canvas.b(), c, travelled + 1);
}

// Slide out: with R = (1 - p) * half lines left to go, A's halves move
// outwards, lines c - R..c to 0..R and c..c + R to m - R..m, and B fills
// the gap R..m - R.  `a` is A as it moves: the output itself (still the
// copy of A; the lines are read before they are overwritten), or A read
// for the flap.
void slideOut(const wipes::WipeCanvas& canvas, const Carry& carry, const Dib24View& a, Extended p) {
  const int32_t m = carry.lines.count() - 1, c = m / 2;
  const int32_t left = Trunc32((1 - p) * (Extended(m) / 2));
  carry(canvas.out(), 0, a, c - left, left + 1);
  carry(canvas.out(), m - left, a, c, left + 1);
  if (m - 2 * left >= 0) carry.lines.copy(canvas.out(), left, canvas.b(), left, m - 2 * left + 1);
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

}  // namespace

void resetOutOfRange(Settings& settings) {
  if (!Curtains::axisOf(settings.degree)) settings.degree = 0;
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  plugin::appendToName(state, settings.reverse ? " In (" : " Out (");
  plugin::appendToName(state, settings.degree != 0 ? "Vertical" : "Horizontal");
  plugin::appendToName(state, settings.flap ? ", Flap)" : ")");
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const int32_t w = canvas.width(), h = canvas.height();
  if (w == 0 || h == 0) return canvas.finish();
  const std::optional<Axis> axis = Curtains::axisOf(settings.degree);
  const bool moves = frame.p > 0 && axis;
  const bool slidingIn = settings.reverse != 0;
  if (moves && !canvas.attachB()) return nullptr;

  std::optional<Flap> flap;
  if (settings.flap) flap.emplace(settings.degree, wavePhase(frame.counter), w, h);
  // Sliding out with the flap, A is read as it ripples: the input itself,
  // or a 24-bit copy when A has another depth.
  std::optional<FramePicture> a24;
  Dib24View a = canvas.out();
  if (flap && !slidingIn) {
    if (DibLib::isReadable24(frame.a, w, h)) {
      a = Dib24View(frame.a);
    } else {
      a24.emplace(DibLib::copy24(frame.a));
      if (!*a24) return nullptr;
      a = a24->view();
    }
  }

  if (!moves) {
    // No curtain moves; sliding out, A still ripples (in rows for any
    // degree but 0).
    if (flap && !slidingIn) {
      const Lines all{flap->axis(), w, h};
      flap->copy(canvas.out(), 0, a, 0, all.count());
    }
    return canvas.finish();
  }

  const Lines lines{*axis, w, h};
  const Carry carry{lines, flap ? &*flap : nullptr};
  // The export's progress never exceeds 1; T and R stay within 0..c for p in (0, 1].
  const Extended p = std::min(frame.p, 1.0);
  if (slidingIn)
    slideIn(canvas, carry, p);
  else
    slideOut(canvas, carry, a, p);
  return canvas.finish();
}

}  // namespace CurtainS
