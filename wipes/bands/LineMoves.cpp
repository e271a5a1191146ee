#include "LineMoves.h"

#include <cstddef>
#include <cstring>

#include "DibLib.h"

namespace LineMoves {
namespace {

using DibLib::Dib24View;

bool shiftsA(Mode mode) { return mode == Mode::SlideOut || mode == Mode::Push; }
bool bInPlace(Mode mode) { return mode == Mode::SlideOut || mode == Mode::Wipe; }

struct Extent {
  int32_t lines;  // how many lines
  int32_t last;   // the last position along a line
};

Extent extentOf(int32_t width, int32_t height, bool rowsAreLines) {
  return rowsAreLines ? Extent{height, width - 1} : Extent{width, height - 1};
}

bool valid(const LineMoveList& moves, Extent extent) {
  if (moves.size() != size_t(extent.lines)) return false;
  for (const auto& move : moves)
    if (move && (move->seam < 0 || move->seam > extent.last)) return false;
  return true;
}

// Positions from .. to of a line come from picture B (else A) at t + shift.
struct Segment {
  int32_t from, to;
  bool fromB;
  int32_t shift;
};

// A moved line as it ends up, read from the unchanged pictures: one or two
// segments (an empty one has from > to).  Toward the start B holds h ..
// last and A (shifted or not) the rest; toward the end B holds 0 .. h.
// Without B the shifted part of A covers the seam and the rest keeps A.
struct LineSegments {
  Segment first, second;
};

LineSegments segmentsOf(const std::optional<Move>& move, int32_t last) {
  if (!move) return {{0, last, false, 0}, {1, 0, false, 0}};
  const Move& m = *move;
  const int32_t h = m.seam;
  if (m.toward == Toward::Start) {
    const Segment shiftedA{0, m.drawB ? h - 1 : h, false, shiftsA(m.mode) ? last - h : 0};
    if (!m.drawB) return {shiftedA, {h + 1, last, false, 0}};
    return {shiftedA, {h, last, true, bInPlace(m.mode) ? 0 : -h}};
  }
  const Segment shiftedA{m.drawB ? h + 1 : h, last, false, shiftsA(m.mode) ? -h : 0};
  if (!m.drawB) return {{0, h - 1, false, 0}, shiftedA};
  return {{0, h, true, bInPlace(m.mode) ? 0 : last - h}, shiftedA};
}

// The output and the pictures it is drawn from, all 24-bit of one size.
struct Pictures {
  const Dib24View& out;
  const Dib24View& a;
  const Dib24View& b;
  int32_t width, height;

  const Dib24View& source(const Segment& s) const { return s.fromB ? b : a; }
};

// Rows as lines: each segment is one stretch of a row.
void drawRows(const Pictures& pictures, const LineMoveList& moves) {
  const int32_t last = pictures.width - 1;
  for (int32_t y = 0; y < pictures.height; ++y) {
    const LineSegments segments = segmentsOf(moves[y], last);
    for (const Segment& s : {segments.first, segments.second})
      if (s.from <= s.to)
        std::memcpy(pictures.out.at(s.from, y), pictures.source(s).at(s.from + s.shift, y),
                    3 * size_t(s.to - s.from + 1));
  }
}

// Columns as lines: neighbouring columns that move alike are one run, and
// each output row takes one stretch per run from the row its segment names.
void drawColumns(const Pictures& pictures, const LineMoveList& moves) {
  struct Run {
    int32_t x0, x1;
    LineSegments segments;
  };
  const int32_t last = pictures.height - 1;
  std::vector<Run> runs;
  for (int32_t x = 0; x < pictures.width; ++x) {
    if (x > 0 && moves[x] == moves[x - 1])
      ++runs.back().x1;
    else
      runs.push_back({x, x + 1, segmentsOf(moves[x], last)});
  }
  for (int32_t y = 0; y <= last; ++y)
    for (const Run& run : runs) {
      const Segment& s = run.segments.first.from <= y && y <= run.segments.first.to
                             ? run.segments.first
                             : run.segments.second;
      std::memcpy(pictures.out.at(run.x0, y), pictures.source(s).at(run.x0, y + s.shift),
                  3 * size_t(run.x1 - run.x0));
    }
}

// Copies the bytes after the pixels of every row (the padding to 4 bytes),
// so that the output equals the copy of A there too.
void copyRowEnds(const Pictures& pictures) {
  const size_t used = 3 * size_t(pictures.width), stride = pictures.a.stride();
  if (stride == used) return;
  for (int32_t y = 0; y < pictures.height; ++y)
    std::memcpy(pictures.out.row(y) + used, pictures.a.row(y) + used, stride - used);
}

// A's pixels as 24-bit rows: the input itself when it is a plain 24-bit
// picture (no colour table), else its 24-bit copy.
class PictureA {
 public:
  PictureA(const void* a, int32_t width, int32_t height) {
    if (DibLib::isReadable24(a, width, height) && DibLib::readHeader(a).biClrUsed == 0) {
      view_ = Dib24View(a);
      plain_ = true;
      return;
    }
    copy_ = DibLib::DibHandle(DibLib::copy24(a));
    if (copy_) lock_.emplace(copy_.get());
    if (lock_ && *lock_) view_ = Dib24View(lock_->get());
  }
  explicit operator bool() const { return plain_ || (lock_ && *lock_); }
  bool plain() const { return plain_; }
  const Dib24View& view() const { return view_; }

 private:
  bool plain_ = false;
  DibLib::DibHandle copy_;
  std::optional<DibLib::GlobalLockGuard> lock_;
  Dib24View view_;
};

}  // namespace

HGLOBAL drawLines(const wipes::Frame& frame, bool rowsAreLines, const LineMoveList& moves) {
  if (!DibLib::isSupportedDib(frame.a)) return nullptr;
  const DibLib::DibHeader header = DibLib::readHeader(frame.a);
  const int32_t width = header.biWidth, height = header.biHeight;
  if (!valid(moves, extentOf(width, height, rowsAreLines))) return nullptr;
  if (width == 0 || height == 0) return DibLib::copy24(frame.a);
  if (!DibLib::isReadable24(frame.b, width, height)) return nullptr;
  const PictureA a(frame.a, width, height);
  if (!a) return nullptr;
  // A plain 24-bit A needs no copy: the new block (left uncleared, as
  // every byte of it is written) takes A's header and row ends, and every
  // pixel.  Otherwise the output starts as A's copy.
  DibLib::DibHandle output(
      a.plain() ? GlobalAlloc(GMEM_MOVEABLE,
                              DibLib::kHeaderSize + SIZE_T(DibLib::rowStride(width)) * height)
                : DibLib::copy24(frame.a));
  if (!output) return nullptr;
  {
    DibLib::GlobalLockGuard lock(output.get());
    if (!lock) return nullptr;
    if (a.plain()) std::memcpy(lock.get(), frame.a, DibLib::kHeaderSize);
    const Dib24View out(lock.get()), b(frame.b);
    const Pictures pictures{out, a.view(), b, width, height};
    if (a.plain()) copyRowEnds(pictures);
    if (rowsAreLines)
      drawRows(pictures, moves);
    else
      drawColumns(pictures, moves);
  }
  return output.release();
}

HGLOBAL drawLinesPixelByPixel(const wipes::Frame& frame, bool rowsAreLines,
                              const LineMoveList& moves) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return nullptr;
  const Extent extent = extentOf(canvas.width(), canvas.height(), rowsAreLines);
  if (!valid(moves, extent)) return nullptr;
  if (canvas.width() == 0 || canvas.height() == 0) return canvas.finish();
  if (!canvas.attachB()) return nullptr;
  const Dib24View &out = canvas.out(), &b = canvas.b();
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
  return canvas.finish();
}

}  // namespace LineMoves
