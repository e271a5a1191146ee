// Pixel-by-pixel renderings of the band, push and free-wipe motions, written
// loop by loop in the order the motions are defined, compared with the
// renderers over many sizes, band counts and frames: the renderers copy whole
// runs, move rows with memmove and decide row stretches at once, which must
// not change a pixel.
#include <gtest/gtest.h>

#include <vector>

#include "bands/BandsP2.h"
#include "bands/BandsW2.h"
#include "DibLib.h"
#include "core/Geometry.h"
#include "Numeric.h"
#include "Pictures.h"
#include "angular/FreeWipe.h"
#include "slides/Push.h"

namespace {

using numeric::Extended;
using numeric::Trunc;
using testsupport::GlobalHandle;
using testsupport::pixelOf;
using testsupport::provenancePicture;

using Image = std::vector<std::vector<uint32_t>>;  // [y][x]

// Reads a packed DIB pixel by pixel with DibLib::getPixel into h rows of w values, so the
// reference drawings below can index it as [y][x].
Image imageOf(const void* dib, int32_t w, int32_t h) {
  Image img(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = DibLib::getPixel(dib, x, y);
  return img;
}

// The same table read from a renderer's output handle through pixelOf, so a rendered frame and a
// reference drawing compare as whole tables with one EXPECT_EQ.
Image imageOf(HGLOBAL dib, int32_t w, int32_t h) {
  Image img(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) img[size_t(y)][size_t(x)] = pixelOf(dib, x, y);
  return img;
}

// The band frame drawn line by line, pixel by pixel, each band set tested per pixel.
Image bandsByTheBook(bool push, const Image& a, const Image& b, int32_t degree, int32_t n,
                     bool twoPhase, double p) {
  // Starting from a copy of A means any pixel that no step touches still shows A.
  Image o = a;
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  // Degrees 0 and 180 move along x across each row; the others move along y, and L is the length
  // of that motion.
  const bool rows = degree == 0 || degree == 180;
  const int32_t L = rows ? w : h;
  // t truncates q*(L-1) and u truncates (1-q)*(L-1): with L=13 and q=0.2, t is 2 and u is
  // Trunc(9.6)=9.
  auto t = [&](double q) { return int32_t(Trunc(Extended(q) * Extended(L - 1))); };
  auto u = [&](double q) { return int32_t(Trunc((1 - Extended(q)) * Extended(L - 1))); };
  // The band is chosen by the coordinate across the motion (y when rows move, else x), and one
  // selects the pixels where bandTest is true.
  auto inSet = [&](int32_t x, int32_t y, bool one) {
    return Geometry::bandTest(rows ? y : x, rows ? h - 1 : w - 1, n) == one;
  };
  // Pixel at motion coordinate c of the line crossing coordinate k.
  auto O = [&](int32_t c, int32_t k) -> uint32_t& {
    // Maps motion coordinate c and cross coordinate k to o[y][x], so each motion below is written
    // once for both orientations.
    return rows ? o[size_t(k)][size_t(c)] : o[size_t(c)][size_t(k)];
  };
  auto B = [&](int32_t c, int32_t k) { return rows ? b[size_t(k)][size_t(c)] : b[size_t(c)][size_t(k)]; };
  const int32_t across = rows ? h : w;
  // Puts B into the chosen set for every line c from from to to, both ends included.
  auto wipe = [&](bool one, int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(c, k);
  };
  auto forward = [&](bool one, int32_t s) {
    for (int32_t c = L - 1; c >= s; --c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = O(c - s, k);
    for (int32_t c = 0; c <= s; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(L - 1 - s + c, k);
  };
  // Mirrors forward: walking c upward reads O(c+L-1-bb) before it is overwritten, since bb is at
  // most L-1; B then fills lines L-1 down to bb.
  auto backward = [&](bool one, int32_t bb) {
    for (int32_t c = 0; c <= bb; ++c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = O(c + L - 1 - bb, k);
    for (int32_t c = L - 1; c >= bb; --c)
      for (int32_t k = 0; k < across; ++k)
        if (inSet(rows ? c : k, rows ? k : c, one)) O(c, k) = B(c - bb, k);
  };
  // towardEnd is true for set one at degrees 0 and 270, and for set two at 90 and 180.
  auto move = [&](bool one, double q) {
    // phase one moves as the degree says, phase two the opposite way
    bool towardEnd = (degree == 0 || degree == 270) == one;
    // Push shifts the set's pixels; the plain wipe only replaces them with B.
    if (push) {
      if (towardEnd) forward(one, t(q)); else backward(one, u(q));
    } else if (towardEnd) {
      wipe(one, 0, t(q));
    } else if (rows) {
      wipe(one, u(q), L - 1);
    } else {
      wipe(one, L - 1 - t(q), L - 1);
    }
  };
  // With one phase both sets move at the same progress. With two, set one moves at twice p until
  // half way, and after that it is all B while set two moves at (p-0.5)*2, so at p=0.5 set two has
  // not moved.
  if (!twoPhase) {
    move(true, p);
    move(false, p);
  } else if (p < 0.5) {
    move(true, 2 * p);
  } else {
    wipe(true, 0, L - 1);
    move(false, (p - 0.5) * 2);
  }
  return o;
}

// The sizes include a 2x2 frame and both orientations of a non-square one, and the progress values
// sit on both sides of the 0.5 phase boundary and at 1.0.
TEST(BandsReview, RenderersMatchTheLineByLineMotions) {
  struct Size {
    int32_t w, h;
  };
  for (Size size : {Size{2, 2}, Size{13, 7}, Size{7, 13}, Size{40, 31}}) {
    auto a = provenancePicture('A', size.w, size.h);
    auto b = provenancePicture('B', size.w, size.h);
    const Image ia = imageOf(a->data(), size.w, size.h), ib = imageOf(b->data(), size.w, size.h);
    for (bool push : {false, true})
      for (int32_t degree : {0, 90, 180, 270})
        for (int32_t n : {1, 2, 3, 4, 5, 7, 10})
          for (int32_t phases : {1, 2})
            for (double p : {0.01, 0.2, 0.3, 0.49, 0.5, 0.51, 0.75, 0.99, 1.0}) {
              wipes::Frame frame{a->data(), b->data(), p, 0, 0, 0};
              wipes::Rendered r = push ? BandsP2::render(frame, {degree, n, phases})
                                       : BandsW2::render(frame, {degree, n, phases});
              GlobalHandle out;
              out.handle = r.output;
              ASSERT_NE(out.get(), nullptr);
              // Mirrors the parameters: one band, or phases equal to 1, draws the single-phase
              // motion.
              const bool two = n >= 2 && phases != 1;
              EXPECT_EQ(imageOf(out.get(), size.w, size.h),
                        bandsByTheBook(push, ia, ib, degree, n, two, p))
                  << (push ? "push " : "wipe ") << size.w << "x" << size.h << " degree " << degree
                  << " bands " << n << " phases " << phases << " p " << p;
            }
  }
}

// Push+ drawn pixel by pixel in the passes' order.
Image pushByTheBook(const Image& a, const Image& b, int32_t degree, double pd) {
  const int32_t h = int32_t(a.size()), w = int32_t(a[0].size());
  // Starts all zero, so pixels that no pass writes stay 0, including the corners that the diagonal
  // cases leave uncovered.
  Image o(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w), 0));
  const Extended p = pd;
  auto at = [&](int32_t x, int32_t y) -> uint32_t& { return o[size_t(y)][size_t(x)]; };
  auto A = [&](int32_t x, int32_t y) { return a[size_t(y)][size_t(x)]; };
  auto B = [&](int32_t x, int32_t y) { return b[size_t(y)][size_t(x)]; };
  // Copies from into o shifted by (dx,dy), dropping whatever lands outside the frame; the offsets
  // are 64-bit to match Trunc's result.
  auto place = [&](const Image& from, int64_t dx, int64_t dy) {
    for (int32_t x = 0; x < w; ++x)
      for (int32_t y = 0; y < h; ++y)
        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
          at(int32_t(x + dx), int32_t(y + dy)) = from[size_t(y)][size_t(x)];
  };
  // A moves by p of the frame and B trails it by 1-p on the opposite side; B is placed second, so
  // it wins where the two overlap. With w=40 and p=0.5, A shifts by 20 and B by -20.
  auto diagonal = [&](int sx, int sy) {
    place(a, Trunc(Extended(w) * p * sx), Trunc(Extended(h) * p * sy));
    place(b, Trunc(Extended(w) * (1 - p) * -sx), Trunc(Extended(h) * (1 - p) * -sy));
  };
  int32_t k;
  switch (degree) {
    // A is shifted right by k and B's last k+1 columns fill the left, with column k ending as B:
    // with w=13 and p=0.5, k is 6.
    case 0:
      k = int32_t(Trunc(Extended(w - 1) * p));
      for (int32_t x = w - 1; x >= k; --x) for (int32_t y = 0; y < h; ++y) at(x, y) = A(x - k, y);
      for (int32_t x = 0; x <= k; ++x) for (int32_t y = 0; y < h; ++y) at(x, y) = B(w - 1 - k + x, y);
      break;
    // The mirror of case 0, with k taken from 1-p, so A keeps its last k+1 columns at the left and
    // B starts at column k.
    case 180:
      k = int32_t(Trunc((1 - p) * Extended(w - 1)));
      for (int32_t x = 0; x <= k; ++x) for (int32_t y = 0; y < h; ++y) at(x, y) = A(w - 1 - k + x, y);
      for (int32_t x = w - 1; x >= k; --x) for (int32_t y = 0; y < h; ++y) at(x, y) = B(x - k, y);
      break;
    case 90:
      k = int32_t(Trunc((1 - p) * Extended(h - 1)));
      for (int32_t y = 0; y <= k; ++y) for (int32_t x = 0; x < w; ++x) at(x, y) = A(x, h - 1 - k + y);
      for (int32_t y = h - 1; y >= k; --y) for (int32_t x = 0; x < w; ++x) at(x, y) = B(x, y - k);
      break;
    case 270:
      k = int32_t(Trunc(Extended(h - 1) * p));
      for (int32_t y = h - 1; y >= k; --y) for (int32_t x = 0; x < w; ++x) at(x, y) = A(x, y - k);
      for (int32_t y = 0; y <= k; ++y) for (int32_t x = 0; x < w; ++x) at(x, y) = B(x, h - 1 - k + y);
      break;
    case 45: diagonal(1, -1); break;
    case 135: diagonal(-1, -1); break;
    case 225: diagonal(-1, 1); break;
    case 315: diagonal(1, 1); break;
    // Any other degree, such as 30 in the test below, expects the all-zero image.
    default: break;
  }
  return o;
}

TEST(PushReview, RendererMatchesThePixelPasses) {
  struct Size {
    int32_t w, h;
  };
  // At 1x1, w-1 and h-1 are 0, so k is 0 at every progress.
  for (Size size : {Size{1, 1}, Size{2, 3}, Size{13, 7}, Size{7, 13}, Size{40, 31}}) {
    auto a = provenancePicture('A', size.w, size.h);
    auto b = provenancePicture('B', size.w, size.h);
    const Image ia = imageOf(a->data(), size.w, size.h), ib = imageOf(b->data(), size.w, size.h);
    for (int32_t degree : {0, 30, 45, 90, 135, 180, 225, 270, 315})
      for (double p : {0.01, 0.2, 0.3, 0.49, 0.5, 0.51, 0.7, 0.75, 0.99, 1.0}) {
        GlobalHandle out(Push::render({a->data(), b->data(), p, 0, 0, 0}, {degree}));
        ASSERT_NE(out.get(), nullptr);
        EXPECT_EQ(imageOf(out.get(), size.w, size.h), pushByTheBook(ia, ib, degree, p))
            << size.w << "x" << size.h << " degree " << degree << " p " << p;
      }
  }
}

// Counts every mismatch instead of stopping at the first, then checks that the total is zero.
TEST(FreeWipeReview, LargeFramesFollowThePerPixelRule) {
  // Far from the centre a stretch decided by one pixel is long and the
  // angles between neighbouring pixels small.
  const int32_t w = 481, h = 271;
  auto a = provenancePicture('A', w, h);
  auto b = provenancePicture('B', w, h);
  for (int32_t degree : {1, 45, 91, 133, 200, 300, 359})
    for (double p : {0.013, 0.91}) {
      GlobalHandle out(FreeWipe::render({a->data(), b->data(), p, 0, 0, 0}, {degree}));
      ASSERT_NE(out.get(), nullptr);
      int mismatches = 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          // A pixel counts as showing B only when it equals B's pixel at the same position; any
          // other value counts as not B.
          const bool expectB = FreeWipe::showsB({degree}, w, h, p, x, y);
          if ((pixelOf(out.get(), x, y) == DibLib::getPixel(b->data(), x, y)) != expectB)
            ++mismatches;
        }
      EXPECT_EQ(mismatches, 0) << "degree " << degree << " p " << p;
    }
}

}  // namespace
