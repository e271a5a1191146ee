// Frames drawn row by row in a fixed row order, where every pixel either
// takes picture B at its own place, takes a shifted pixel (of picture B, or
// of the output itself as it stands at that moment), or stays as it is.
// Cross slides, centre merges and ripples share it: their rows are whole
// rows of B, whole rows left alone, or rows whose columns follow one plan
// per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "core/WipeFrame.h"

namespace ShiftRows {

enum class Take : uint8_t {
  Keep,     // the pixel stays as it is
  OwnB,     // picture B's pixel at the same place
  Shifted,  // the pixel of the shift source at (from column, from row)
};

// What the columns of a row do, as runs of neighbouring columns; a run of
// shifted columns reads neighbouring source columns.
struct Run {
  Take take;
  int32_t x, count;
  int32_t from;  // source column of the run's first column (Shifted)
};

class ColumnPlan {
 public:
  // take(x) and from(x) for x in 0..width-1.  A shifted column whose source
  // column lies outside the picture stays as it is.
  template <class TakeOf, class FromOf>
  ColumnPlan(int32_t width, TakeOf takeOf, FromOf fromOf) {
    for (int32_t x = 0; x < width; ++x) {
      Take take = takeOf(x);
      int64_t from = take == Take::Shifted ? int64_t(fromOf(x)) : 0;
      if (take == Take::Shifted && (from < 0 || from >= width)) take = Take::Keep;
      add(take, x, int32_t(from));
    }
  }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  void add(Take take, int32_t x, int32_t from);
  std::vector<Run> runs_;
};

// Where shifted pixels come from.
enum class Source {
  B,       // picture B, which nothing writes
  Output,  // the output in its current state, pixels written earlier included
};

// Draws rows of one frame on a canvas whose picture B is attached.
class RowPainter {
 public:
  RowPainter(const wipes::WipeCanvas& canvas, const ColumnPlan& plan, Source source)
      : canvas_(canvas), plan_(plan), source_(source) {}

  // Row y becomes picture B's row y.
  void ownB(int32_t y) const;
  // Row y follows the column plan, shifted columns reading row fromRow; a
  // source row outside the picture leaves those columns as they are.
  void columns(int32_t y, int64_t fromRow) const;

 private:
  const wipes::WipeCanvas& canvas_;
  const ColumnPlan& plan_;
  Source source_;
};

}  // namespace ShiftRows
