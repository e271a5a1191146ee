// Settings: an effect declares each setting once, as a row of its table in
// line order.  Instance defaults, the settings lines (save and load), the
// host's help and value checks and the frei0r parameters all read that
// table; nothing about a setting is written twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace plugin {

enum class SettingKind : uint8_t {
  Integer,  // a 32-bit signed field
  Boolean,  // an 8-bit field; a loaded value keeps its low byte
  Flag,     // an 8-bit field set exactly when the loaded value is 1
};

// One of the few named values a setting takes (a direction, an origin),
// with what a user reads for it: the dialogs' item lists, the host's help,
// the frei0r explanations and the editors' lists all come from these.
struct SettingChoice {
  int32_t value;
  const char* label;
};

struct SettingDef {
  const char* key;  // with its "=", as written: "DEGREE="
  size_t offset;    // of the field within the effect's settings struct
  SettingKind kind;
  int32_t defaultValue;  // what a new instance holds
  int32_t minimum;       // the range the effect's dialog offers; a loaded value
  int32_t maximum;       // outside it is still passed on (the effect defines it)
  const char* help;      // one line for the host's help
  // The named values, in the order a dialog lists them; none for a number.
  const SettingChoice* choices = nullptr;
  uint32_t choiceCount = 0;

  std::span<const SettingChoice> choiceList() const { return {choices, choiceCount}; }
};

// A row whose setting takes one of `choices`.
template <size_t N>
constexpr SettingDef withChoices(SettingDef def, const SettingChoice (&choices)[N]) {
  def.choices = choices;
  def.choiceCount = uint32_t(N);
  return def;
}

// The choice sets several effects share.
inline constexpr SettingChoice kFourDirections[] = {
    {0, "right"}, {90, "up"}, {180, "left"}, {270, "down"}};
inline constexpr SettingChoice kEightDirections[] = {
    {0, "right"}, {45, "up right"},  {90, "up"},   {135, "up left"},
    {180, "left"}, {225, "down left"}, {270, "down"}, {315, "down right"}};
inline constexpr SettingChoice kAxes[] = {{0, "horizontal"}, {90, "vertical"}};
inline constexpr SettingChoice kPhases[] = {{1, "one phase"}, {2, "two phases"}};
// Where a circle or a viewpoint sits, item i of the dialogs standing for i.
inline constexpr SettingChoice kNineOrigins[] = {
    {0, "Image Center"}, {1, "Top left"},      {2, "Top center"},
    {3, "Top right"},    {4, "Right center"},  {5, "Bottom right"},
    {6, "Bottom center"}, {7, "Bottom Left"}, {8, "Left Center"}};

using SettingsTable = std::span<const SettingDef>;

// The standard integer conversion of settings lines: leading blanks, one
// sign, decimal digits, or hexadecimal after "$", "x" or "0x" without a
// sign.  Stops at the first other character and answers the value so far
// (a "-" then does not apply).  A value beyond 32 bits saturates.
int32_t parseStandardInt(const char* text);

// The same with nothing allowed around the number: nullopt-like `ok` false
// for any text that is not exactly a decimal integer in 32 bits.
bool parseStrictInt(const char* text, int32_t& value);

int32_t readSetting(const void* settings, const SettingDef& def);
// Stores a converted value the way the row's kind loads it (a flag is set
// only by 1).
void writeSetting(void* settings, const SettingDef& def, int32_t value);
// Writes every row's default.
void applyDefaults(SettingsTable table, void* settings);

// Writes line `line` as KEY=VALUE; false (nothing written) beyond the table.
bool saveSettingLine(SettingsTable table, const void* settings, int32_t line, char* buffer);
// Lower-cases the host's line in place, converts the text after the first
// "=" (the whole line without one) and stores it in setting `line`; false,
// leaving the settings unchanged, beyond the table.
bool loadSettingLine(SettingsTable table, void* settings, int32_t line, char* text);

}  // namespace plugin
