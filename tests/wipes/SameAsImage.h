// Frames held against an expected image, for rules that move pixels (a
// rule written out pixel by pixel on Image tables, in the order it states):
// provenance pictures as images, and the first pixel where a frame differs.
#pragma once

#include <string>

#include "SameAsRule.h"

namespace testsupport {

inline Image provenanceImage(char source, int32_t w, int32_t h) {
  Image img(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = provenance(source, x, y);
  return img;
}

inline bool insideImage(const Image& img, int64_t x, int64_t y) {
  return y >= 0 && size_t(y) < img.size() && x >= 0 && size_t(x) < img[size_t(y)].size();
}

// "" when the frame holds exactly the image, else the first pixel that
// differs, with what it shows and what was expected.
inline std::string differenceFrom(HGLOBAL out, const Image& expected) {
  if (!out) return "null output";
  const int32_t h = int32_t(expected.size()), w = h ? int32_t(expected[0].size()) : 0;
  if (sizeOf(out) != std::pair{w, h}) return "another size";
  // One lock for the whole frame.
  const void* locked = GlobalLock(out);
  const Image actual = imageOf(locked, w, h);
  GlobalUnlock(out);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (actual[size_t(y)][size_t(x)] != expected[size_t(y)][size_t(x)])
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               describe(origin(actual[size_t(y)][size_t(x)])) + ", expected " +
               describe(origin(expected[size_t(y)][size_t(x)]));
  return "";
}

// Frames to hold an in-place rule against: the sizes and a run of 9 frames
// a host renders, a run of length 0 (progress -1), and small odd frames at
// early progress, where a shift of 0 makes rows read themselves.
struct RuleCase {
  int32_t w, h;
  double p;
};
inline std::vector<RuleCase> inPlaceCases() {
  std::vector<RuleCase> cases;
  for (FrameSize size : kRuleSizes) {
    for (double p : progressOfRun(9)) cases.push_back({size.w, size.h, p});
    cases.push_back({size.w, size.h, -1.0});
  }
  for (FrameSize size : {FrameSize{101, 23}, {23, 101}, {36, 51}, {2, 1}, {1, 5}})
    for (double p : {0.01, 0.02, 0.04, 0.05, 0.13, 0.3, 0.61, 0.999, -3.0}) cases.push_back({size.w, size.h, p});
  return cases;
}

}  // namespace testsupport
