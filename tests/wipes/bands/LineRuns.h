// Where the lines of an output came from, for effects that move whole rows
// or columns: "A0..49 B0..49" says the first fifty lines show A's lines 0
// to 49 and the next fifty B's lines 0 to 49.
#pragma once

#include <string>

#include "Pictures.h"

namespace testsupport {

// Every output line must be one whole line of A or B, else "?" stands for
// it.  Rows when `rows`, else columns.
inline std::string lineRuns(HGLOBAL dib, bool rows) {
  const auto [w, h] = sizeOf(dib);
  const int32_t lines = rows ? h : w, across = rows ? w : h;
  std::string text;
  char source = 0;
  int32_t first = 0, last = -2;
  auto close = [&] {
    if (!source) return;
    if (!text.empty()) text += ' ';
    text += source + std::to_string(first);
    if (last != first) text += ".." + std::to_string(last);
  };
  for (int32_t line = 0; line < lines; ++line) {
    const Origin o0 = origin(rows ? pixelOf(dib, 0, line) : pixelOf(dib, line, 0));
    char s = o0.source;
    const int32_t from = rows ? o0.y : o0.x;
    for (int32_t c = 0; c < across; ++c) {
      const Origin o = origin(rows ? pixelOf(dib, c, line) : pixelOf(dib, line, c));
      if (o.source != s || (rows ? o.x != c || o.y != from : o.y != c || o.x != from)) s = '?';
    }
    if (s == source && s != '?' && from == last + 1) {
      last = from;
      continue;
    }
    close();
    source = s;
    first = last = from;
  }
  close();
  return text;
}

}  // namespace testsupport
