/*
 * Reads and writes an effect's settings record one text line at a time. Each SettingDef gives a
 * byte offset and a kind: Integer fields hold four bytes, Boolean and Flag fields one. Saving
 * prints a row's key and its decimal value. Loading lowers the host's text and reads what follows
 * its first '=' by parseStandardInt's lenient rules, while parseStrictInt accepts only a whole
 * decimal number.
 */
#include "Settings.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "vtrsys.h"

namespace plugin {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// A sign rules out a hex prefix, so "-$10" stops at the '$' and reads 0. Reading also stops at the
// first character that is not a digit, so "12ab" reads 12.
int32_t parseStandardInt(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false, signed_ = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    signed_ = true;
    ++p;
  }
  bool hex = false;
  if (!signed_) {
    if (*p == '$' || *p == 'x' || *p == 'X') {
      hex = true;
      ++p;
    } else if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
      hex = true;
      p += 2;
    }
  }
  // Accumulate in 64 bits and saturate, so that a long text cannot wrap.
  const int64_t limit = hex ? 0xFFFFFFFFll : 0x80000000ll;
  int64_t value = 0;
  bool saturated = false;
  for (; *p; ++p) {
    int digit = hex ? hexDigit(*p) : ((*p >= '0' && *p <= '9') ? *p - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + digit;
    if (value > limit) {
      value = limit;
      saturated = true;
    }
  }
  // Hex keeps the 32-bit pattern: "$FFFFFFFF", and any longer hex text saturated to it, gives -1.
  if (hex) return static_cast<int32_t>(static_cast<uint32_t>(value));
  // The sign applies only when the number runs to the end of the text.
  if (negative && *p == '\0') return value >= limit ? std::numeric_limits<int32_t>::min() : -int32_t(value);
  (void)saturated;
  // When trailing text drops the negative sign, the result is positive, so "-12a" reads 12.
  // Decimal at or above 2147483648 reads INT32_MAX.
  return value >= limit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

bool parseStrictInt(const char* text, int32_t& value) {
  if (!text || !*text) return false;
  const char* p = text;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!*p) return false;
  int64_t v = 0;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    // Letting exactly 2^31 through is what allows "-2147483648"; the check below refuses it when
    // unsigned. Any larger text fails here before v can grow further.
    if (v > 0x80000000ll) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
    return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t readSetting(const void* settings, const SettingDef& def) {
  const auto* field = static_cast<const unsigned char*>(settings) + def.offset;
  // Boolean and Flag fields read as one unsigned byte, 0 to 255.
  if (def.kind != SettingKind::Integer) return *field;
  int32_t value;
  std::memcpy(&value, field, sizeof value);
  return value;
}

void writeSetting(void* settings, const SettingDef& def, int32_t value) {
  auto* field = static_cast<unsigned char*>(settings) + def.offset;
  switch (def.kind) {
    case SettingKind::Integer: std::memcpy(field, &value, sizeof value); break;
    case SettingKind::Boolean: *field = static_cast<unsigned char>(value); break;
    // Only exactly 1 stores 1, so 2 or -1 store 0. A Boolean instead keeps the low byte, so 256
    // stores 0.
    case SettingKind::Flag: *field = value == 1 ? 1 : 0; break;
  }
}

void applyDefaults(SettingsTable table, void* settings) {
  for (const SettingDef& def : table) writeSetting(settings, def, def.defaultValue);
}

bool saveSettingLine(SettingsTable table, const void* settings, int32_t line, char* buffer) {
  if (line < 0 || static_cast<size_t>(line) >= table.size() || !buffer) return false;
  const SettingDef& def = table[line];
  // The host's buffer holds the key, an 11-character value and the NUL.
  std::snprintf(buffer, std::strlen(def.key) + 12, "%s%d", def.key, readSetting(settings, def));
  return true;
}

bool loadSettingLine(SettingsTable table, void* settings, int32_t line, char* text) {
  if (!text) return false;
  CharLowerA(text);  // whatever the line number: the host's line is changed
  if (line < 0 || static_cast<size_t>(line) >= table.size()) return false;
  const char* equals = std::strchr(text, '=');
  // Nothing here refuses bad text: "abc" writes 0 and still answers true.
  writeSetting(settings, table[line], parseStandardInt(equals ? equals + 1 : text));
  return true;
}

}  // namespace plugin
