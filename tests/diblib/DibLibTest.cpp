/*
 * Checks the 24-bit DIB helpers against hand-built pictures: the block size and header of a new
 * picture, bottom-up pixel addressing, the row writer, the conversion of 1-, 4-, 8-, 16- and
 * 32-bit sources to 24 bits, and the two resizers. Sources come from makeDib and sit either in a
 * GuardedBuffer, for copy24 to read, or in a moveable global block, for the functions that take a
 * handle. A GlobalHandle owns each result so that its block is freed. headerOf and pixelOf read
 * the results back, and the lock count from GlobalFlags shows whether a function left its block
 * locked.
 */
#include "DibLib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Pictures.h"

namespace {

using namespace DibLib;
using testsupport::GlobalHandle;
using testsupport::GuardedBuffer;
using testsupport::makeDib;
using testsupport::pixelOf;

// Locks only while the header is read, so the block is unlocked again when this returns.
DibHeader headerOf(HGLOBAL dib) {
  GlobalLockGuard lock(dib);
  return readHeader(lock.get());
}

// The block is the 40-byte header plus stride times height, with no colour table, and the stride
// is 3w rounded up to 4. For example, w = 5 gives 15 bytes, rounded to 16, and 40 + 16 x 2 = 72. A
// width of 0 gives an empty picture of 40 bytes, not a failure.
TEST(Allocate, StridesAndBlockSizes) {
  struct Case {
    int32_t w, h;
    uint32_t stride, blockBytes;
  } cases[] = {{1, 1, 4, 44}, {2, 3, 8, 64}, {4, 1, 12, 52}, {0, 5, 0, 40}, {5, 2, 16, 72}};
  for (const Case& c : cases) {
    GlobalHandle dib(allocDib24(c.w, c.h));
    ASSERT_NE(dib.get(), nullptr);
    EXPECT_EQ(rowStride(c.w), c.stride) << c.w;
    EXPECT_EQ(GlobalSize(dib.get()), c.blockBytes) << c.w << "x" << c.h;
    DibHeader h = headerOf(dib.get());
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.w);
    EXPECT_EQ(h.biHeight, c.h);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biSizeImage, c.stride * c.h);
    // The low byte of GlobalFlags is the lock count. It must be zero so that callers can lock the
    // picture themselves.
    EXPECT_EQ(GlobalFlags(dib.get()) & 0xFF, 0u) << "returned unlocked";
  }
  // A negative width and a width beyond 65535 are refused before anything is allocated.
  EXPECT_EQ(allocDib24(-1, 1), nullptr);
  EXPECT_EQ(allocDib24(70000, 1), nullptr);
}

TEST(PixelAccess, RowsAreStoredBottomUp) {
  GlobalHandle dib(allocDib24(2, 2));
  GlobalLockGuard lock(dib.get());
  auto* bytes = lock.as<unsigned char>();
  setPixel(bytes, 0, 0, colorValue(51, 34, 17));
  // (0, 0) is the top row, stored second: bytes blue, green, red.
  EXPECT_EQ(bytes[40 + 8], 17);
  EXPECT_EQ(bytes[40 + 9], 34);
  EXPECT_EQ(bytes[40 + 10], 51);
  // Packed as a colour word, red 51 is the low byte and blue 17 the third, the reverse of the byte
  // order in memory.
  EXPECT_EQ(getPixel(bytes, 0, 0), 17u * 65536 + 34 * 256 + 51);
  // y = 1 is the bottom row of this 2-high picture, so it is the first row in memory, and x = 1
  // starts 3 bytes in. Its first byte is the blue 0x0A.
  setPixel(bytes, 1, 1, 0x0A0B0C);
  EXPECT_EQ(bytes[40 + 3], 0x0A);  // (0, h - 1) is the first row in memory
  EXPECT_EQ(getPixel(bytes, 1, 1), 0x0A0B0Cu);
  // The view reads through the same addressing as getPixel and pixelAddress, so both give the same
  // answers.
  Dib24View view(bytes);
  EXPECT_EQ(view.get(0, 0), getPixel(bytes, 0, 0));
  EXPECT_EQ(view.at(1, 1), pixelAddress(bytes, 1, 1));
}

TEST(PixelAccess, ScaledGetPixelMapsTargetToSource) {
  GlobalHandle dib(allocDib24(100, 50));
  GlobalLockGuard lock(dib.get());
  setPixel(lock.get(), 99, 49, 0x123456);
  // Target (199, 99) of a 200 x 100 target lands on the source's last pixel (99, 49), because each
  // axis is scaled by source size over target size.
  EXPECT_EQ(scaledGetPixel(lock.get(), 199, 99, 200, 100), 0x123456u);
}

TEST(FixImageSize, FillsOnlyWhenZero) {
  // An 8-bit, 3 x 2 picture with a 2-entry table, so its real stride (4) differs from the 24-bit
  // stride (12) that fixImageSize writes.
  auto bytes = makeDib(3, 2, 8, [](int32_t, int32_t) { return 0; }, std::vector<uint32_t>(2));
  // Offset 20 of the header is biSizeImage, which is cleared here so that there is something to
  // fill.
  std::memset(&bytes[20], 0, 4);
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(dib), bytes.data(), bytes.size());
  GlobalUnlock(dib);
  fixImageSize(dib);
  EXPECT_EQ(headerOf(dib).biSizeImage, 12u * 2);  // the 24-bit stride whatever the depth
  // A second call finds biSizeImage non-zero and leaves it as it is.
  fixImageSize(dib);
  EXPECT_EQ(headerOf(dib).biSizeImage, 24u);
  GlobalFree(dib);
}

// The writer starts at the top picture row, which is the last row in memory. After three puts it
// goes on to the row below and steps over the 3 padding bytes of each 12-byte row.
TEST(DibWriter, FillsRowsTopDownAndSkipsPadding) {
  GlobalHandle dib(allocDib24(3, 2));
  {
    GlobalLockGuard lock(dib.get());
    std::memset(lock.as<unsigned char>() + 40, 0xEE, 24);  // padding must stay untouched
  }
  // The writer locks the block while it is open, so the test takes its own lock only after
  // dibWriterClose.
  DibWriter* writer = dibWriterOpen(dib.get());
  ASSERT_NE(writer, nullptr);
  dibWriterSeek(writer, 0, 0);
  // colorValue(i, 0, 0) is red i, which lands in the third byte of each pixel.
  for (uint32_t i = 1; i <= 6; ++i) dibWriterPut(writer, colorValue(i, 0, 0));
  dibWriterClose(writer);
  GlobalLockGuard lock(dib.get());
  const unsigned char* rows = lock.as<unsigned char>() + 40;
  // memory row 1 (the top picture row) holds puts 1-3, memory row 0 puts 4-6
  const unsigned char expected[24] = {0, 0, 4, 0, 0, 5, 0, 0, 6, 0xEE, 0xEE, 0xEE,
                                      0, 0, 1, 0, 0, 2, 0, 0, 3, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(rows, expected, 24), 0);
}

// The writer's column is one less than the pixel the next put writes. A seek to column + 1 on the
// same row is therefore a no-op, and column + 2 moves the cursor by one pixel, 3 bytes.
TEST(DibWriter, SeeksOnTheCurrentRowMoveByWholePixels) {
  GlobalHandle dib(allocDib24(8, 2));
  DibWriter* writer = dibWriterOpen(dib.get());
  dibWriterSeek(writer, 0, 0);
  unsigned char* start = writer->cursor;
  // After a seek to (0, 0) the column is -1, not 0.
  EXPECT_EQ(writer->column, -1);
  dibWriterSeek(writer, writer->column + 2, writer->row);  // one pixel on
  EXPECT_EQ(writer->cursor, start + 3);
  dibWriterSeek(writer, writer->column + 1, writer->row);  // already there
  EXPECT_EQ(writer->cursor, start + 3);
  // A seek to another row repositions the cursor from scratch. The value put there is then read
  // back at (4, 1).
  dibWriterSeek(writer, 4, 1);
  dibWriterPut(writer, 0x010203);
  dibWriterClose(writer);
  EXPECT_EQ(pixelOf(dib.get(), 4, 1), 0x010203u);
}

TEST(DibWriter, RefusesAnythingButUncompressed24Bit) {
  auto bytes = makeDib(2, 2, 8, [](int32_t, int32_t) { return 0; });
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(dib), bytes.data(), bytes.size());
  GlobalUnlock(dib);
  // An 8-bit picture is refused, since the writer only handles uncompressed 24-bit blocks.
  EXPECT_EQ(dibWriterOpen(dib), nullptr);
  EXPECT_EQ(GlobalFlags(dib) & 0xFF, 0u) << "a refused open leaves no lock";
  GlobalFree(dib);
  EXPECT_EQ(dibWriterOpen(nullptr), nullptr);
  // A null writer may be closed without effect.
  dibWriterClose(nullptr);
}

// ---- conversion of every depth ----

struct ConversionCase {
  const char* name;
  std::vector<unsigned char> dib;
  int32_t x, y;
  uint32_t expected;
};

// Each case builds one source depth and checks one pixel of the 24-bit copy together with the
// copy's header, which carries no table and the 24-bit image size.
TEST(Copy24, ConvertsEveryDepth) {
  std::vector<uint32_t> twoColours = {0x000000, 0x30B0F0};
  std::vector<uint32_t> sixteen(16);
  // Entry i is red 10i, green i and blue 255 - i, so every entry differs and a wrong index shows.
  for (int i = 0; i < 16; ++i) sixteen[i] = colorValue(i * 10, i, 255 - i);
  std::vector<ConversionCase> cases = {
      // 1 bit, w = 9: rows of 4 bytes, x = 8 is bit 7 of byte 1
      {"1-bit", makeDib(9, 2, 1, [](int32_t x, int32_t y) { return x == 8 && y == 1; }, twoColours),
       8, 1, 0x30B0F0},
      {"1-bit background", makeDib(9, 2, 1, [](int32_t x, int32_t) { return x == 8; }, twoColours),
       7, 0, 0},
      {"4-bit odd", makeDib(5, 3, 4, [](int32_t x, int32_t y) { return x + y; }, sixteen), 3, 2,
       sixteen[5]},
      {"4-bit even", makeDib(5, 3, 4, [](int32_t x, int32_t y) { return x + y; }, sixteen), 4, 0,
       sixteen[4]},
      {"16-bit white", makeDib(3, 1, 16, [](int32_t, int32_t) { return 0x7FFF; }), 2, 0,
       colorValue(248, 248, 248)},
      {"16-bit top bit ignored", makeDib(3, 1, 16, [](int32_t, int32_t) { return 0x8000; }), 1, 0,
       0},
      {"16-bit channels", makeDib(2, 2, 16, [](int32_t, int32_t) { return (1 << 10) | (2 << 5) | 3; }),
       1, 1, colorValue(8, 16, 24)},
      // bytes 0x30, 0x20, 0x10, 0xFF: blue 0x30, green 0x20, red 0x10
      {"32-bit", makeDib(2, 2, 32, [](int32_t, int32_t) { return 0xFF102030u; }), 1, 0,
       colorValue(0x10, 0x20, 0x30)},
  };
  for (auto& c : cases) {
    GuardedBuffer source(c.dib);
    // The pointer overload reads a packed DIB from memory and answers a new global block.
    GlobalHandle copy(copy24(static_cast<const void*>(source.data())));
    ASSERT_NE(copy.get(), nullptr) << c.name;
    DibHeader h = headerOf(copy.get());
    EXPECT_EQ(h.biBitCount, 24) << c.name;
    EXPECT_EQ(h.biClrUsed, 0u) << c.name;
    // The image size must be recomputed for 24 bits, not copied from the source depth.
    EXPECT_EQ(h.biSizeImage, rowStride(h.biWidth) * h.biHeight) << c.name;
    EXPECT_EQ(pixelOf(copy.get(), c.x, c.y), c.expected) << c.name;
  }
}

// With biClrUsed 0, an 8-bit picture has a full 256-entry table. The copy must skip all 1024 bytes
// of it to reach the pixels, so indices 200 to 203 find their entries.
TEST(Copy24, EightBitWithoutColourCountReadsAFullTable) {
  std::vector<uint32_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = colorValue(i, 255 - i, i / 2);
  auto bytes = makeDib(2, 2, 8, [](int32_t x, int32_t y) { return 200 + x + 2 * y; }, palette);
  // Offset 32 of the header is biClrUsed.
  std::memset(&bytes[32], 0, 4);  // biClrUsed 0: the table has 2^8 entries
  GuardedBuffer source(bytes);
  GlobalHandle copy(copy24(static_cast<const void*>(source.data())));
  ASSERT_NE(copy.get(), nullptr);
  DibHeader h = headerOf(copy.get());
  // The 2-pixel rows take 6 bytes, rounded to 8, so 8 x 2 = 16 and the block is 40 + 16 = 56.
  EXPECT_EQ(h.biSizeImage, 16u);
  EXPECT_EQ(GlobalSize(copy.get()), 56u);
  EXPECT_EQ(pixelOf(copy.get(), 1, 1), palette[203]);
  EXPECT_EQ(pixelOf(copy.get(), 0, 0), palette[200]);
}

TEST(Copy24, TwentyFourBitIsCopiedUnchanged) {
  auto bytes = testsupport::makeDib24(3, 2, [](int32_t x, int32_t y) { return x * 16 + y; });
  GuardedBuffer source(bytes);
  GlobalHandle copy(copy24(static_cast<const void*>(source.data())));
  ASSERT_NE(copy.get(), nullptr);
  GlobalLockGuard lock(copy.get());
  // A 24-bit source with no table comes out byte for byte equal to the source.
  EXPECT_EQ(std::memcmp(lock.get(), source.data(), bytes.size()), 0);
}

TEST(Copy24, UnreadableDepthsGiveBlack) {
  auto bytes = makeDib(4, 2, 24, [](int32_t, int32_t) { return 0xFFFFFF; });
  // Offset 14 is biBitCount. The pixel bytes stay those of a 24-bit picture, but a depth of 15 is
  // not decoded and gives black.
  bytes[14] = 15;  // a 15-bit picture is not decoded
  GuardedBuffer source(bytes);
  GlobalHandle copy(copy24(static_cast<const void*>(source.data())));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_EQ(pixelOf(copy.get(), 3, 1), 0u);
}

// Each case patches one 32-bit header field of a valid 8-bit picture: offset 0 biSize, 4 biWidth,
// 8 biHeight, 16 biCompression, 32 biClrUsed. Every patched picture must be refused with null.
TEST(Copy24, MalformedHeadersAreRefused) {
  auto base = makeDib(4, 2, 8, [](int32_t, int32_t) { return 1; }, std::vector<uint32_t>(4));
  // Copies base so that each case changes only its own field.
  auto patched = [&](size_t at, uint32_t value) {
    auto b = base;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"top-down rows", patched(8, uint32_t(-2))},
      {"larger header", patched(0, 108)},
      {"compressed", patched(16, 1)},
      {"bit-field masks", patched(16, 3)},
      {"width beyond 65535", patched(4, 70000)},
      {"negative width", patched(4, uint32_t(-4))},
      {"palette larger than the depth", patched(32, 300)},
  };
  for (auto& c : cases) {
    GuardedBuffer source(c.bytes);
    EXPECT_EQ(copy24(static_cast<const void*>(source.data())), nullptr) << c.name;
  }
  // A null pointer and a handle that names no block both give null.
  EXPECT_EQ(copy24(static_cast<const void*>(nullptr)), nullptr);
  EXPECT_EQ(copy24(reinterpret_cast<HGLOBAL>(uintptr_t(99))), nullptr);
}

// ---- resampling ----

HGLOBAL picture(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& color) {
  // Wraps a 24-bit picture in a moveable global block that the caller owns and must free or hand
  // to a GlobalHandle.
  auto bytes = testsupport::makeDib24(w, h, color);
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(dib), bytes.data(), bytes.size());
  GlobalUnlock(dib);
  return dib;
}

// The outer columns keep their source colours exactly, and the middle column lies halfway between
// them. Every row is the same because the source has only one row.
TEST(BilinearResize, TwoByOneToThreeByThree) {
  uint32_t left = colorValue(10, 101, 200), right = colorValue(21, 0, 255);
  HGLOBAL dib = picture(2, 1, [&](int32_t x, int32_t) { return x ? right : left; });
  // On success the resizer may replace the handle in dib with a new block, so ownership passes to
  // the GlobalHandle only afterwards.
  ASSERT_TRUE(bilinearResize(dib, 3, 3));
  GlobalHandle owned(dib);
  for (int32_t y = 0; y < 3; ++y) {
    EXPECT_EQ(pixelOf(dib, 0, y), left);
    // the truncated mean: 15.5 -> 15, 50.5 -> 50, 227.5 -> 227
    EXPECT_EQ(pixelOf(dib, 1, y), colorValue(15, 50, 227));
    EXPECT_EQ(pixelOf(dib, 2, y), right);
  }
}

// A target 1 wide or 1 high, or 0, is refused. The handle is then neither replaced nor freed, so
// the caller still frees it.
TEST(BilinearResize, OneColumnOrRowTargetsAreRefused) {
  HGLOBAL dib = picture(2, 1, [](int32_t, int32_t) { return 5; });
  HGLOBAL before = dib;
  EXPECT_FALSE(bilinearResize(dib, 3, 1));
  EXPECT_FALSE(bilinearResize(dib, 1, 3));
  EXPECT_FALSE(bilinearResize(dib, 0, 3));
  EXPECT_EQ(dib, before);
  EXPECT_NE(GlobalLock(dib), nullptr) << "the handle stays the caller's";
  GlobalUnlock(dib);
  GlobalFree(dib);
}

// Each target pixel takes the source pixel at twice its coordinates. For example, target (1, 0)
// reads source (2, 0), which is red 2, green 0.
TEST(NearestResize, FourByFourToTwoByTwo) {
  HGLOBAL dib = picture(4, 4, [](int32_t x, int32_t y) { return colorValue(x, y, 9); });
  ASSERT_TRUE(nearestResize(dib, 2, 2));
  GlobalHandle owned(dib);
  EXPECT_EQ(pixelOf(dib, 0, 0), colorValue(0, 0, 9));
  EXPECT_EQ(pixelOf(dib, 1, 0), colorValue(2, 0, 9));
  EXPECT_EQ(pixelOf(dib, 0, 1), colorValue(0, 2, 9));
  EXPECT_EQ(pixelOf(dib, 1, 1), colorValue(2, 2, 9));
}

// A same-size resize answers true and keeps the handle. This also holds for a 1 x 1 picture, which
// bilinearResize refuses at any other size.
TEST(Resize, SameSizeKeepsTheHandle) {
  for (auto resize : {&bilinearResize, &nearestResize}) {
    HGLOBAL dib = picture(3, 2, [](int32_t x, int32_t) { return x; });
    HGLOBAL before = dib;
    EXPECT_TRUE(resize(dib, 3, 2));
    EXPECT_EQ(dib, before);
    GlobalFree(dib);
  }
  HGLOBAL single = picture(1, 1, [](int32_t, int32_t) { return 7; });
  EXPECT_TRUE(bilinearResize(single, 1, 1));  // no step needed at the same size
  GlobalFree(single);
}

}  // namespace

namespace {

// Index 200 lies beyond the 4-entry table, so its pixel is black, while index 2 reads entry 2.
TEST(Copy24, PaletteIndicesBeyondTheTableAreBlack) {
  // A 4-entry table with pixels naming entries 2 and 200: the second must
  // not be read from beyond the table.
  std::vector<uint32_t> palette = {0x010101, 0x020202, 0x030303, 0x040404};
  auto bytes = testsupport::makeDib(2, 1, 8, [](int32_t x, int32_t) { return x ? 200 : 2; }, palette);
  testsupport::GuardedBuffer source(bytes);
  testsupport::GlobalHandle copy(DibLib::copy24(static_cast<const void*>(source.data())));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_EQ(testsupport::pixelOf(copy.get(), 0, 0), 0x030303u);
  EXPECT_EQ(testsupport::pixelOf(copy.get(), 1, 0), 0u);
}

}  // namespace

namespace {

// A 24-bit picture may still carry a table. getPixel, Dib24View and copy24 must all start the
// pixels after its 12 bytes, and the copy drops the table.
TEST(Copy24, TwentyFourBitWithAColourTableGivesThePixelsAfterTheTable) {
  // Three table entries (12 bytes) that must not come out as pixels.
  std::vector<uint32_t> table = {0x111111, 0x222222, 0x333333};
  auto color = [](int32_t x, int32_t y) { return DibLib::colorValue(10 * x, 20 * y, 77); };
  auto bytes = testsupport::makeDib(3, 2, 24, color, table);
  testsupport::GuardedBuffer source(bytes);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(DibLib::getPixel(source.data(), x, y), color(x, y)) << x << "," << y;
      EXPECT_EQ(DibLib::Dib24View(source.data()).get(x, y), color(x, y)) << x << "," << y;
    }
  testsupport::GlobalHandle copy(DibLib::copy24(static_cast<const void*>(source.data())));
  ASSERT_NE(copy.get(), nullptr);
  DibLib::GlobalLockGuard lock(copy.get());
  DibLib::DibHeader h = DibLib::readHeader(lock.get());
  EXPECT_EQ(h.biClrUsed, 0u) << "the copy carries no table";
  // 40 header bytes plus two rows of 9 bytes each padded to 12. The 12 table bytes are gone.
  EXPECT_EQ(GlobalSize(copy.get()), 40u + 12 * 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x)
      EXPECT_EQ(testsupport::pixelOf(copy.get(), x, y), color(x, y)) << x << "," << y;
}

// convertTo24 takes the table apart from the block. Reading more than the two counted entries
// would run past the end of the guarded buffer.
TEST(ConvertTo24, ReadsOnlyTheTableEntriesTheHeaderCounts) {
  // An 8-bit picture whose table holds two entries, handed over in a buffer
  // that ends right after them.
  std::vector<uint32_t> table = {0x0000FF, 0x00FF00};
  auto dib = testsupport::makeDib(2, 1, 8, [](int32_t x, int32_t) { return uint32_t(x); }, table);
  // Offsets 40 to 48 are the two 4-byte table entries.
  std::vector<unsigned char> tableBytes(dib.begin() + 40, dib.begin() + 48);
  testsupport::GuardedBuffer guardedTable(tableBytes);
  // The block holds the header and the pixels; the table comes apart.
  dib.erase(dib.begin() + 40, dib.begin() + 48);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, dib.size());
  std::memcpy(GlobalLock(handle), dib.data(), dib.size());
  GlobalUnlock(handle);
  // The conversion works in place on the handle, which may be replaced, so the handle is owned
  // only after it succeeds.
  ASSERT_TRUE(DibLib::convertTo24(handle, guardedTable.data()));
  testsupport::GlobalHandle converted(handle);
  EXPECT_EQ(testsupport::pixelOf(handle, 0, 0), 0x0000FFu);
  EXPECT_EQ(testsupport::pixelOf(handle, 1, 0), 0x00FF00u);
}

}  // namespace

namespace {

// The whole-picture decoding of copy24 against convertTo24 on a plain copy
// (header and pixels, the table beside): every byte of the block the same,
// for every decoded depth, odd widths, short and full tables.
TEST(Copy24, DecodesEveryDepthAsTheConversionOfAPlainCopy) {
  // A fixed linear congruential sequence makes every run build the same pictures. The high bits
  // are kept because the low bits of this generator repeat quickly.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (uint16_t depth : {1, 4, 8, 16, 32})
    for (int32_t width : {1, 2, 3, 5, 7, 8, 9, 31, 33})
      for (uint32_t entries : {0u, 2u, 3u, 256u}) {
        // A table larger than the depth can index is refused, so such cases are skipped: 1-bit
        // with 3 or 256 entries, and 4-bit with 256.
        if (depth <= 8 && entries > (1u << depth)) continue;
        // Above 8 bits only 0, 2 and 256 entries are tried.
        if (depth > 8 && entries == 3) continue;
        SCOPED_TRACE(testing::Message() << depth << "-bit, " << width << " wide, " << entries
                                        << " entries");
        const int32_t height = 3;
        // No count for a depth up to 8: a full table, which the header does not count.
        const bool uncounted = depth <= 8 && entries == 0;
        // Without a count, the table is the full 2^depth entries that the header implies.
        std::vector<uint32_t> table(uncounted ? 1u << depth : entries);
        for (uint32_t& entry : table) entry = next() & 0xFFFFFF;
        auto dib = makeDib(width, height, depth, [&](int32_t, int32_t) { return next(); }, table);
        if (uncounted) std::memset(&dib[32], 0, 4);
        // Any value a pixel may hold, past the table too.
        for (size_t i = 40 + 4 * table.size(); i < dib.size(); ++i) dib[i] = uint8_t(next());
        // Any stray pixel or padding byte, and any index beyond a short table, reaches copy24 and
        // the reference alike.
        GuardedBuffer source(dib);
        GlobalHandle fast(copy24(static_cast<const void*>(source.data())));
        ASSERT_NE(fast.get(), nullptr);

        // The header is read from the unpatched vector, and colorTableBytes gives exactly the
        // table bytes that copy24 skips.
        DibHeader h = readHeader(dib.data());
        size_t tableBytes = size_t(colorTableBytes(h));
        std::vector<unsigned char> tableCopy(dib.begin() + 40, dib.begin() + 40 + tableBytes);
        std::vector<unsigned char> plain(dib.begin(), dib.begin() + 40);
        // The plain copy is the header followed directly by the pixels. convertTo24 gets the table
        // separately, or nullptr when it has no bytes.
        plain.insert(plain.end(), dib.begin() + 40 + tableBytes, dib.end());
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, plain.size());
        std::memcpy(GlobalLock(handle), plain.data(), plain.size());
        GlobalUnlock(handle);
        ASSERT_TRUE(DibLib::convertTo24(handle, tableBytes ? tableCopy.data() : nullptr));
        GlobalHandle reference(handle);

        // The sizes are compared first, so the memcmp that follows never reads past the shorter
        // block.
        ASSERT_EQ(GlobalSize(fast.get()), GlobalSize(reference.get()));
        GlobalLockGuard a(fast.get()), b(reference.get());
        EXPECT_EQ(std::memcmp(a.get(), b.get(), GlobalSize(fast.get())), 0);
      }
}

}  // namespace

namespace {

// 8-bit rows are decoded 64 pixels a step where the processor can: every
// way must give each pixel its palette entry (black past a short table) at
// every row width, the tail after the last whole step included, with the
// padding of each row cleared.
TEST(Copy24, EightBitRowsFollowThePaletteOnEveryPathAndWidth) {
  // Sizes 1 to 70 cross the first 64-pixel step and its tail. 127 to 129 straddle two steps, and
  // 1000 leaves a tail after many steps.
  uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (int32_t w = 1; w <= 70; ++w) sizes.emplace_back(w, 2);
  for (int32_t w : {127, 128, 129, 1000}) sizes.emplace_back(w, 3);
  // 130 entries leave indices 130 to 255 past the table, and these must come out black on every
  // path.
  for (uint32_t entries : {256u, 130u}) {
    std::vector<uint32_t> palette(entries);
    for (uint32_t& entry : palette) entry = next() & 0xFFFFFF;
    for (auto [w, h] : sizes) {
      std::vector<std::vector<uint32_t>> index(size_t(h), std::vector<uint32_t>(static_cast<size_t>(w)));
      for (auto& row : index)
        for (uint32_t& i : row) i = next() & 255;
      GuardedBuffer source(makeDib(w, h, 8, [&](int32_t x, int32_t y) { return index[y][x]; }, palette));
      // Each path is forced in turn. A path the processor lacks still has to answer the same
      // pixels, so every answer is checked alike.
      for (RowPath path : {RowPath::Best, RowPath::Avx512, RowPath::Avx2, RowPath::Sse2, RowPath::Plain}) {
        GlobalHandle copy(copy24(static_cast<const void*>(source.data()), path));
        ASSERT_NE(copy.get(), nullptr);
        GlobalLockGuard lock(copy.get());
        const auto* bytes = lock.as<const unsigned char>();
        // The 24-bit stride, 3w rounded up to a multiple of 4.
        const size_t stride = (3 * size_t(w) + 3) & ~size_t(3);
        std::string difference;
        for (int32_t y = 0; y < h && difference.empty(); ++y) {
          // Picture row y lies at memory row h - 1 - y because rows are stored bottom-up.
          const unsigned char* row = bytes + 40 + stride * size_t(h - 1 - y);
          for (int32_t x = 0; x < w && difference.empty(); ++x) {
            const uint32_t i = index[y][x];
            const uint32_t want = i < entries ? palette[i] : 0;
            // Memory holds blue, green, red, so byte 2 is red and goes to the low byte of the
            // colour word.
            const uint32_t got = row[3 * x + 2] | row[3 * x + 1] << 8 | uint32_t(row[3 * x]) << 16;
            if (got != want) difference = "pixel " + std::to_string(x) + "," + std::to_string(y);
          }
          // The bytes from 3w up to the stride are padding and must be zero.
          for (size_t pad = 3 * size_t(w); pad < stride; ++pad)
            if (row[pad] != 0) difference = "padding of row " + std::to_string(y);
        }
        EXPECT_EQ(difference, "") << w << "x" << h << ", " << entries << " entries, path "
                                  << int(path);
      }
    }
  }
}

}  // namespace
