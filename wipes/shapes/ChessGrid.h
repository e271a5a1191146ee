// What Chessboard+ and Snake Wipe+ share: the settings, the grid of WIDTH x
// HEIGHT squares over the picture (two geometries: straight directions cut
// equal squares with the last column and row reaching the edge, diagonal
// directions cut every square from products), the snake ranks of the
// straight directions, the diagonal line walk, and the frame that copies the
// chosen squares of B over the copy of A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Presentation.h"
#include "Settings.h"
#include "core/WipeEffect.h"

namespace ChessGrid {

struct Settings {
  int32_t degree;  // sweep direction, a multiple of 45 (settings key DEGREE)
  int32_t width;   // squares across (WIDTH)
  int32_t height;  // squares down (HEIGHT)
};

inline constexpr int32_t kDefaultDegree = 0;
inline constexpr int32_t kDefaultSquares = 10;
inline constexpr int32_t kMaxSquares = 9999;

// The three rows, DEGREE, WIDTH and HEIGHT; `fewest` is the smallest count
// of squares the effect's dialog accepts.
struct Rows {
  plugin::SettingDef degree, width, height;
};
constexpr Rows settingRows(int32_t fewest) {
  return {plugin::withChoices({"DEGREE=", offsetof(Settings, degree), plugin::SettingKind::Integer,
                               kDefaultDegree, 0, 315,
                               "sweep direction, degrees counter-clockwise from rightward"},
                              plugin::kEightDirections),
          {"WIDTH=", offsetof(Settings, width), plugin::SettingKind::Integer, kDefaultSquares, fewest,
           kMaxSquares, "squares across"},
          {"HEIGHT=", offsetof(Settings, height), plugin::SettingKind::Integer, kDefaultSquares, fewest,
           kMaxSquares, "squares down"}};
}

bool isDirection(int32_t degree);
bool isStraight(int32_t degree);

// What the dialogs do before their form appears: a degree outside the eight,
// or a WIDTH or HEIGHT outside 1..9999, puts all three back to the defaults.
void resetOutOfRange(Settings& settings);

// " (45°,10x10)", the degree sign being byte 0xB0.
void decorate(plugin::PresentationState& state, const Settings& settings);

// The squares of one axis that hold at least one pixel, in order: the
// square's index (0-based) and its pixels [from, to).  Squares narrower than
// a pixel hold none; listing only the others keeps a frame's work bounded by
// the picture, whatever count a settings line asks for.
struct Span {
  int64_t index;
  int32_t from, to;
};
// Straight directions: squares Trunc(extent / count) wide, the last one
// reaching the edge.
std::vector<Span> straightSpans(int32_t extent, int64_t count);
// Diagonal directions: square c covers Trunc(c extent / count) up to
// Trunc((c + 1) extent / count) - 1.
std::vector<Span> diagonalSpans(int32_t extent, int64_t count);

// Rank 1..n of square (col, row) (1-based) along the snake of a straight
// degree: by rows from the top for 270 (odd rows left to right, even rows
// back), reversed for 90; by columns from the left for 0 (odd columns
// downwards), reversed for 180.
int64_t snakeRank(int32_t degree, int64_t col, int64_t row, int64_t cols, int64_t rows);

// The diagonal line walk of a diagonal degree over a cols x rows grid.
// Line j starts at the degree's corner square moved j squares across the
// picture and steps diagonally away from that corner's edge; seen from the
// corner, square (c, r) lies on line u + v at step u, where u counts columns
// and v rows from the corner's side.  Line sizes have closed forms, so the
// place of a square in a walk is found without walking.
class DiagonalWalk {
 public:
  DiagonalWalk(int32_t degree, int64_t cols, int64_t rows);

  struct Place {
    uint64_t line;
    uint64_t fromFirst;  // steps after the line's first square in the grid
    uint64_t toLast;     // steps before the line's last square in the grid
  };
  Place place(int64_t c, int64_t r) const;

  uint64_t before(uint64_t line) const;      // squares on the lines before `line`
  uint64_t evenBefore(uint64_t line) const;  // of those, the squares on even lines
  uint64_t lines() const { return uint64_t(cols_ + rows_ - 1); }

 private:
  int32_t degree_;
  int64_t cols_, rows_;
};

// The number of squares a diagonal frame copies, Trunc(n p + 0.05), at most n.
int64_t diagonalCount(int64_t n, double p);

// Copies B's pixels of one square into the output.
void copySquare(const wipes::WipeCanvas& canvas, const Span& column, const Span& row);

// One frame: the copy of A (any depth), with the squares `chosen` picks
// copied from B.  Straight degrees ask straightChosen(k, n) with the snake rank
// k of each square; diagonal degrees ask diagonalChosen(walk, count, c, r).
// At p <= 0, for a degree outside the eight, or with fewer than one square
// across or down, nothing is copied.  A WIDTH or HEIGHT of 0 divides by zero:
// no output and false.  Null output when A cannot be read, or when squares
// are to be copied and B is not a 24-bit picture of at least A's size.
template <class Straight, class Diagonal>
wipes::Rendered render(const wipes::Frame& frame, const Settings& settings, Straight straightChosen,
                       Diagonal diagonalChosen) {
  wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfA);
  if (!canvas) return {nullptr, false};
  if (!(frame.p > 0)) return {canvas.finish(), true};
  if (settings.width == 0 || settings.height == 0) return {nullptr, false};
  const int64_t cols = settings.width, rows = settings.height;
  if (!isDirection(settings.degree) || cols < 0 || rows < 0) return {canvas.finish(), true};
  if (!canvas.attachB()) return {nullptr, false};
  const int64_t n = cols * rows;
  if (isStraight(settings.degree)) {
    const std::vector<Span> across = straightSpans(canvas.width(), cols);
    for (const Span& row : straightSpans(canvas.height(), rows))
      for (const Span& column : across)
        if (straightChosen(snakeRank(settings.degree, column.index + 1, row.index + 1, cols, rows), n))
          copySquare(canvas, column, row);
  } else {
    const DiagonalWalk walk(settings.degree, cols, rows);
    const int64_t count = diagonalCount(n, frame.p);
    const std::vector<Span> across = diagonalSpans(canvas.width(), cols);
    if (count > 0)
      for (const Span& row : diagonalSpans(canvas.height(), rows))
        for (const Span& column : across)
          if (diagonalChosen(walk, count, column.index, row.index)) copySquare(canvas, column, row);
  }
  return {canvas.finish(), true};
}

}  // namespace ChessGrid
