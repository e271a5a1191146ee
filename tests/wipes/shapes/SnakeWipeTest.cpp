/*
 * Tests SnakeW, which copies the squares of a cols x rows grid from B in snake order: straight
 * walks for multiples of 90 degrees and diagonal lines otherwise. The main test paints the
 * expected squares from testsupport ranks and walks and compares whole pictures over many sizes,
 * angles and progress values. Small cases pin the ordering and the extended quotient, while
 * degenerate and huge grids check null output and termination. A last test reaches the same wipe
 * through the exports at index 35.
 */
#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "PlugHdr.h"
#include "SquareWalks.h"
#include "WipeInstance.h"
#include "shapes/SnakeW.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::Square;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

// Holds both pictures for as long as the run, and hands the rendered output to a GlobalHandle;
// rows shows "(null)" when nothing was drawn.
struct SnakeRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  wipes::Rendered rendered;
  GlobalHandle out;
  SnakeRun(int32_t degree, int32_t cols, int32_t rows, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        rendered(SnakeW::render({a->data(), b->data(), p, 0, 0, 0}, {degree, cols, rows})),
        out(rendered.output) {}
  Rows rows() const { return out.get() ? sourceMap(out.get()) : Rows{"(null)"}; }
};

// Straight: the squares in snake order, each once k / n reaches p.
std::set<Square> snakeStraight(int32_t degree, int64_t cols, int64_t rows, double p) {
  auto rank = testsupport::snakeRanks(degree, cols, rows);
  std::set<Square> copied;
  for (int64_t c = 0; c < cols; ++c)
    for (int64_t r = 0; r < rows; ++r)
      if (numeric::Extended(rank[size_t(c)][size_t(r)]) / (cols * rows) <= p) copied.insert({c, r});
  return copied;
}

TEST(SnakeWipe, CopiesTheSquaresTheSnakeReaches) {
  struct Size {
    int32_t w, h, cols, rows;
  };
  const Size sizes[] = {{37, 23, 3, 2}, {37, 23, 3, 3}, {37, 23, 10, 10}, {41, 29, 7, 4},
                        {20, 20, 1, 5}, {9, 7, 50, 3},  {9, 7, 4, 40},    {31, 17, 6, 11}};
  for (const Size& s : sizes)
    for (int32_t degree : {0, 45, 90, 135, 180, 225, 270, 315})
      for (double p : {0.01, 0.1, 0.25, 0.37, 0.5, 0.5001, 0.8, 0.95, 1.0}) {
        // Multiples of 90 degrees walk rows or columns; the other angles use the diagonal
        // reference.
        const bool straight = degree % 90 == 0;
        auto squares = straight ? snakeStraight(degree, s.cols, s.rows, p)
                                : testsupport::snakeDiagonal(degree, s.cols, s.rows, p);
        Image expected = testsupport::paintSquares(squares, straight, s.w, s.h, s.cols, s.rows);
        EXPECT_EQ(testsupport::differenceFrom(SnakeRun(degree, s.cols, s.rows, s.w, s.h, p).out.get(), expected), "")
            << s.w << "x" << s.h << " " << s.cols << "x" << s.rows << " degree " << degree << " p " << p;
      }
}

// 3 x 2 squares downwards: ranks 1, 2, 3 / 6, 5, 4; half-way the top row.
TEST(SnakeWipe, ThreeByTwoDownwardsHalfWay) {
  EXPECT_EQ(SnakeRun(270, 3, 2, 6, 4, 0.5).rows(), (Rows{"BBBBBB", "BBBBBB", "aaaaaa", "aaaaaa"}));
  // k / n is an extended quotient: 4 / 6 lies above the double 2 / 3, so
  // the fourth square waits for the next frame.
  EXPECT_EQ(SnakeRun(270, 3, 2, 6, 4, 2 / 3.0).rows(), (Rows{"BBBBBB", "BBBBBB", "aaaaaa", "aaaaaa"}));
  // 0.67 passes 4 / 6, so rank 4, the right square of the bottom row, is copied.
  EXPECT_EQ(SnakeRun(270, 3, 2, 6, 4, 0.67).rows(), (Rows{"BBBBBB", "BBBBBB", "aaaaBB", "aaaaBB"}));
}

// 3 x 3 squares from the top left with a count of 4: line 0 is (0, 0);
// line 1 runs forwards, (0, 1) then (1, 0); line 2 backwards from (2, 0).
TEST(SnakeWipe, DiagonalLinesAlternate) {
  EXPECT_EQ(SnakeRun(315, 3, 3, 3, 3, 0.44).rows(), (Rows{"BBB", "Baa", "aaa"}));
  // With a count of 5 the walk goes on along line 2 to (1, 1).
  EXPECT_EQ(SnakeRun(315, 3, 3, 3, 3, 0.56).rows(), (Rows{"BBB", "BBa", "aaa"}));
}

// With zero squares down there is no output, and drawn stays false.
TEST(SnakeWipe, NoSquaresAcrossOrDownDividesByZero) {
  for (int32_t degree : {90, 225}) {
    SnakeRun run(degree, 10, 0, 8, 6, 0.5);
    EXPECT_EQ(run.rendered.output, nullptr);
    EXPECT_FALSE(run.rendered.drawn);
  }
}

// Grids far larger than the picture must still finish; at p = 1 every pixel ends on B.
TEST(SnakeWipe, HugeGridsFinish) {
  const int32_t huge = 2147483647;
  for (int32_t degree : {0, 45, 90, 135, 180, 225, 270, 315}) {
    EXPECT_EQ(SnakeRun(degree, huge, huge, 7, 5, 1).rows(), Rows(5, "BBBBBBB")) << degree;
    // A 3 x 2147483647 grid at 0.9 must also complete a drawing.
    EXPECT_EQ(SnakeRun(degree, 3, huge, 7, 5, 0.9).rendered.drawn, true);
  }
}

// ---- index 35 through the exports ----

TEST(SnakeWipeExports, DefaultsNameAndLines) {
  WipeInstance snake(35);
  EXPECT_EQ(piFlags(35), 0x10032A01u);
  EXPECT_EQ(snake.name(), "Snake Wipe+ (0\xB0,10x10)");
  EXPECT_STREQ(piLocalName(35, nullptr), "Snake Wipe+");
  EXPECT_TRUE(snake.load(0, "DEGREE=315"));
  EXPECT_TRUE(snake.load(1, "WIDTH=1"));
  // A "$" prefix is read as hexadecimal, so $10 becomes 16, which the name and the saved line show
  // in decimal.
  EXPECT_TRUE(snake.load(2, "HEIGHT=$10"));
  EXPECT_EQ(snake.name(), "Snake Wipe+ (315\xB0,1x16)");
  EXPECT_EQ(snake.save(2), "HEIGHT=16");
  // Only three settings lines exist, so index 3 yields nothing.
  EXPECT_EQ(snake.save(3), std::nullopt);
  // piIcon is queried between piInit and piDone.
  ASSERT_EQ(piInit(35), 1);
  EXPECT_EQ(vtrIconId(piIcon(35, 8)), 3509u);
  piDone(35);
}

}  // namespace
