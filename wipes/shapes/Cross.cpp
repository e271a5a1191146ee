// Cross Wipe In / Out and Diamond Wipe Out / In: every pixel shows picture B
// when it lies inside (or outside) a cross or diamond centred on the
// picture, whose size follows the progress.  No settings.
#include "Cross.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "Numeric.h"

namespace Cross {
namespace {

using numeric::Extended;
using wipes::Frame;

// The picture's centre, from A's size.
struct Centre {
  Extended cx, cy;
  int64_t width;
};

// The columns of one row that show picture B, as runs [first, end).
struct Run {
  int64_t first, end;
};
using Runs = std::vector<Run>;

// Marks the columns of [from, to), clamped to the row, as showing B.
void addRun(Runs& runs, int64_t from, int64_t to, int64_t width) {
  from = std::max<int64_t>(from, 0);
  to = std::min<int64_t>(to, width);
  if (from < to) runs.push_back({from, to});
}

// Sets every pixel the shape selects to picture B, row by row from the top.
// runsFor(centre, y, runs) gives the runs of row y; the test of a pixel is
// the shape's own, only evaluated once per column or row where it allows.
template <class RunsFor>
HGLOBAL renderShape(const Frame& frame, RunsFor runsFor) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfAByRows);
  if (!canvas) return nullptr;
  if (frame.p == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  const Centre c{Extended(canvas.width()) / 2, Extended(canvas.height()) / 2, canvas.width()};
  Runs rowRuns;
  for (int32_t y = 0; y < canvas.height(); ++y) {
    canvas.rowOfA(y);
    rowRuns.clear();
    for (const Run& run : runsFor(c, Extended(y), rowRuns))
      std::memcpy(canvas.out().at(int32_t(run.first), y), canvas.b().at(int32_t(run.first), y),
                  size_t(3) * size_t(run.end - run.first));
  }
  return canvas.finish();
}

// The runs of the columns a test of x selects, evaluated column by column
// once per frame.
template <class ColumnTest>
Runs columnRuns(const Centre& c, ColumnTest test) {
  Runs runs;
  for (int64_t x = 0; x < c.width; ++x) {
    if (!test(Extended(x))) continue;
    if (!runs.empty() && runs.back().end == x)
      ++runs.back().end;
    else
      runs.push_back({x, x + 1});
  }
  return runs;
}

// A cross of A (closed bands through the centre) narrows; B shows where a
// pixel lies outside both bands.
HGLOBAL renderCrossIn(const Frame& frame) {
  const Extended q = 1 - Extended(frame.p);
  std::optional<Runs> outsideColumns;
  const Runs none;
  return renderShape(frame, [&](const Centre& c, Extended y, Runs&) -> const Runs& {
    if (!outsideColumns)
      outsideColumns = columnRuns(c, [&](Extended x) { return x < c.cx - q * c.cx || x > q * c.cx + c.cx; });
    const bool outsideRows = y < c.cy - q * c.cy || y > q * c.cy + c.cy;
    return outsideRows ? *outsideColumns : none;
  });
}

// A cross of B (open bands) grows from the centre lines.
HGLOBAL renderCrossOut(const Frame& frame) {
  const Extended p = frame.p;
  std::optional<Runs> insideColumns;
  Runs wholeRow;
  return renderShape(frame, [&](const Centre& c, Extended y, Runs&) -> const Runs& {
    if (!insideColumns) {
      insideColumns = columnRuns(c, [&](Extended x) { return c.cx - c.cx * p < x && x < c.cx * p + c.cx; });
      addRun(wholeRow, 0, c.width, c.width);
    }
    const bool insideRows = c.cy - c.cy * p < y && y < c.cy * p + c.cy;
    return insideRows ? wholeRow : *insideColumns;
  });
}

// Columns left and right of the diamond of size s on row y, rounded halves
// to even and clamped to 0..W.
struct DiamondRow {
  int64_t left, right;
  DiamondRow(const Centre& c, Extended s, Extended y) {
    Extended d = std::fabs(c.cy - y);
    left = numeric::clampTo<int64_t>(numeric::Round(d + (c.cx - (c.cx + c.cy) * s)), 0, c.width);
    right = numeric::clampTo<int64_t>(numeric::Round(((c.cx + c.cy) * s + c.cx) - d), 0, c.width);
  }
};

// A diamond of B grows from the centre; its bounds are outside it
// (left < x < right, strictly).
HGLOBAL renderDiamondOut(const Frame& frame) {
  const Extended s = frame.p;
  return renderShape(frame, [s](const Centre& c, Extended y, Runs& runs) -> const Runs& {
    DiamondRow row(c, s, y);
    addRun(runs, row.left + 1, row.right, c.width);
    return runs;
  });
}

// A diamond of A shrinks to the centre; its bounds already show B
// (x <= left or x >= right).
HGLOBAL renderDiamondIn(const Frame& frame) {
  const Extended s = 1 - Extended(frame.p);
  return renderShape(frame, [s](const Centre& c, Extended y, Runs& runs) -> const Runs& {
    DiamondRow row(c, s, y);
    if (row.right <= row.left + 1) {
      addRun(runs, 0, c.width, c.width);  // the two sides meet: the whole row
    } else {
      addRun(runs, 0, row.left + 1, c.width);
      addRun(runs, row.right, c.width, c.width);
    }
    return runs;
  });
}

}  // namespace

HGLOBAL render(Shape shape, const Frame& frame) {
  switch (shape) {
    case Shape::CrossIn: return renderCrossIn(frame);
    case Shape::CrossOut: return renderCrossOut(frame);
    case Shape::DiamondOut: return renderDiamondOut(frame);
    case Shape::DiamondIn: return renderDiamondIn(frame);
  }
  return nullptr;
}

}  // namespace Cross
