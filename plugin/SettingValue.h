// A settings value as a host checks it before handing it to an effect: a
// whole decimal number, or hexadecimal after "$" or "0x" as the libraries
// read it ($FFFFFFFF is -1), within 32 bits.  Anything else is refused
// (nullopt), where the libraries' own reading would quietly take a prefix.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plugin {

inline std::optional<int32_t> settingValue(const std::string& text) {
  std::string digits = text;
  int base = 10;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.erase(0, 1);
  } else if (!digits.empty() && digits[0] == '$') {
    base = 16;
    digits.erase(0, 1);
  } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  }
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  if (base == 16) {
    if (value > 0xFFFFFFFFll) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace plugin
