#include "core/WipeFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Pictures.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::GuardedBuffer;

std::vector<unsigned char> blockOf(HGLOBAL block) {
  DibLib::GlobalLockGuard lock(block);
  const auto* bytes = lock.as<const unsigned char>();
  return bytes ? std::vector<unsigned char>(bytes, bytes + GlobalSize(block))
               : std::vector<unsigned char>{};
}

// A canvas that copies A a row at a time ends as the whole copy of A, byte
// for byte - header, padding and the rows no one asked for included -
// whichever rows were asked for, for a 24-bit A with or without a colour
// table and for an A of another depth (copied whole at once).
TEST(WipeCanvas, CopyOfAByRowsEndsAsTheCopyOfA) {
  auto noisy = [](int32_t x, int32_t y) { return uint32_t(x * 7919 + y * 104729) & 0xFFFFFF; };
  std::vector<std::vector<unsigned char>> pictures = {
      testsupport::makeDib(5, 4, 24, noisy),
      testsupport::makeDib(7, 3, 24, noisy, {0x123456, 0x654321}),
      testsupport::makeDib(6, 5, 8, [](int32_t x, int32_t y) { return uint32_t(x + 3 * y); },
                           std::vector<uint32_t>(256, 0x808080)),
  };
  // Padding bytes that are not 0 must be copied too.
  for (size_t i = 0; i < 2; ++i) {
    const DibLib::DibHeader h = DibLib::readHeader(pictures[i].data());
    const size_t stride = DibLib::rowStride(h.biWidth), rows = 40 + 4 * size_t(h.biClrUsed);
    for (int32_t y = 0; y < h.biHeight; ++y)
      for (size_t pad = 3 * size_t(h.biWidth); pad < stride; ++pad)
        pictures[i][rows + y * stride + pad] = uint8_t(0xA0 + y);
  }
  const std::vector<std::vector<int32_t>> asked = {{}, {0}, {0, 1, 2}, {2}, {1, 3}};
  for (size_t i = 0; i < pictures.size(); ++i) {
    GuardedBuffer a(pictures[i]);
    GlobalHandle whole(DibLib::copy24(static_cast<const void*>(a.data())));
    for (const std::vector<int32_t>& rows : asked) {
      const wipes::Frame frame{a.data(), nullptr, 0.5, 0, 0, 0};
      wipes::WipeCanvas canvas(frame, wipes::Start::CopyOfAByRows);
      ASSERT_TRUE(canvas);
      for (int32_t y : rows) canvas.rowOfA(y);
      GlobalHandle byRows(canvas.finish());
      EXPECT_EQ(blockOf(byRows.get()), blockOf(whole.get())) << "picture " << i << ", "
                                                             << rows.size() << " rows asked";
    }
  }
}

}  // namespace
