/*
 * Checks the settings layer against a small table. parseStandardInt is a lenient text-to-integer
 * conversion that takes a leading number and ignores the rest, while parseStrictInt accepts only a
 * whole decimal text. A table of SettingDef rows maps each key to a field offset in a plain
 * struct, with a kind, a default and a range. saveSettingLine and loadSettingLine move one row at
 * a time between that struct and a host's text line, chosen by the row's position in the table.
 * applyDefaults fills every field from its row.
 */
#include "Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>

namespace {

using plugin::parseStandardInt;

// Leading spaces are skipped, trailing text ends the number, and "$", "x" and "0x" switch to
// hexadecimal, so "$2d", "x2D" and "0x2d" all give 45; empty or sign-only text gives 0.
TEST(StandardIntegerConversion, Examples) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"45", 45},   {" 45", 45},  {"-45", -45}, {"+45", 45},  {"45x", 45},
      {"-45x", 45},  // stops before the sign applies
      {"$2d", 45},  {"x2D", 45},  {"0x2d", 45}, {"X10", 16},  {"abc", 0},
      {"", 0},      {"-", 0},     {"   ", 0},   {"007", 7},   {"-$2d", 0},  // hex only without a sign
      {"12 34", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(parseStandardInt(c.text), c.value) << '"' << c.text << '"';
}

// Decimal text clamps to INT_MAX or INT_MIN instead of wrapping, while hexadecimal text keeps a
// 32-bit pattern: both "$FFFFFFFF" and "$1FFFFFFFF" come out as -1.
TEST(StandardIntegerConversion, ValuesBeyondThirtyTwoBitsSaturate) {
  EXPECT_EQ(parseStandardInt("2147483647"), INT_MAX);
  EXPECT_EQ(parseStandardInt("2147483648"), INT_MAX);
  EXPECT_EQ(parseStandardInt("99999999999999999999999"), INT_MAX);
  EXPECT_EQ(parseStandardInt("-2147483648"), INT_MIN);
  EXPECT_EQ(parseStandardInt("-99999999999"), INT_MIN);
  EXPECT_EQ(parseStandardInt("$FFFFFFFF"), -1);  // 32 hexadecimal bits
  EXPECT_EQ(parseStandardInt("$1FFFFFFFF"), -1);
}

// A failed parse returns false; what it leaves in value is not checked here.
TEST(StrictIntegerConversion, AcceptsOnlyWholeDecimalTexts) {
  int32_t value = 0;
  EXPECT_TRUE(plugin::parseStrictInt("-12", value));
  EXPECT_EQ(value, -12);
  for (const char* bad : {"", " 1", "1 ", "12a", "$2d", "-", "2147483648"})
    EXPECT_FALSE(plugin::parseStrictInt(bad, value)) << '"' << bad << '"';
}

// The three fields are reached only through the offsetof values in kTable, so their types must
// match each row's kind.
struct TwoSettings {
  int32_t degree;
  uint8_t reverse;
  uint8_t clockwise;
};
constexpr plugin::SettingDef kTable[] = {
    {"DEGREE=", offsetof(TwoSettings, degree), plugin::SettingKind::Integer, 45, 0, 315, "direction"},
    {"REVERSE=", offsetof(TwoSettings, reverse), plugin::SettingKind::Boolean, 1, 0, 1, "reverse"},
    {"CLOCKWISE=", offsetof(TwoSettings, clockwise), plugin::SettingKind::Flag, 0, 0, 1, "turn"},
};

TEST(SettingLines, SaveWritesKeyAndDecimalValueUpToTheTableEnd) {
  TwoSettings s{-270, 1, 0};
  char buffer[32] = "untouched";
  // The line is the row's key followed by the field as signed decimal, so -270 becomes
  // "DEGREE=-270".
  EXPECT_TRUE(plugin::saveSettingLine(kTable, &s, 0, buffer));
  EXPECT_STREQ(buffer, "DEGREE=-270");
  EXPECT_TRUE(plugin::saveSettingLine(kTable, &s, 1, buffer));
  EXPECT_STREQ(buffer, "REVERSE=1");
  std::strcpy(buffer, "untouched");
  EXPECT_FALSE(plugin::saveSettingLine(kTable, &s, 3, buffer));
  EXPECT_FALSE(plugin::saveSettingLine(kTable, &s, -1, buffer));
  EXPECT_STREQ(buffer, "untouched");
}

// The text before "=" is never compared with the row's key; only the line number chooses the
// field.
TEST(SettingLines, LoadTakesTheLineNumberNotTheKey) {
  TwoSettings s{0, 0, 0};
  char bands[] = "BANDS=12";  // another key on line 0 still sets line 0
  EXPECT_TRUE(plugin::loadSettingLine(kTable, &s, 0, bands));
  EXPECT_EQ(s.degree, 12);
  EXPECT_STREQ(bands, "bands=12") << "the host's line is lower-cased in place";
  char bare[] = "90";  // no "=": the whole line
  EXPECT_TRUE(plugin::loadSettingLine(kTable, &s, 0, bare));
  EXPECT_EQ(s.degree, 90);
  // 257 is 0x101, so storing its low byte leaves 1.
  char reverse[] = "REVERSE=257";  // a Boolean keeps the low byte
  EXPECT_TRUE(plugin::loadSettingLine(kTable, &s, 1, reverse));
  EXPECT_EQ(s.reverse, 1);
  char flag[] = "CLOCKWISE=257";  // a flag is set by exactly 1
  EXPECT_TRUE(plugin::loadSettingLine(kTable, &s, 2, flag));
  EXPECT_EQ(s.clockwise, 0);
  char one[] = "CLOCKWISE=$1";
  EXPECT_TRUE(plugin::loadSettingLine(kTable, &s, 2, one));
  EXPECT_EQ(s.clockwise, 1);
  char beyond[] = "X=5";
  // A line past the table returns false and changes no field, so degree keeps the 90 loaded above.
  EXPECT_FALSE(plugin::loadSettingLine(kTable, &s, 3, beyond));
  EXPECT_STREQ(beyond, "x=5") << "lower-cased even beyond the table";
  EXPECT_EQ(s.degree, 90);
}

TEST(SettingLines, DefaultsComeFromTheRows) {
  TwoSettings s{7, 7, 7};
  // Every field is overwritten with its row's default, whatever it held before.
  plugin::applyDefaults(kTable, &s);
  EXPECT_EQ(s.degree, 45);
  EXPECT_EQ(s.reverse, 1);
  EXPECT_EQ(s.clockwise, 0);
}

}  // namespace
