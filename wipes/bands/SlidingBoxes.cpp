// Sliding Boxes: the picture is cut into boxes, strips of rows (up, down) or
// columns (left, right) across the whole picture.  Slide out: A's boxes
// leave one after another in the chosen direction, the box at the leading
// edge first, uncovering B behind and between them.  Slide in: B's boxes
// come in one after another from the opposite edge and stack up from the
// leading edge.  A moving box travels twice the picture's extent per unit of
// progress, one box's gap behind the box ahead of it.
#include "SlidingBoxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Numeric.h"

namespace SlidingBoxes {
namespace {

using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;

bool isStraight(int32_t degree) {
  return degree == 0 || degree == 90 || degree == 180 || degree == 270;
}

// Rows for up and down, columns for left and right.
bool alongRows(int32_t degree) { return degree == 90 || degree == 270; }

// Up and left move towards position 0, down and right towards the extent.
bool towardsStart(int32_t degree) { return degree == 90 || degree == 180; }

// The part of a span copy that lands: k = lo .. hi - 1 copies line s + k to
// line t + k, each inside the picture's extent d.  Spans reaching outside
// are clipped, never wrapped.
struct Clipped {
  int64_t lo, hi;
  Clipped(int64_t s, int64_t n, int64_t t, int64_t d)
      : lo(std::max<int64_t>({0, -s, -t})), hi(std::min<int64_t>({n, d - s, d - t})) {}
  bool empty() const { return lo >= hi; }
};

// Span copies straight on the output's rows: whole-row copies for row
// boxes, runs within each row for column boxes.  A move within the output
// behaves as if the span had been copied aside first: rows are walked away
// from the side they move to, runs are memmoves.
class Lines {
 public:
  Lines(const wipes::WipeCanvas& canvas, bool rows)
      : out_(canvas.out()), b_(canvas.b()), rows_(rows), w_(canvas.width()), h_(canvas.height()) {}

  void copyFromB(int64_t s, int64_t n, int64_t t) const { copy(b_, s, n, t); }
  void move(int64_t s, int64_t n, int64_t t) const {
    if (s != t) copy(out_, s, n, t);
  }

 private:
  void copy(const DibLib::Dib24View& from, int64_t s, int64_t n, int64_t t) const {
    const Clipped k(s, n, t, rows_ ? h_ : w_);
    if (k.empty()) return;
    if (rows_) {
      auto row = [&](int64_t i) {
        std::memmove(out_.row(int32_t(t + i)), from.row(int32_t(s + i)), 3 * size_t(w_));
      };
      if (t > s) {
        for (int64_t i = k.hi - 1; i >= k.lo; --i) row(i);
      } else {
        for (int64_t i = k.lo; i < k.hi; ++i) row(i);
      }
      return;
    }
    const size_t bytes = 3 * size_t(k.hi - k.lo);
    for (int32_t y = 0; y < h_; ++y)
      std::memmove(out_.at(int32_t(t + k.lo), y), from.at(int32_t(s + k.lo), y), bytes);
  }

  const DibLib::Dib24View& out_;
  const DibLib::Dib24View& b_;
  bool rows_;
  int32_t w_, h_;
};

// The same copies pixel by pixel, a move reading from a copy of the output
// taken before it.
class Pixels {
 public:
  Pixels(const wipes::WipeCanvas& canvas, bool rows)
      : out_(canvas.out()), b_(canvas.b()), rows_(rows), w_(canvas.width()), h_(canvas.height()) {}

  void copyFromB(int64_t s, int64_t n, int64_t t) const {
    copy([&](int32_t x, int32_t y) { return b_.get(x, y); }, s, n, t);
  }
  void move(int64_t s, int64_t n, int64_t t) const {
    // Only the lines inside the picture can be read.
    const int64_t d = rows_ ? h_ : w_, across = rows_ ? w_ : h_;
    const int64_t first = std::max<int64_t>(s, 0), end = std::min(s + n, d);
    std::vector<uint32_t> aside;
    for (int64_t line = first; line < end; ++line)
      for (int32_t c = 0; c < across; ++c)
        aside.push_back(rows_ ? out_.get(c, int32_t(line)) : out_.get(int32_t(line), c));
    copy(
        [&](int32_t x, int32_t y) {
          const int64_t line = rows_ ? y : x, c = rows_ ? x : y;
          return aside[size_t((line - first) * across + c)];
        },
        s, n, t);
  }

 private:
  template <class Source>
  void copy(Source source, int64_t s, int64_t n, int64_t t) const {
    const int64_t d = rows_ ? h_ : w_, across = rows_ ? w_ : h_;
    for (int64_t k = 0; k < n; ++k) {
      if (s + k < 0 || s + k >= d || t + k < 0 || t + k >= d) continue;
      const int32_t from = int32_t(s + k), to = int32_t(t + k);
      for (int32_t c = 0; c < across; ++c) {
        if (rows_)
          out_.set(c, to, source(c, from));
        else
          out_.set(to, c, source(from, c));
      }
    }
  }

  const DibLib::Dib24View& out_;
  const DibLib::Dib24View& b_;
  bool rows_;
  int32_t w_, h_;
};

// The boxes of one frame: N boxes of b = D / N lines over the extent D.
// Positions are truncated where the motion says so and compared unrounded
// elsewhere; every product is formed in extended precision.
class Boxes {
 public:
  Boxes(int64_t extent, int64_t count, double p)
      : d_(extent), n_(count), b_(Extended(extent) / Extended(count)), p_(p), q_(1 - p_) {}

  // B's boxes come in over A.  A box that has reached its home is one line
  // longer, closing the seam truncation leaves to its neighbour.
  template <class Copier>
  void slideIn(const Copier& lines, bool towardsStart) const {
    const int64_t length = Trunc(b_);
    for (int64_t i = 0; i < n_; ++i) {
      if (towardsStart) {  // box i is the i-th from position 0
        const Extended home = Extended(i) * b_;
        int64_t t = Trunc(2 * b_ * Extended(i) + Extended(d_) - 2 * Extended(d_) * p_);
        int64_t n = length;
        if (t < home) {  // arrived
          t = Trunc(home);
          n = length + 1;
        }
        if (t < d_) lines.copyFromB(Trunc(home), n, t);
      } else {  // box i is the i-th from position D
        const Extended home = Extended(d_) - Extended(i + 1) * b_;
        int64_t t = Trunc(2 * Extended(d_) * p_ - 2 * b_ * Extended(i + 1));
        int64_t n = length;
        if (t > home) {  // arrived
          t = Trunc(home);
          n = length + 1;
        }
        if (t < d_) lines.copyFromB(Trunc(home), n, t);
      }
    }
  }

  // A's boxes leave: first every box moves within the output, the leading
  // box first; then B behind the last box; then B in the gap in front of
  // each box.
  template <class Copier>
  void slideOut(const Copier& lines, bool towardsStart) const {
    const int64_t length = Trunc(b_);
    const Extended d = Extended(d_);
    if (towardsStart) {  // box i is the i-th from position D; box N - 1 leads
      for (int64_t i = n_ - 1; i >= 0; --i) {
        const int64_t t = outTowardsStart(i);
        if (t < d_) lines.move(Trunc(d - Extended(i + 1) * b_), length, t);
      }
      const int64_t m = Trunc(2 * d * q_);
      if (m < d_) lines.copyFromB(m, d_ - m, m);
      for (int64_t i = n_ - 1; i >= 0; --i) {
        const int64_t t = outTowardsStart(i);
        int64_t u = Trunc(2 * d * q_ - 2 * b_ * Extended(i + 1));
        const Extended limit = d - Extended(i) * b_;
        if (u > limit) u = Trunc(limit);
        if (u < d_ && u < t) lines.copyFromB(u, t - u, u);
      }
      return;
    }
    // box i is the i-th from position 0; box N - 1 leads
    for (int64_t i = n_ - 1; i >= 0; --i) {
      const Extended home = Extended(i) * b_;
      int64_t t = Trunc(2 * b_ * Extended(i) + d - 2 * d * q_);
      if (t < home) t = Trunc(home);
      if (t < d_) lines.move(Trunc(home), length, t);
    }
    const int64_t m = Trunc(d - 2 * d * q_);
    if (m > 0) lines.copyFromB(0, m, 0);
    for (int64_t i = 0; i < n_; ++i) {
      const Extended next = Extended(i + 1) * b_;
      int64_t u = Trunc(2 * b_ * Extended(i) + d - 2 * d * q_ + b_);
      if (u < next) u = Trunc(next);
      int64_t v = Trunc(2 * b_ * Extended(i + 1) + d - 2 * d * q_);
      if (v < next) v = Trunc(next);
      if (u < d_ && u < v) lines.copyFromB(u, v - u, u);
    }
  }

 private:
  // Where box i of the up and left directions stands; a box that has not
  // started stays at its home.
  int64_t outTowardsStart(int64_t i) const {
    const Extended home = Extended(d_) - Extended(i + 1) * b_;
    const int64_t t = Trunc(2 * Extended(d_) * q_ - 2 * b_ * Extended(i) - b_);
    return t > home ? Trunc(home) : t;
  }

  int64_t d_, n_;
  Extended b_;
  Extended p_, q_;
};

template <class Copier>
HGLOBAL renderWith(const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  if (!(frame.p > 0) || !isStraight(settings.degree)) return canvas.finish();
  const int32_t count = std::max(settings.bands, 1);
  if (count > kMostBoxes) return nullptr;
  if (canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;

  const bool rows = alongRows(settings.degree);
  const Copier lines(canvas, rows);
  const Boxes boxes(rows ? canvas.height() : canvas.width(), count, frame.p);
  if (settings.reverse)
    boxes.slideIn(lines, towardsStart(settings.degree));
  else
    boxes.slideOut(lines, towardsStart(settings.degree));
  return canvas.finish();
}

}  // namespace

void repairBands(Settings& settings) {
  if (settings.bands < 1) settings.bands = 1;
}

void resetBeforeDialog(Settings& settings) {
  if (!isStraight(settings.degree) || settings.bands < 1 || settings.bands > 9999)
    settings = kDefaults;
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderWith<Lines>(frame, settings);
}

HGLOBAL renderCopyingAside(const Frame& frame, const Settings& settings) {
  return renderWith<Pixels>(frame, settings);
}

HGLOBAL Unit::render(const Frame& frame, Settings& settings) {
  // Only a frame that moves boxes repairs the record; a picture A that
  // cannot be read makes no frame at all.
  if (frame.p > 0 && DibLib::isSupportedDib(frame.a)) repairBands(settings);
  return SlidingBoxes::render(frame, settings);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  char text[48];
  std::snprintf(text, sizeof text, " %s (%d\xB0,%d)", settings.reverse ? "In" : "Out",
                settings.degree, settings.bands);
  plugin::appendToName(state, text);
}

}  // namespace SlidingBoxes
