#include "LineMoves.h"

#include <cstddef>
#include <cstring>

namespace LineMoves {
namespace {

bool shiftsA(Mode mode) { return mode == Mode::SlideOut || mode == Mode::Push; }
bool bInPlace(Mode mode) { return mode == Mode::SlideOut || mode == Mode::Wipe; }

struct Extent {
  int32_t lines;  // how many lines
  int32_t last;   // the last position along a line
};

Extent extentOf(const wipes::WipeCanvas& canvas, bool rowsAreLines) {
  return rowsAreLines ? Extent{canvas.height(), canvas.width() - 1}
                      : Extent{canvas.width(), canvas.height() - 1};
}

bool valid(const LineMoveList& moves, Extent extent) {
  if (moves.size() != size_t(extent.lines)) return false;
  for (const auto& move : moves)
    if (move && (move->seam < 0 || move->seam > extent.last)) return false;
  return true;
}

// Row y as a line: whole stretches of it moved with memmove / memcpy.
void moveRow(const wipes::WipeCanvas& canvas, int32_t y, int32_t last, const Move& m) {
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const int32_t h = m.seam;
  auto bytes = [](int32_t pixels) { return 3 * size_t(pixels); };
  if (m.toward == Toward::Start) {
    if (shiftsA(m.mode)) std::memmove(out.at(0, y), out.at(last - h, y), bytes(h + 1));
    if (m.drawB) std::memcpy(out.at(h, y), b.at(bInPlace(m.mode) ? h : 0, y), bytes(last - h + 1));
  } else {
    if (shiftsA(m.mode)) std::memmove(out.at(h, y), out.at(0, y), bytes(last - h + 1));
    if (m.drawB) std::memcpy(out.at(0, y), b.at(bInPlace(m.mode) ? 0 : last - h, y), bytes(h + 1));
  }
}

// Neighbouring columns x0 .. x1 - 1 that move alike.
struct ColumnRun {
  int32_t x0, x1;
  Move move;
};

// Column lines, drawn a row at a time.  Runs moving toward the start are
// drawn from the top row down: row y reads A from row y + last - h, below
// it and not yet written.  Runs moving toward the end are drawn from the
// bottom row up: row y reads A from row y - h, above it and not yet written.
void moveColumns(const wipes::WipeCanvas& canvas, int32_t last, const LineMoveList& moves) {
  std::vector<ColumnRun> towardStart, towardEnd;
  for (int32_t x = 0; x < int32_t(moves.size()); ++x) {
    if (!moves[x]) continue;
    auto& runs = moves[x]->toward == Toward::Start ? towardStart : towardEnd;
    if (!runs.empty() && runs.back().x1 == x && runs.back().move == *moves[x])
      ++runs.back().x1;
    else
      runs.push_back({x, x + 1, *moves[x]});
  }
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  auto copy = [](unsigned char* to, const unsigned char* from, const ColumnRun& run) {
    std::memcpy(to, from, 3 * size_t(run.x1 - run.x0));
  };
  if (!towardStart.empty())
    for (int32_t y = 0; y <= last; ++y)
      for (const ColumnRun& run : towardStart) {
        const Move& m = run.move;
        if (shiftsA(m.mode) && y <= m.seam && m.seam < last)
          copy(out.at(run.x0, y), out.at(run.x0, y + last - m.seam), run);
        if (m.drawB && y >= m.seam)
          copy(out.at(run.x0, y), b.at(run.x0, bInPlace(m.mode) ? y : y - m.seam), run);
      }
  if (!towardEnd.empty())
    for (int32_t y = last; y >= 0; --y)
      for (const ColumnRun& run : towardEnd) {
        const Move& m = run.move;
        if (shiftsA(m.mode) && y >= m.seam && m.seam > 0)
          copy(out.at(run.x0, y), out.at(run.x0, y - m.seam), run);
        if (m.drawB && y <= m.seam)
          copy(out.at(run.x0, y), b.at(run.x0, bInPlace(m.mode) ? y : y + last - m.seam), run);
      }
}

}  // namespace

bool moveLines(const wipes::WipeCanvas& canvas, bool rowsAreLines, const LineMoveList& moves) {
  const Extent extent = extentOf(canvas, rowsAreLines);
  if (!valid(moves, extent)) return false;
  if (extent.lines == 0 || extent.last < 0) return true;
  if (!rowsAreLines) {
    moveColumns(canvas, extent.last, moves);
    return true;
  }
  for (int32_t y = 0; y < extent.lines; ++y)
    if (moves[y]) moveRow(canvas, y, extent.last, *moves[y]);
  return true;
}

bool moveLinesPixelByPixel(const wipes::WipeCanvas& canvas, bool rowsAreLines,
                           const LineMoveList& moves) {
  const Extent extent = extentOf(canvas, rowsAreLines);
  if (!valid(moves, extent)) return false;
  const DibLib::Dib24View &out = canvas.out(), &b = canvas.b();
  const int32_t last = extent.last;
  for (int32_t i = 0; i < extent.lines; ++i) {
    if (!moves[i]) continue;
    const Move& m = *moves[i];
    const int32_t h = m.seam;
    // Position t of line i as a pixel of a picture.
    auto output = [&](int32_t t) { return rowsAreLines ? out.get(t, i) : out.get(i, t); };
    auto pictureB = [&](int32_t t) { return rowsAreLines ? b.get(t, i) : b.get(i, t); };
    auto write = [&](int32_t t, uint32_t color) {
      if (rowsAreLines)
        out.set(t, i, color);
      else
        out.set(i, t, color);
    };
    if (m.toward == Toward::Start) {
      if (shiftsA(m.mode))
        for (int32_t t = 0; t <= h; ++t) write(t, output(t + last - h));
      if (m.drawB)
        for (int32_t t = h; t <= last; ++t) write(t, pictureB(bInPlace(m.mode) ? t : t - h));
    } else {
      if (shiftsA(m.mode))
        for (int32_t t = last; t >= h; --t) write(t, output(t - h));
      if (m.drawB)
        for (int32_t t = h; t >= 0; --t) write(t, pictureB(bInPlace(m.mode) ? t : t + last - h));
    }
  }
  return true;
}

}  // namespace LineMoves
