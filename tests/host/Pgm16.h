// A 16-bit binary PGM read back strictly: "P5", width, height and maxval
// 65535 separated by single blanks or line breaks, then big-endian samples,
// rows top-down, and nothing after them.
#pragma once

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "VtrhostRun.h"

namespace hosttest {

struct Pgm16 {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> levels;
  uint16_t at(int32_t x, int32_t y) const { return levels[size_t(y) * width + x]; }
};

inline Pgm16 readPgm16(const std::string& path) {
  const std::string bytes = readText(path);
  std::istringstream header(bytes);
  std::string magic;
  int32_t maxval = 0;
  Pgm16 pgm;
  header >> magic >> pgm.width >> pgm.height >> maxval;
  if (!header || magic != "P5" || maxval != 65535)
    throw std::runtime_error(path + ": no 16-bit PGM header");
  const size_t start = size_t(header.tellg()) + 1;  // one blank ends the header
  const size_t samples = size_t(pgm.width) * size_t(pgm.height);
  if (bytes.size() != start + 2 * samples)
    throw std::runtime_error(path + ": " + std::to_string(bytes.size() - start) +
                             " bytes of samples, not " + std::to_string(2 * samples));
  for (size_t i = 0; i < samples; ++i)
    pgm.levels.push_back(
        uint16_t(uint8_t(bytes[start + 2 * i]) << 8 | uint8_t(bytes[start + 2 * i + 1])));
  return pgm;
}

}  // namespace hosttest
