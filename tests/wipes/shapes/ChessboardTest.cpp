/*
 * Tests Chessb::render frame by frame against models of which squares B has reached at progress p.
 * Straight degrees follow the two-pass snake order built here, and diagonal degrees follow
 * testsupport::chessboardDiagonal. ChessRun builds provenance pictures A and B, renders one frame
 * and owns the output. sourceMap spells each output row one letter per pixel by picture of origin,
 * such as "a" and "B". Edge cases cover zero, negative and huge square counts, an unreadable B,
 * and index 34 through the plugin exports.
 */
#include <gtest/gtest.h>

#include "LineOrigins.h"
#include "PlugHdr.h"
#include "SquareWalks.h"
#include "WipeInstance.h"
#include "shapes/Chessb.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::Image;
using testsupport::provenancePicture;
using testsupport::sourceMap;
using testsupport::Square;
using testsupport::WipeInstance;
using Rows = std::vector<std::string>;

// The members are constructed in declaration order, so a and b exist before render reads their
// data. out wraps the same handle as rendered.output.
struct ChessRun {
  std::unique_ptr<testsupport::GuardedBuffer> a, b;
  wipes::Rendered rendered;
  GlobalHandle out;
  ChessRun(int32_t degree, int32_t cols, int32_t rows, int32_t w, int32_t h, double p)
      : a(provenancePicture('A', w, h)),
        b(provenancePicture('B', w, h)),
        rendered(Chessb::render({a->data(), b->data(), p, 0, 0, 0}, {degree, cols, rows})),
        out(rendered.output) {}
  // A null output becomes one "(null)" row, so a failed render shows up readably in the
  // comparison.
  Rows rows() const { return out.get() ? sourceMap(out.get()) : Rows{"(null)"}; }
};

// The squares copied in a straight direction: the odd snake ranks in order,
// then the even ones, each once its place m / n reaches p.
std::set<Square> chessboardStraight(int32_t degree, int64_t cols, int64_t rows, double p) {
  // snakeRanks gives each square's 1-based rank for the degree. byRank inverts that, so byRank[k -
  // 1] is the square of rank k.
  auto rank = testsupport::snakeRanks(degree, cols, rows);
  const int64_t n = cols * rows;
  std::vector<Square> byRank(static_cast<size_t>(n));
  for (int64_t c = 0; c < cols; ++c)
    for (int64_t r = 0; r < rows; ++r) byRank[size_t(rank[size_t(c)][size_t(r)] - 1)] = {c, r};
  std::set<Square> copied;
  int64_t m = 0;
  // The order number m counts odd ranks 1, 3, … first, then even ranks. A square is copied once m
  // / n <= p. For 2 x 2 the ranks 1, 3, 2, 4 get m = 1..4, so at p = 0.5 only ranks 1 and 3 are
  // copied.
  for (int64_t first : {1, 2})
    for (int64_t k = first; k <= n; k += 2)
      if (numeric::Extended(++m) / n <= p) copied.insert(byRank[size_t(k - 1)]);
  return copied;
}

TEST(Chessboard, CopiesTheSquaresThePassesReach) {
  struct Size {
    int32_t w, h, cols, rows;
  };
  const Size sizes[] = {{37, 23, 2, 2}, {37, 23, 3, 3},  {37, 23, 10, 10}, {41, 29, 7, 4},
                        {20, 20, 1, 5}, {9, 7, 50, 3},   {9, 7, 4, 40},    {100, 5, 3, 1}};
  for (const Size& s : sizes)
    for (int32_t degree : {0, 45, 90, 135, 180, 225, 270, 315})
      for (double p : {0.01, 0.1, 0.25, 0.37, 0.5, 0.5001, 0.8, 0.95, 1.0}) {
        // Multiples of 90 use the snake model; the four remaining degrees use the diagonal model.
        const bool straight = degree % 90 == 0;
        auto squares = straight ? chessboardStraight(degree, s.cols, s.rows, p)
                                : testsupport::chessboardDiagonal(degree, s.cols, s.rows, p);
        Image expected = testsupport::paintSquares(squares, straight, s.w, s.h, s.cols, s.rows);
        EXPECT_EQ(testsupport::differenceFrom(ChessRun(degree, s.cols, s.rows, s.w, s.h, p).out.get(), expected), "")
            << s.w << "x" << s.h << " " << s.cols << "x" << s.rows << " degree " << degree << " p " << p;
      }
}

// 2 x 2 squares downwards: ranks 1, 2 / 4, 3, order numbers 1, 3 / 4, 2.
TEST(Chessboard, TwoByTwoDownwardsChangesOneColourFirst) {
  EXPECT_EQ(ChessRun(270, 2, 2, 4, 4, 0.25).rows(), (Rows{"BBaa", "BBaa", "aaaa", "aaaa"}));
  // At p = 0.5 the first pass is done, so one colour of the board is entirely B.
  EXPECT_EQ(ChessRun(270, 2, 2, 4, 4, 0.5).rows(), (Rows{"BBaa", "BBaa", "aaBB", "aaBB"}));
  EXPECT_EQ(ChessRun(270, 2, 2, 4, 4, 0.75).rows(), (Rows{"BBBB", "BBBB", "aaBB", "aaBB"}));
  EXPECT_EQ(ChessRun(270, 2, 2, 4, 4, 1).rows(), Rows(4, "BBBB"));
}

// Three columns over 100 pixels: 33, 33 and 34 wide either way.
TEST(Chessboard, TheLastColumnReachesTheEdge) {
  for (int32_t degree : {0, 45}) {
    // At p = 1 every pixel is B only if the last column, 34 wide, reaches pixel 99.
    ChessRun run(degree, 3, 1, 100, 1, 1);
    std::string expected(100, 'B');
    EXPECT_EQ(run.rows(), Rows{expected});
  }
  // Downwards with 3 x 1 squares, ranks 1, 2, 3 and order numbers 1, 3, 2:
  // at p = 1/3 only the first column has changed.
  EXPECT_EQ(ChessRun(270, 3, 1, 100, 1, 0.34).rows(), Rows{std::string(33, 'B') + std::string(67, 'a')});
  // Diagonal with a count of 1 (3 x 0.34 + 0.05): only the corner square,
  // columns 0-32.
  EXPECT_EQ(ChessRun(315, 3, 1, 100, 1, 0.34).rows(), Rows{std::string(33, 'B') + std::string(67, 'a')});
}

TEST(Chessboard, ACountOfOneCopiesTheCornerSquare) {
  // 4 x 4 squares of 2 x 2 pixels; n p + 0.05 = 1.01.
  EXPECT_EQ(ChessRun(45, 4, 4, 8, 8, 0.06).rows(),
            (Rows{"aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "BBaaaaaa", "BBaaaaaa"}));
  EXPECT_EQ(ChessRun(315, 4, 4, 8, 8, 0.06).rows(),
            (Rows{"BBaaaaaa", "BBaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"}));
}

// The count is Trunc(n p + 0.05): with 20 squares, p = 0.047 gives 0.99
// (nothing yet) and p = 0.0476 gives 1.002 (the corner square).
TEST(Chessboard, DiagonalCountAddsFiveHundredths) {
  EXPECT_EQ(ChessRun(315, 5, 4, 10, 8, 0.047).rows(), Rows(8, "aaaaaaaaaa"));
  EXPECT_EQ(ChessRun(315, 5, 4, 10, 8, 0.0476).rows()[0], "BBaaaaaaaa");
}

// With a zero count, any p above 0 returns no output and drawn is false.
TEST(Chessboard, NoSquaresAcrossOrDownDividesByZero) {
  for (auto [cols, rows] : {std::pair{0, 10}, {10, 0}, {0, 0}})
    for (int32_t degree : {0, 45}) {
      ChessRun run(degree, cols, rows, 8, 6, 0.5);
      EXPECT_EQ(run.rendered.output, nullptr);
      EXPECT_FALSE(run.rendered.drawn);
      // Before the first square moves nothing is divided.
      ChessRun first(degree, cols, rows, 8, 6, 0);
      EXPECT_TRUE(first.rendered.drawn);
      EXPECT_EQ(first.rows(), Rows(6, "aaaaaaaa"));
    }
}

// Unknown degrees and negative counts still draw a frame, but every pixel stays A.
TEST(Chessboard, OtherDegreesAndNegativeCountsCopyNothing) {
  for (auto [degree, cols, rows] : {std::tuple{30, 10, 10}, {0, -3, 4}, {45, -3, -4}, {270, 5, -1}}) {
    ChessRun run(degree, cols, rows, 8, 6, 0.7);
    EXPECT_TRUE(run.rendered.drawn);
    EXPECT_EQ(run.rows(), Rows(6, "aaaaaaaa")) << degree << " " << cols << "x" << rows;
  }
}

// The largest counts a settings line can give: the work follows the squares
// that hold pixels, not the grid.
TEST(Chessboard, HugeGridsFinish) {
  const int32_t huge = 2147483647;
  for (int32_t degree : {0, 45, 90, 135, 180, 225, 270, 315}) {
    EXPECT_EQ(ChessRun(degree, huge, huge, 7, 5, 1).rows(), Rows(5, "BBBBBBB")) << degree;
    // With 3 rows and INT_MAX columns, the render still finishes and reports drawn.
    EXPECT_EQ(ChessRun(degree, huge, 3, 7, 5, 0.2).rendered.drawn, true);
  }
  // Straight: only the last column and row hold pixels, rank n, order
  // number (n + 1) / 2 -- half-way through.
  EXPECT_EQ(ChessRun(270, huge, huge, 7, 5, 0.49).rows(), Rows(5, "aaaaaaa"));
  EXPECT_EQ(ChessRun(270, huge, huge, 7, 5, 0.51).rows(), Rows(5, "BBBBBBB"));
}

TEST(Chessboard, WideGridsMatchTheWalks) {
  for (int32_t degree : {45, 135, 225, 315})
    for (double p : {0.2, 0.6}) {
      // With 1000 columns over 7 pixels, most squares hold no pixel. Each diagonal walk must still
      // match the model.
      auto squares = testsupport::chessboardDiagonal(degree, 1000, 2, p);
      Image expected = testsupport::paintSquares(squares, false, 7, 3, 1000, 2);
      EXPECT_EQ(testsupport::differenceFrom(ChessRun(degree, 1000, 2, 7, 3, p).out.get(), expected), "") << degree << " " << p;
    }
}

TEST(Chessboard, RefusesBItCannotRead) {
  auto a = provenancePicture('A', 8, 6);
  auto small = provenancePicture('B', 8, 5);
  for (int32_t degree : {0, 45}) {
    // B is one row shorter than A, so both the straight and the diagonal paths refuse the frame.
    wipes::Rendered r = Chessb::render({a->data(), small->data(), 0.5, 0, 0, 0}, {degree, 2, 2});
    EXPECT_EQ(r.output, nullptr);
    EXPECT_FALSE(r.drawn);
  }
}

// ---- index 34 through the exports ----

TEST(ChessboardExports, DefaultsNameAndLines) {
  WipeInstance chess(34);
  EXPECT_EQ(piFlags(34), 0x10032A01u);
  EXPECT_EQ(piLocalFlags(34, chess.handle), 0x10032A01u);
  EXPECT_EQ(chess.name(), "Chessboard+ (0\xB0,10x10)");
  // Without a handle the local name is the bare effect name, with no settings appended.
  EXPECT_STREQ(piLocalName(34, nullptr), "Chessboard+");
  EXPECT_EQ(chess.save(0), "DEGREE=0");
  EXPECT_EQ(chess.save(1), "WIDTH=10");
  EXPECT_EQ(chess.save(2), "HEIGHT=10");
  EXPECT_EQ(chess.save(3), std::nullopt);
  // Loading goes by slot index: a lowercase key and a bare number are both accepted, and slot 3
  // does not exist.
  EXPECT_TRUE(chess.load(0, "DEGREE=45"));
  EXPECT_TRUE(chess.load(1, "width=12"));
  EXPECT_TRUE(chess.load(2, "7"));
  EXPECT_FALSE(chess.load(3, "HEIGHT=3"));
  EXPECT_EQ(chess.name(), "Chessboard+ (45\xB0,12x7)");
  ASSERT_EQ(piInit(34), 1);
  // Frames 0..8 give icons 3401..3409 between piInit and piDone, and none depends on the instance.
  for (int32_t f = 0; f < 9; ++f) EXPECT_EQ(vtrIconId(piIcon(34, f)), uint32_t(3401 + f)) << "static icons";
  piDone(34);
}

TEST(ChessboardExports, AWidthOfZeroFailsTheFrame) {
  auto a = provenancePicture('A', 8, 6);
  auto b = provenancePicture('B', 8, 6);
  WipeInstance chess(34);
  // Load accepts WIDTH=0, so the failure shows only when frame 1 of 3 renders. Frame 0 still
  // renders a copy of A.
  ASSERT_TRUE(chess.load(1, "WIDTH=0"));
  EXPECT_EQ(chess.render(a->data(), b->data(), 3, 1), nullptr);
  EXPECT_EQ(piLocalGetData(34, chess.handle), nullptr) << "no new output";
  GlobalHandle first(chess.render(a->data(), b->data(), 3, 0));
  EXPECT_EQ(sourceMap(first.get()), Rows(6, "aaaaaaaa"));
}

}  // namespace
