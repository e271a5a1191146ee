// Vanishing Bands: stripes of picture B appear across picture A at one
// edge and thicken until the bands of A between them have vanished; the
// wave travels across the picture.  The spacing comes from the frame count:
// about half as many stripes as frames, and from one frame to the next the
// pattern advances one spacing, so on screen the stripes stand and grow.
#include "VanishingBands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Numeric.h"
#include "core/Decoration.h"

namespace VanishingBands {
namespace {

using numeric::Extended;
using numeric::Trunc;
using wipes::Frame;

bool isStraight(int32_t degree) {
  return degree == 0 || degree == 90 || degree == 180 || degree == 270;
}

// Up and down draw stripes of rows, left and right stripes of columns.
bool alongRows(int32_t degree) { return degree == 90 || degree == 270; }

// Down and right draw the mirror image of up and left.
bool mirrored(int32_t degree) { return degree == 270 || degree == 0; }

// Stripes 1 .. s + 1 over the extent D, s = length - 1 (at least 1).
// Stripe i starts at pos(i) and is th(i) lines thick; the first half grow
// from nothing to about the spacing, the rest are one line more than the
// spacing so that neighbours leave no seam.
class Stripes {
 public:
  Stripes(int64_t extent, int32_t length, double p)
      : d_(extent),
        s_(std::max<int64_t>(int64_t(length) - 1, 1)),
        step_(Trunc(Extended(2 * d_) / Extended(s_))),
        lead_(Trunc(Extended(2 * d_) * Extended(p))) {}

  int64_t last() const { return s_ + 1; }
  int64_t extent() const { return d_; }

  int64_t thickness(int64_t i) const {
    if (Extended(i) <= Extended(s_) / 2)  // s >= 2 here: s - 1 is no zero
      return Trunc(Extended(step_) * Extended(2 * i - 2) / Extended(s_ - 1));
    return step_ + 1;
  }
  // 2 (i - 1) D is an integer below 2^64, exact in extended precision.
  int64_t position(int64_t i) const {
    return Trunc(Extended(d_ - lead_) + Extended(2 * (i - 1)) * Extended(d_) / Extended(s_));
  }

  // The lines [first, end) a stripe covers, before clipping to the picture.
  struct Span {
    int64_t first, end;
  };
  Span lines(int64_t pos, int64_t th, bool mirror) const {
    if (mirror) return {d_ - pos - th, d_ - pos};
    return {pos, pos + th};
  }

 private:
  int64_t d_, s_;
  int64_t step_;  // the spacing: Trunc(2D / s)
  int64_t lead_;  // how far the pattern has come: Trunc(2D p)
};

// Copies B's lines [first, end), clipped to the picture, into the output.
void copyLinesOfB(const wipes::WipeCanvas& canvas, bool rows, int64_t first, int64_t end) {
  const int64_t d = rows ? canvas.height() : canvas.width();
  first = std::max<int64_t>(first, 0);
  end = std::min(end, d);
  if (first >= end) return;
  if (rows) {
    for (int64_t y = first; y < end; ++y)
      std::memcpy(canvas.out().row(int32_t(y)), canvas.b().row(int32_t(y)),
                  3 * size_t(canvas.width()));
    return;
  }
  for (int32_t y = 0; y < canvas.height(); ++y)
    std::memcpy(canvas.out().at(int32_t(first), y), canvas.b().at(int32_t(first), y),
                3 * size_t(end - first));
}

// Every stripe is B copied onto its own lines, so stripes covering the same
// lines leave the same picture, and the order does not matter: the lines
// are marked first and each run of marked lines copied once.  Positions
// and thicknesses never decrease with i, so the stripes with the same lines
// as stripe i follow it in one block, found by bisection; with many more
// stripes than lines most of them are such repeats.  Position D and beyond
// lie outside the picture, and so do all stripes after.
void drawMarkedLines(const wipes::WipeCanvas& canvas, const Stripes& stripes, int32_t degree) {
  const int64_t d = stripes.extent();
  std::vector<int32_t> change(size_t(d) + 1, 0);  // +1 where a stripe starts, -1 past its end
  auto sameLines = [&](int64_t j, int64_t pos, int64_t th) {
    return stripes.position(j) == pos && stripes.thickness(j) == th;
  };
  for (int64_t i = 1; i <= stripes.last();) {
    const int64_t pos = stripes.position(i);
    if (pos >= d) break;
    const int64_t th = stripes.thickness(i);
    const Stripes::Span span = stripes.lines(pos, th, mirrored(degree));
    const int64_t first = std::max<int64_t>(span.first, 0), end = std::min(span.end, d);
    if (first < end) {
      ++change[size_t(first)];
      --change[size_t(end)];
    }
    int64_t lo = i, hi = stripes.last();  // the last stripe with the same lines
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo + 1) / 2;
      if (sameLines(mid, pos, th))
        lo = mid;
      else
        hi = mid - 1;
    }
    i = lo + 1;
  }
  const bool rows = alongRows(degree);
  int64_t depth = 0, runStart = -1;
  for (int64_t c = 0; c <= d; ++c) {
    depth += change[size_t(c)];
    const bool covered = c < d && depth > 0;
    if (covered && runStart < 0) runStart = c;
    if (!covered && runStart >= 0) {
      copyLinesOfB(canvas, rows, runStart, c);
      runStart = -1;
    }
  }
}

// Stripe after stripe, as the motion is described.
void drawEachStripe(const wipes::WipeCanvas& canvas, const Stripes& stripes, int32_t degree) {
  const bool rows = alongRows(degree);
  for (int64_t i = 1; i <= stripes.last(); ++i) {
    const int64_t pos = stripes.position(i), th = stripes.thickness(i);
    if (pos + th < 0) continue;  // wholly beyond the leading edge
    const Stripes::Span span = stripes.lines(pos, th, mirrored(degree));
    for (int64_t c = span.first; c < span.end; ++c) {
      if (c < 0 || c >= stripes.extent()) continue;
      if (rows) {
        for (int32_t x = 0; x < canvas.width(); ++x)
          canvas.out().copyPixel(x, int32_t(c), canvas.b(), x, int32_t(c));
      } else {
        for (int32_t y = 0; y < canvas.height(); ++y)
          canvas.out().copyPixel(int32_t(c), y, canvas.b(), int32_t(c), y);
      }
    }
  }
}

using Draw = void (*)(const wipes::WipeCanvas&, const Stripes&, int32_t);

HGLOBAL renderWith(Draw draw, const Frame& frame, const Settings& settings) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  if (!(frame.p > 0) || !isStraight(settings.degree)) return canvas.finish();
  if (canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  const bool rows = alongRows(settings.degree);
  // The export's progress never exceeds 1.
  const Stripes stripes(rows ? canvas.height() : canvas.width(), frame.length,
                        std::min(frame.p, 1.0));
  draw(canvas, stripes, settings.degree);
  return canvas.finish();
}

}  // namespace

void resetBeforeDialog(Settings& settings) {
  if (!isStraight(settings.degree)) settings.degree = 0;
}

HGLOBAL render(const Frame& frame, const Settings& settings) {
  return renderWith(drawMarkedLines, frame, settings);
}

HGLOBAL renderStripeByStripe(const Frame& frame, const Settings& settings) {
  return renderWith(drawEachStripe, frame, settings);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  wipes::appendDegree(state, settings.degree);
}

}  // namespace VanishingBands
