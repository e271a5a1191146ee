// Reading picture files: BMPs checked before anything is handed on, PNG and
// JPEG decoded into 24-bit packed DIBs.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "GuardedBuffer.h"
#include "Images.h"
#include "Pictures.h"
#include "PluginLibrary.h"
#include "VtrhostRun.h"

namespace {

using testsupport::GuardedBuffer;
using testsupport::makeDib;

// Writes value little-endian, as BMP fields are stored: 4000 (0x0FA0) becomes A0 0F 00 00.
void put32(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = (value >> (8 * i)) & 255;
}

// An 8-bit 4 x 3 picture with a 4-entry table, as a BMP file (table at 54,
// pixels at 70, 4 bytes a row).
std::vector<unsigned char> goodBmp() {
  // Each pixel's table index is (x + y) % 4, so all four entries are used; the whole file is 70 +
  // 12 = 82 bytes.
  return hosttest::bmpFile(makeDib(4, 3, 8,
                                   [](int32_t x, int32_t y) { return uint32_t(x + y) % 4; },
                                   {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}));
}

// Offsets follow the BMP layout: 10 is the pixel offset and 14 the info header size, then width at
// +4, height at +8, bit count at +14, compression at +16 and colours used at +32. Each case must
// throw HostError starting with the file name and containing its fragment.
TEST(ReadBmp, BrokenFilesGetOneMessageNamingTheFileAndNoReadOutsideIt) {
  const struct {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> breakIt;
    const char* message;
  } cases[] = {
      {"pixels cut short", [](auto& f) { f.resize(f.size() - 1); }, "truncated"},
      {"header longer than the file", [](auto& f) { put32(f, 14, 4000); }, "does not fit"},
      {"table past the end", [](auto& f) { f.resize(60); }, "colour table"},
      {"pixel offset past the end", [](auto& f) { put32(f, 10, 1000); }, "truncated"},
      {"pixel offset inside the table", [](auto& f) { put32(f, 10, 60); }, "inside the headers"},
      {"huge pixel offset", [](auto& f) { put32(f, 10, 0xFFFFFFF0u); }, "truncated"},
      {"top-down rows", [](auto& f) { put32(f, 14 + 8, uint32_t(-3)); }, "top-down"},
      {"RLE-compressed", [](auto& f) { put32(f, 14 + 16, 1); }, "RLE"},
      {"more colours than 8 bits index", [](auto& f) { put32(f, 14 + 32, 257); }, "colour table"},
      {"no width", [](auto& f) { put32(f, 14 + 4, 0); }, "empty"},
      {"huge width", [](auto& f) { put32(f, 14 + 4, 0x7FFFFFFF); }, "too large"},
      {"odd depth", [](auto& f) { f[14 + 14] = 7; }, "bits a pixel"},
      {"OS/2 header", [](auto& f) { put32(f, 14, 12); }, "OS/2"},
      {"only a file header", [](auto& f) { f.resize(16); }, "not a BMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh good file each time, so each case sees only its own damage.
    std::vector<unsigned char> file = goodBmp();
    c.breakIt(file);
    GuardedBuffer guarded(file);  // a read past the last byte faults
    try {
      host::decodeBmp(guarded.data(), guarded.size(), "broken.bmp");
      ADD_FAILURE() << "read without complaint";
    } catch (const host::HostError& error) {
      std::string message = error.what();
      EXPECT_EQ(message.rfind("broken.bmp: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

TEST(ReadBmp, LongerHeaderAndGapAreRepackedBehindAFortyByteHeader) {
  // The same picture behind a 108-byte header, with 6 bytes between the
  // table and the pixels.
  std::vector<unsigned char> dib =
      makeDib(4, 3, 8, [](int32_t x, int32_t y) { return uint32_t(x * y) % 4; },
              {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
  // The table holds 4 entries of 4 bytes; the pixels are what follows the 40-byte header and the
  // table, 12 bytes for 4 x 3 at 8 bits.
  const size_t table = 16, pixels = dib.size() - 40 - table;
  // A file header with only "BM" set; the pixel offset at 10 is filled in below, and the file size
  // field stays 0.
  std::vector<unsigned char> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  file.insert(file.end(), dib.begin(), dib.begin() + 40);
  // Zero-pads the copied 40-byte header to 108 bytes; its size field is then overwritten to match.
  file.resize(14 + 108, 0);
  put32(file, 14, 108);
  file.insert(file.end(), dib.begin() + 40, dib.begin() + 40 + table);
  file.resize(file.size() + 6, 0xEE);
  // Pixels start after 14 + 108 + 16 + 6 = 144 bytes, past the 0xEE gap.
  put32(file, 10, uint32_t(file.size()));
  file.insert(file.end(), dib.end() - pixels, dib.end());

  // The decoder must return exactly the original DIB: a 40-byte header with the table directly
  // followed by the pixels.
  host::Picture picture = host::decodeBmp(file.data(), file.size(), "long.bmp");
  ASSERT_EQ(picture.size(), dib.size());
  EXPECT_EQ(std::memcmp(picture.dib(), dib.data(), dib.size()), 0);
}

TEST(ReadPicture, PngWrittenAndReadBackIsTheSamePicture) {
  hosttest::TempFolder folder;
  // 5 x 3: rows padded by one byte; colours tell the rows and columns apart.
  std::vector<unsigned char> dib = testsupport::makeDib24(
      5, 3, [](int32_t x, int32_t y) { return uint32_t(x * 50 | y * 90 << 8 | 7 << 16); });
  host::writePng(folder / "p.png", dib.data());
  // The round trip must match byte for byte, header and row padding included.
  host::Picture back = host::readPicture(folder / "p.png");
  ASSERT_EQ(back.size(), dib.size());
  EXPECT_EQ(std::memcmp(back.dib(), dib.data(), dib.size()), 0);
}

TEST(ReadPicture, JpegIsDecodedToTwentyFourBits) {
  // A 16 x 8 JPEG, red above and blue below, encoded here at full quality.
  hosttest::TempFolder folder;
  const int width = 16, height = 8;
  // Zero-filled, so green stays 0 everywhere.
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
      p[0] = y < 4 ? 230 : 20;
      p[2] = y < 4 ? 20 : 230;
    }
  std::string path = folder / "p.jpg";
  {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg needs the error manager before creating the compressor, and the size and colour
    // space before jpeg_set_defaults, which reads in_color_space.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, out);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Highest quality, limiting the loss that the tolerance below has to absorb.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
      JSAMPROW row = &rgb[size_t(y) * width * 3];
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
  }
  host::Picture picture = host::readPicture(path);
  ASSERT_EQ(picture.bitCount(), 24);
  ASSERT_EQ(picture.width(), width);
  ASSERT_EQ(picture.height(), height);
  // JPEG is lossy, so only red (lowest byte) and blue (third byte) are compared, each within 8.
  auto near = [](uint32_t color, int red, int blue) {
    return std::abs(int(color & 255) - red) <= 8 && std::abs(int(color >> 16 & 255) - blue) <= 8;
  };
  // (3, 1) must read as the red upper half and (3, 6) as the blue lower half.
  EXPECT_TRUE(near(picture.view().get(3, 1), 230, 20)) << std::hex << picture.view().get(3, 1);
  EXPECT_TRUE(near(picture.view().get(3, 6), 20, 230)) << std::hex << picture.view().get(3, 6);

  // The same file cut in half is an error, not a grey picture.
  std::vector<unsigned char> bytes(std::filesystem::file_size(path));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
  std::fclose(in);
  // Half the bytes: the reader must throw rather than return a partly filled picture.
  bytes.resize(bytes.size() / 2);
  hosttest::writeFile(folder / "cut.jpg", bytes);
  EXPECT_THROW(host::readPicture(folder / "cut.jpg"), host::HostError);
}

TEST(WritePicture, RowsAreReadAfterAColourTable) {
  // A 24-bit output carrying a 3-entry table: its rows start 12 bytes later.
  hosttest::TempFolder folder;
  auto color = [](int32_t x, int32_t y) { return uint32_t(x * 40 | y * 70 << 8 | 9 << 16); };
  std::vector<unsigned char> withTable =
      makeDib(5, 3, 24, color, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
  // whole24Size gives the full size when the buffer holds header, table and pixels, and 0 when one
  // byte is missing.
  EXPECT_EQ(host::whole24Size(withTable.data(), withTable.size()), withTable.size());
  EXPECT_EQ(host::whole24Size(withTable.data(), withTable.size() - 1), 0u);
  host::writePng(folder / "p.png", withTable.data());
  host::writeBmp24(folder / "p.bmp", withTable.data());
  std::vector<unsigned char> plain = testsupport::makeDib24(5, 3, color);
  for (const char* name : {"p.png", "p.bmp"}) {
    // Both writers must skip the 12-byte table, so reading back must equal the same picture
    // without one.
    host::Picture back = host::readPicture(folder / name);
    ASSERT_EQ(back.size(), plain.size()) << name;
    EXPECT_EQ(std::memcmp(back.dib(), plain.data(), plain.size()), 0) << name;
  }
}

// Feeds `head` and then endless zero bytes into a FIFO, as a device or a
// huge file would, until the reader closes it; answers the bytes the
// reader took.
class EndlessFifo {
 public:
  EndlessFifo(const std::string& path, std::vector<unsigned char> head) {
    // Ignored so that writing after the reader closes fails with an error, which ends the loop,
    // instead of killing the test process.
    std::signal(SIGPIPE, SIG_IGN);
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    // Opening for writing blocks until a reader opens the FIFO. head is captured by value into the
    // thread.
    writer_ = std::thread([this, path, head] {
      int out = open(path.c_str(), O_WRONLY);
      if (out < 0) return;
      std::vector<unsigned char> zeros(65536);
      const std::vector<unsigned char>* chunk = &head;
      for (;;) {
        // The first write sends head and every later one 64 KiB of zeros. written_ counts what the
        // pipe accepted, which can include bytes buffered but never read.
        ssize_t put = write(out, chunk->data(), chunk->size());
        if (put <= 0) break;
        written_ += uint64_t(put);
        chunk = &zeros;
      }
      close(out);
    });
  }
  // Joins only if written() has not already done so.
  ~EndlessFifo() {
    if (writer_.joinable()) writer_.join();
  }
  uint64_t written() {
    // Waits for the writer to stop, which happens only once the reader has closed the FIFO; call
    // it once, after reading.
    writer_.join();
    return written_;
  }

 private:
  std::thread writer_;
  uint64_t written_ = 0;
};

TEST(ReadPicture, ReadsOnlyAsFarAsTheHeaderSaysThePictureNeeds) {
  hosttest::TempFolder folder;
  // 16 x 16 at 24 bits with colour x * 16 + y, so every pixel differs.
  std::vector<unsigned char> dib = testsupport::makeDib24(16, 16, [](int32_t x, int32_t y) {
    return uint32_t(x * 16 + y);
  });
  host::writePng(folder / "p.png", dib.data());
  const struct {
    const char* name;
    std::vector<unsigned char> head;
  } cases[] = {
      {"p.bmp", hosttest::bmpFile(dib)},
      {"p.png", [&] {
         std::string png = hosttest::readText(folder / "p.png");
         return std::vector<unsigned char>(png.begin(), png.end());
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fifo = folder / (std::string("endless-") + c.name);
    EndlessFifo source(fifo, c.head);
    // Opening the FIFO unblocks the writer. The reader must stop once the picture its header
    // describes is complete, and close the FIFO so that written() returns.
    host::Picture picture = host::readPicture(fifo);
    ASSERT_EQ(picture.size(), dib.size());
    EXPECT_EQ(std::memcmp(picture.dib(), dib.data(), dib.size()), 0);
    // What the reader took beyond the picture is at most a buffer or two.
    EXPECT_LT(source.written(), c.head.size() + (1u << 20));
  }
}

TEST(ReadPicture, EndlessAndHugeInputsAreRefusedNamingThem) {
  // /dev/zero never ends and matches no format. The inner handler checks the exact message and
  // rethrows so that EXPECT_THROW still sees the HostError.
  EXPECT_THROW(
      try { host::readPicture("/dev/zero"); } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "/dev/zero: not a BMP, PNG or JPEG file");
        throw;
      },
      host::HostError);
  // A header announcing 32-bit 20000 x 20000 pixels is refused before they are read.
  std::vector<unsigned char> file = hosttest::bmpFile(makeDib(1, 1, 32, [](int32_t, int32_t) {
    return 0u;
  }));
  // Width and height of 20000 at 4 bytes a pixel announce 1.6 billion bytes of pixels, while the
  // file holds one pixel.
  put32(file, 14 + 4, 20000);
  put32(file, 14 + 8, 20000);
  try {
    host::decodeBmp(file.data(), file.size(), "huge.bmp");
    ADD_FAILURE() << "read without complaint";
  } catch (const host::HostError& error) {
    EXPECT_NE(std::string(error.what()).find("huge.bmp: too large (20000 x 20000 pixels"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
