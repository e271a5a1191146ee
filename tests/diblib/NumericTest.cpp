// The numeric rules the renderers rely on.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <vector>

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

// Trunc and Round avoid the plain conversion for values of pixel size; they
// must answer exactly what it answers (after nearbyint for Round), also
// right next to integers and halves, where a double cannot tell the two
// sides apart, and beyond the size where they fall back to it.
TEST(Numeric, TruncAndRoundAnswerAsThePlainConversion) {
  std::vector<Extended> values = {0.0L, -0.0L, 0x1p52L, -0x1p52L, 0x1p60L, -0x1p62L, 1e18L};
  const Extended kEdges[] = {0.5L, 1.0L, 1.5L, 2.0L, 2.5L, 3.0L, 1023.5L, 65535.0L, 65536.5L,
                             0x1p51L + 0.5L, 0x1p52L - 1, 0x1p52L - 0.5L, 4503599627370495.5L};
  for (Extended edge : kEdges)
    for (Extended sign : {1.0L, -1.0L}) {
      const Extended v = sign * edge;
      values.push_back(v);
      Extended below = v, above = v;
      for (int step = 0; step < 3; ++step) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        values.push_back(below);
        values.push_back(above);
      }
    }
  // Seeded values across every magnitude up to 2^60, with fractions.
  uint64_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    const int exponent = int(x >> 58);  // 0..63
    const Extended magnitude = std::ldexp(Extended(x >> 11) / 0x1p53L, exponent - 3);
    values.push_back((x & 1) ? -magnitude : magnitude);
  }
  for (Extended v : values) {
    EXPECT_EQ(numeric::Trunc(v), static_cast<int64_t>(v)) << double(v);
    EXPECT_EQ(numeric::Round(v), static_cast<int64_t>(std::nearbyintl(v))) << double(v);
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
