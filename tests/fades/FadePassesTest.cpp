// The picture fades run whole rows through vector instructions where the
// processor has them.  Every way must give exactly the bytes of the channel
// rules, at every row width (the vector steps leave tails of any length),
// at the progress values where truncation turns, and with the padding of
// every row cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FadeCore.h"
#include "GuardedBuffer.h"
#include "Numeric.h"
#include "Pictures.h"
#include "RowPath.h"
#include "piDirFad.h"

namespace {

using DibLib::RowPath;
using testsupport::GlobalHandle;
using testsupport::GuardedBuffer;

constexpr RowPath kPaths[] = {RowPath::Best, RowPath::Avx512, RowPath::Avx2, RowPath::Sse2,
                              RowPath::Plain};

const char* nameOf(RowPath path) {
  switch (path) {
    case RowPath::Best: return "best";
    case RowPath::Avx512: return "avx512";
    case RowPath::Avx2: return "avx2";
    case RowPath::Ssse3: return "ssse3";
    case RowPath::Sse2: return "sse2";
    case RowPath::Plain: return "plain";
  }
  return "?";
}

// Channel bytes of a 24-bit picture, as stored: rows bottom-up, each padded
// to 4 bytes, after the 40-byte header.
size_t strideOf(int32_t w) { return (size_t(w) * 3 + 3) & ~size_t(3); }

// A picture of seeded noise, in a buffer that ends at a guard page.
std::unique_ptr<GuardedBuffer> noise(int32_t w, int32_t h, uint32_t seed) {
  uint32_t x = seed * 2654435761u + 1;
  return std::make_unique<GuardedBuffer>(testsupport::makeDib24(w, h, [&x](int32_t, int32_t) {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  }));
}

// The first byte where an output differs from rule(a, b) applied to the
// channel bytes of A and B at the same place, or "".  Padding must be 0.
template <class Rule>
std::string firstDifference(HGLOBAL out, const unsigned char* a, const unsigned char* b, int32_t w,
                            int32_t h, Rule rule) {
  if (!out) return "no output";
  if (testsupport::sizeOf(out) != std::make_pair(w, h)) return "wrong size";
  auto* got = static_cast<const unsigned char*>(GlobalLock(out));
  std::string difference;
  const size_t stride = strideOf(w);
  for (size_t i = 0; i < stride * size_t(h) && difference.empty(); ++i) {
    const size_t column = i % stride;
    const int want = column < 3 * size_t(w) ? rule(a[40 + i], b[40 + i]) : 0;
    if (got[40 + i] != want)
      difference = "byte " + std::to_string(column) + " of stored row " +
                   std::to_string(i / stride) + ": " + std::to_string(got[40 + i]) +
                   ", want " + std::to_string(want);
  }
  GlobalUnlock(out);
  return difference;
}

int held(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Widths 1 to 70 meet every tail the vector steps leave; the wide one
// runs many whole steps per row.
std::vector<std::pair<int32_t, int32_t>> sizes() {
  std::vector<std::pair<int32_t, int32_t>> s;
  for (int32_t w = 1; w <= 70; ++w) s.emplace_back(w, 3);
  s.emplace_back(1027, 5);
  return s;
}

TEST(FadePasses, DarkenAndCrossFollowTheChannelRulesOnEveryPath) {
  // Amounts from a truncated product lie in -256..256; negative ones come
  // only from a progress below 0.
  const int32_t kAmounts[] = {-256, -255, -1, 0, 1, 63, 127, 128, 254, 255, 256};
  for (auto [w, h] : sizes()) {
    auto a = noise(w, h, uint32_t(w)), b = noise(w, h, uint32_t(w) + 1000);
    for (RowPath path : kPaths)
      for (int32_t by : kAmounts) {
        const int32_t byB = 255 - by;
        GlobalHandle dark(FadeCore::darken(a->data(), b->data(), by, path));
        EXPECT_EQ(firstDifference(dark.get(), b->data(), b->data(), w, h,
                                  [by](int, int v) { return held(v - by); }),
                  "")
            << "darken " << w << "x" << h << " by " << by << ", " << nameOf(path);
        GlobalHandle crossed(FadeCore::cross(a->data(), b->data(), by, byB, path));
        EXPECT_EQ(firstDifference(crossed.get(), a->data(), b->data(), w, h,
                                  [by, byB](int u, int v) { return held(held(u - by) + held(v - byB)); }),
                  "")
            << "cross " << w << "x" << h << " by " << by << ", " << byB << ", " << nameOf(path);
      }
  }
}

// The direct fade's rule: a + Trunc((b - a) × p) in extended precision,
// kept to its low byte.
int directRule(int a, int b, double p) {
  return int((a + numeric::Trunc(numeric::Extended(b - a) * p)) & 0xFF);
}

// Progress values where the truncation turns: around 0, 1 and 1/2, at
// steps of 1/255, at thirds, and where only the extended product gives the
// right step (10 × 0.3 is just below 3).  Negative ones come from a
// negative length.
std::vector<double> turningProgress() {
  std::vector<double> ps = {0.0,  std::numeric_limits<double>::denorm_min(), 1e-9, 1.0 / 255,
                            0.3,  1.0 / 3, 0.5, 2.0 / 3, 254.0 / 255, 1.0,
                            -0.25, -1.0};
  for (double p : {0.5, 1.0, 1.0 / 255, 0.3, 2.0 / 3}) {
    ps.push_back(std::nextafter(p, 0.0));
    ps.push_back(std::nextafter(p, 2.0));
  }
  for (int32_t counter = 1; counter < 29; ++counter) ps.push_back(double(counter) / 29);
  return ps;
}

TEST(FadePasses, DirectBlendFollowsTheRuleForEveryPairOfChannels) {
  // 256 x 256 pixels: channel byte i of a row holds i mod 256 in A and
  // i + y mod 256 in B, so that every pair of channels (a, b) meets.
  const int32_t w = 256, h = 256;
  auto a = std::make_unique<GuardedBuffer>(testsupport::makeDib24(w, h, [](int32_t x, int32_t) {
    return DibLib::colorValue(uint32_t(3 * x + 2), uint32_t(3 * x + 1), uint32_t(3 * x));
  }));
  auto b = std::make_unique<GuardedBuffer>(testsupport::makeDib24(w, h, [](int32_t x, int32_t y) {
    return DibLib::colorValue(uint32_t(3 * x + 2 + y), uint32_t(3 * x + 1 + y), uint32_t(3 * x + y));
  }));
  for (double p : turningProgress())
    for (RowPath path : kPaths) {
      GlobalHandle out(piDirFad::render(a->data(), b->data(), p, path));
      EXPECT_EQ(firstDifference(out.get(), a->data(), b->data(), w, h,
                                [p](int u, int v) { return directRule(u, v, p); }),
                "")
          << "p = " << p << ", " << nameOf(path);
    }
}

TEST(FadePasses, DirectBlendFollowsTheRuleAtEveryRowWidth) {
  for (auto [w, h] : sizes()) {
    auto a = noise(w, h, uint32_t(w) + 7), b = noise(w, h, uint32_t(w) + 77);
    for (double p : {0.3, 0.5, std::nextafter(1.0, 0.0), 1.0})
      for (RowPath path : kPaths) {
        GlobalHandle out(piDirFad::render(a->data(), b->data(), p, path));
        EXPECT_EQ(firstDifference(out.get(), a->data(), b->data(), w, h,
                                  [p](int u, int v) { return directRule(u, v, p); }),
                  "")
            << w << "x" << h << " at p = " << p << ", " << nameOf(path);
      }
  }
}

}  // namespace
