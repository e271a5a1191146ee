#include "ShiftRows.h"

#include <cstring>

namespace ShiftRows {

void ColumnPlan::add(Take take, int32_t x, int32_t from) {
  if (!runs_.empty()) {
    Run& last = runs_.back();
    const bool continues = last.take == take && last.x + last.count == x &&
                           (take != Take::Shifted || last.from + last.count == from);
    if (continues) {
      ++last.count;
      return;
    }
  }
  runs_.push_back({take, x, 1, from});
}

void RowPainter::ownB(int32_t y) const {
  std::memcpy(canvas_.out().at(0, y), canvas_.b().at(0, y), 3 * size_t(canvas_.width()));
}

void RowPainter::columns(int32_t y, int64_t fromRow) const {
  const DibLib::Dib24View& out = canvas_.out();
  const DibLib::Dib24View& b = canvas_.b();
  const DibLib::Dib24View& shifted = source_ == Source::B ? b : out;
  const bool sourceRowInside = fromRow >= 0 && fromRow < canvas_.height();
  const int32_t g = int32_t(fromRow);

  // A row that reads itself sees, left of the pixel being written, what
  // this row has already written: pixel by pixel, in column order.
  if (source_ == Source::Output && fromRow == y) {
    for (const Run& run : plan_.runs()) {
      for (int32_t i = 0; i < run.count; ++i) {
        const int32_t x = run.x + i;
        if (run.take == Take::OwnB)
          out.copyPixel(x, y, b, x, y);
        else if (run.take == Take::Shifted)
          out.copyPixel(x, y, out, run.from + i, y);
      }
    }
    return;
  }

  // Any other source row stays as it is while this row is written, so the
  // order within the row does not matter and runs are copied whole.
  for (const Run& run : plan_.runs()) {
    const size_t bytes = 3 * size_t(run.count);
    if (run.take == Take::OwnB)
      std::memcpy(out.at(run.x, y), b.at(run.x, y), bytes);
    else if (run.take == Take::Shifted && sourceRowInside)
      std::memcpy(out.at(run.x, y), shifted.at(run.from, g), bytes);
  }
}

}  // namespace ShiftRows
