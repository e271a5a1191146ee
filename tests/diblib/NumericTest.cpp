// The numeric rules the renderers rely on.
#include <gtest/gtest.h>

#include <cfenv>

#include "Numeric.h"

namespace {

using numeric::Extended;

// Round and every extended product assume the unit rounds to nearest.
TEST(Numeric, TheFloatingPointUnitRoundsToNearest) {
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  const struct {
    Extended value;
    int64_t rounded, truncated;
  } cases[] = {{2.5L, 2, 2}, {3.5L, 4, 3}, {-2.5L, -2, -2}, {-2.7L, -3, -2}, {0.49999L, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(numeric::Round(c.value), c.rounded) << double(c.value);
    EXPECT_EQ(numeric::Trunc(c.value), c.truncated) << double(c.value);
  }
}

// The double 0.3 times 10 is 3 in double precision but just below 3 in
// extended precision, where the renderers form it.
TEST(Numeric, ExtendedProductsTruncateBelowTheDoubleProduct) {
  const double p = 0.3;
  EXPECT_EQ(numeric::travelled(10, p), 2);
  EXPECT_EQ(static_cast<int64_t>(p * 10.0), 3);
  // The two forms of what remains differ by one where W p is fractional.
  EXPECT_EQ(numeric::remaining(10, p), 7);
  EXPECT_EQ(numeric::remainingAfter(10, p), 7);
  EXPECT_EQ(numeric::remaining(11, 0.2), 8);       // (1 - 0.2) x 11 = 8.8000...
  EXPECT_EQ(numeric::remainingAfter(11, 0.2), 8);  // 11 - 2.2000...
}

TEST(Numeric, ProgressRulesAndCounterWrap) {
  EXPECT_EQ(numeric::sweepProgress(3, 7), 0.5);
  EXPECT_EQ(numeric::sweepProgress(9, 7), 1.0);
  EXPECT_EQ(numeric::sweepProgress(5, 1), 1.0);
  EXPECT_EQ(numeric::sweepProgress(2, 0), -2.0);
  EXPECT_EQ(numeric::fadeProgress(3, 6), 0.5);
  EXPECT_FALSE(numeric::fadeProgress(3, 0).has_value());
  EXPECT_EQ(numeric::logFadeProgress(7, 1), 0.5);
  EXPECT_EQ(numeric::logFadeProgress(-3, 6), 0.0);
  EXPECT_EQ(numeric::advanceCounter(INT32_MAX), INT32_MIN);
  EXPECT_EQ(numeric::advanceCounter(INT32_MAX - 1, 3), INT32_MIN + 1);
}

}  // namespace
