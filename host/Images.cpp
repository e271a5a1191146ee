/*
 * Reads BMP, PNG and JPEG files into a Picture, and writes 24-bit pictures out as PNG or BMP. A
 * Picture is a heap block that starts with a 40-byte DIB header. decodePicture picks a decoder
 * from the first bytes of a ByteSource. Each decoder checks the size the file states against the
 * per-side and total pixel limits before it allocates, then caps how far the source may read.
 * After decoding, the source's own failure and a reached limit are checked before the decoder's
 * answer is trusted. Both writers first check the DIB with checked24.
 */
#include "Images.h"

#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ByteSource.h"
#include "OutputFile.h"
#include "PluginLibrary.h"

namespace host {
namespace {

using DibLib::DibHeader;
using DibLib::kHeaderSize;

// PNG and JPEG files state their size in a few bytes: a decoder would
// allocate whatever they claim.  The libraries address at most 65535 pixels
// either way; beyond this many pixels in all we refuse before allocating.
constexpr uint64_t kMaxDecodedPixels = uint64_t(1) << 27;
// The cap handed to libjpeg's max_memory_to_use, 512 MiB, for working memory beyond the output
// picture.
constexpr uint64_t kMostJpegWorkBytes = uint64_t(512) << 20;
// No BMP header version is longer than 124 bytes; beyond this we refuse.
constexpr uint64_t kMostHeaderBytes = 4096;

// Reads four bytes little-endian. The top byte is widened to uint32_t before its shift of 24, so
// that bit 31 is never shifted into a signed int.
uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// put16 writes the low byte first, and put32 writes the low half and then the high half: 40
// becomes the bytes 28 00 00 00 in hex.
void put16(unsigned char* p, uint32_t v) {
  p[0] = v & 255;
  p[1] = (v >> 8) & 255;
}
void put32(unsigned char* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

std::string str(uint64_t value) { return std::to_string(value); }
std::string sizeOf(uint64_t width, uint64_t height) { return str(width) + " x " + str(height); }

// The message always starts with the file name: "a.bmp: not a BMP file".
HostError fileError(const std::string& name, const std::string& why) {
  return HostError(name + ": " + why);
}

// How much more than its raw pixels a compressed picture may take before
// the reader stops: a stream that goes on past what its header can explain
// is refused instead of read to its end.
uint64_t compressedLimit(uint64_t width, uint64_t height) {
  // A fixed 64 MiB plus 8 bytes per pixel. A 640 x 480 picture may therefore read 67,108,864 +
  // 2,457,600 bytes past the point where the limit is set.
  return (uint64_t(64) << 20) + 8 * width * height;
}

// ---- BMP ----------------------------------------------------------------

bool isDepthTaken(uint16_t bitCount) {
  // Any other bit count is refused before masks or a colour table are looked at.
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// Bit-field masks that say no more than an uncompressed picture of the same
// depth: 5-5-5 for 16 bits, 8-8-8 for 32.
bool areStandardMasks(uint16_t bitCount, const unsigned char* masks) {
  // The three masks are read as consecutive little-endian words, red first. Any depth other than
  // 16 or 32 answers false.
  uint32_t red = le32(masks), green = le32(masks + 4), blue = le32(masks + 8);
  if (bitCount == 16) return red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
  if (bitCount == 32) return red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
  return false;
}

// Gives the reason for refusing a compression code that is neither 0 nor bit fields. Codes 1 and
// 2, and 4 and 5, share a named reason; any other code is reported by its number.
std::string compressionProblem(uint32_t compression) {
  switch (compression) {
    case 1:
    case 2: return "it is RLE-compressed; only uncompressed BMP files are read";
    case 4:
    case 5: return "it holds a JPEG or PNG image inside; only uncompressed BMP files are read";
    default:
      return "it uses compression " + str(compression) + "; only uncompressed BMP files are read";
  }
}

// ---- PNG ----------------------------------------------------------------

void checkDecodedSize(uint64_t width, uint64_t height, const std::string& name) {
  // A zero side fails first. The product is computed only after both sides are known to be within
  // kMaxDimension, because of short-circuiting, so it cannot overflow 64 bits.
  if (width == 0 || height == 0) throw fileError(name, "an empty picture");
  if (width > uint64_t(DibLib::kMaxDimension) || height > uint64_t(DibLib::kMaxDimension) ||
      width * height > kMaxDecodedPixels)
    throw fileError(name, "too large (" + str(width) + " x " + str(height) + " pixels)");
}

// Release frees the libpng image on every way out of this function, whether it returns or throws.
Picture decodePng(ByteSource& source) {
  const std::string& name = source.name();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  struct Release {
    png_image* image;
    ~Release() { png_image_free(image); }
  } release{&image};
  bool begun = png_image_begin_read_from_stdio(&image, source.stream());
  // This comes before the test of begun, so an error the source raises takes the place of libpng's
  // message.
  source.rethrowFailure();
  if (!begun) throw fileError(name, std::string("not a readable PNG file: ") + image.message);
  checkDecodedSize(image.width, image.height, name);
  // The limit is set only after the header is read, and counts from the current position: the
  // stream may go on for compressedLimit more bytes.
  source.limitTo(source.position() + compressedLimit(image.width, image.height));
  image.format = PNG_FORMAT_BGR;
  Picture picture = Picture::blank24(int32_t(image.width), int32_t(image.height));
  // Rows bottom-up, as in a DIB: a negative stride.  Transparent pixels are
  // composed onto the black the blank picture starts with.
  int32_t stride = int32_t(DibLib::rowStride(image.width));
  // The negative stride makes libpng write the first row at the end of the buffer, which gives the
  // bottom-up order of a DIB. The buffer starts right after the header, since blank24 adds no
  // colour table.
  bool finished =
      png_image_finish_read(&image, nullptr, picture.bytes() + kHeaderSize, -stride, nullptr);
  source.rethrowFailure();
  // The overlong check comes before finished, so a stream cut off by the limit is reported as too
  // long rather than as corrupt data.
  if (source.limitReached())
    throw fileError(name, "far longer than its " + sizeOf(image.width, image.height) +
                              " picture needs");
  if (!finished) throw fileError(name, std::string("corrupt PNG data: ") + image.message);
  return picture;
}

// ---- JPEG ---------------------------------------------------------------

struct JpegErrors {
  // manager must stay the first member. jpeg_std_error makes info.err point at it, and the
  // callbacks cast that pointer back to the whole JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Never returns. It formats libjpeg's message into the buffer and jumps back to the setjmp in
// decodeJpegInto.
void jpegFail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings (a premature end of data, a corrupt marker) are kept, not printed:
// the caller turns them into an error.
void jpegKeepMessage(j_common_ptr info) {
  // Each message overwrites the previous one, so only the last is kept. libjpeg still counts the
  // warnings in num_warnings, which decodeJpegInto checks.
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
}

// Plain C-style decoding between setjmp and longjmp: nothing with a
// destructor lives in this frame.  Answers false with `errors.message`.
bool decodeJpegInto(ByteSource& source, Picture& picture, JpegErrors& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFail;
  errors.manager.output_message = jpegKeepMessage;
  errors.message[0] = '\0';
  // A nonzero return means jpegFail jumped here. The decoder is destroyed, and the picture may
  // already hold a blank allocation that the caller drops.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Work memory beyond the picture itself (a progressive picture keeps all
  // its coefficients) is bounded too: past it the decoder gives up.
  info.mem->max_memory_to_use = long(kMostJpegWorkBytes);
  jpeg_stdio_src(&info, source.stream());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_calc_output_dimensions(&info);
  // A size we refuse ends here, with the decoder released first.
  uint64_t width = info.output_width, height = info.output_height;
  // These are exactly the conditions on which checkDecodedSize throws, so that call always throws
  // here. It comes after jpeg_destroy_decompress so the decoder is released first.
  if (width == 0 || height == 0 || width > uint64_t(DibLib::kMaxDimension) ||
      height > uint64_t(DibLib::kMaxDimension) || width * height > kMaxDecodedPixels) {
    jpeg_destroy_decompress(&info);
    checkDecodedSize(width, height, source.name());
  }
  source.limitTo(source.position() + compressedLimit(width, height));
  picture = Picture::blank24(int32_t(width), int32_t(height));
  jpeg_start_decompress(&info);
  DibLib::Dib24View view = picture.view();
  while (info.output_scanline < info.output_height) {
    unsigned char* row = view.row(int32_t(info.output_scanline));
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
    // libjpeg was asked for RGB, and the DIB stores each pixel as blue, green, red, so the outer
    // bytes of every pixel are swapped.
    for (uint32_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);  // RGB -> BGR
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // Even a fully scanned picture counts as failed if any warning came, such as a premature end of
  // data.
  return errors.manager.num_warnings == 0;
}

// Problems are reported in a fixed order: a source failure, then a stream longer than its limit,
// then libjpeg's own message.
Picture decodeJpeg(ByteSource& source) {
  Picture picture;
  JpegErrors errors;
  bool decoded = decodeJpegInto(source, picture, errors);
  source.rethrowFailure();
  if (source.limitReached())
    throw fileError(source.name(), "far longer than its picture needs");
  if (!decoded)
    throw fileError(source.name(), std::string("not a readable JPEG file: ") + errors.message);
  return picture;
}

// ---- writing ------------------------------------------------------------

DibHeader checked24(const void* dib, const std::string& path) {
  // Accepts only a 40-byte header, 24 bits, no compression, positive sides and at most 256
  // colour-table entries. The writers skip over that table.
  DibHeader h = DibLib::readHeader(dib);
  if (h.biSize != kHeaderSize || h.biBitCount != 24 || h.biCompression != 0 || h.biWidth <= 0 ||
      h.biHeight <= 0 || h.biClrUsed > 256)
    throw fileError(path, "nothing to write: the picture is not a 24-bit one");
  return h;
}

std::string lowerExtension(const std::string& path) {
  // For example, "Out.PNG" gives ".png", and a name without an extension gives an empty string.
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

// ---- Picture --------------------------------------------------------------

Picture::Picture(size_t bytes) : bytes_(std::make_unique<unsigned char[]>(bytes)), size_(bytes) {}

// The bytes are left uninitialised. decodeBmp, its user here, writes the header, the table and the
// pixels next, and throws rather than return a partly filled picture.
Picture Picture::forOverwrite(size_t bytes) {
  Picture picture;
  picture.bytes_ = std::make_unique_for_overwrite<unsigned char[]>(bytes);
  picture.size_ = bytes;
  return picture;
}

Picture Picture::blank24(int32_t width, int32_t height) {
  // make_unique zero-fills the block, so the pixels start black. biClrUsed stays 0, so no colour
  // table sits between the header and the rows.
  Picture picture(kHeaderSize + size_t(DibLib::rowStride(width)) * height);
  DibHeader h{};
  h.biSize = kHeaderSize;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biSizeImage = DibLib::rowStride(width) * uint32_t(height);
  DibLib::writeHeader(picture.bytes(), h);
  return picture;
}

// ---- reading --------------------------------------------------------------

Picture decodeBmp(ByteSource& source) {
  // Reads the headers step by step, checking each field before it sets how much more to read. It
  // then skips to the pixels and copies the 40-byte header, the colour table and exactly the
  // announced pixel bytes into one Picture.
  const std::string& name = source.name();
  const size_t kFileHeader = 14;
  // The headers, the masks and the colour table, read as far as each is known to reach.
  std::vector<unsigned char> head(kFileHeader + 4);
  // Reads only the bytes still missing up to end. On a short read the vector shrinks to what
  // arrived and false comes back. An end already covered answers true without reading.
  auto readHeadTo = [&](uint64_t end) {
    if (end <= head.size()) return true;
    size_t had = head.size();
    head.resize(size_t(end));
    size_t got = source.read(head.data() + had, head.size() - had);
    head.resize(had + got);
    return head.size() == end;
  };
  // The first 18 bytes: the 14-byte file header and the four bytes of the picture header that give
  // its size.
  size_t got = source.read(head.data(), head.size());
  if (got < head.size() || head[0] != 'B' || head[1] != 'M') throw fileError(name, "not a BMP file");
  uint64_t pixelOffset = le32(&head[10]);
  uint64_t headerSize = le32(&head[14]);
  if (headerSize == 12)
    throw fileError(name, "an OS/2 BMP with a 12-byte header, which is not read");
  // Below 40 bytes the DIB fields cannot all be present, and above kMostHeaderBytes the header is
  // refused before any of it is read.
  if (headerSize < kHeaderSize || headerSize > kMostHeaderBytes)
    throw fileError(name, "corrupt: a " + str(headerSize) + "-byte picture header");
  if (!readHeadTo(kFileHeader + headerSize))
    throw fileError(name, "corrupt: a " + str(headerSize) +
                              "-byte picture header does not fit a file of " +
                              str(source.position()) + " bytes");
  DibHeader h = DibLib::readHeader(&head[kFileHeader]);
  // A negative height means top-down rows, which this reader does not take.
  if (h.biHeight < 0) throw fileError(name, "its rows are stored top-down, which is not read");
  if (h.biWidth <= 0 || h.biHeight == 0)
    throw fileError(name, "an empty picture (" + std::to_string(h.biWidth) + " x " +
                              std::to_string(h.biHeight) + ")");
  if (h.biWidth > DibLib::kMaxDimension || h.biHeight > DibLib::kMaxDimension)
    throw fileError(name, "too large (" + std::to_string(h.biWidth) + " x " +
                              std::to_string(h.biHeight) + " pixels; at most 65535 either way)");
  if (uint64_t(h.biWidth) * uint64_t(h.biHeight) > kMaxDecodedPixels)
    throw fileError(name, "too large (" + sizeOf(h.biWidth, h.biHeight) + " pixels; at most " +
                              str(kMaxDecodedPixels) + " in all)");
  if (h.biPlanes != 1) throw fileError(name, "corrupt: " + str(h.biPlanes) + " planes");
  if (!isDepthTaken(h.biBitCount))
    throw fileError(name, "corrupt or unsupported: " + str(h.biBitCount) + " bits a pixel");

  // Bit fields with the standard masks are an uncompressed picture in other
  // words; the masks follow a 40-byte header, or sit inside a longer one.
  bool bitFields = false;
  if (h.biCompression == 3 || h.biCompression == 6) {
    // A header of 52 bytes or more holds the masks from its byte 40 onward. A shorter header is
    // followed by them. Either way, a 40-byte header puts the masks at byte 54 of the file.
    size_t masksAt = kFileHeader + (headerSize >= 52 ? kHeaderSize : headerSize);
    if (h.biBitCount != 16 && h.biBitCount != 32)
      throw fileError(name, "corrupt: bit fields in a " + str(h.biBitCount) + "-bit picture");
    if (!readHeadTo(masksAt + 12)) throw fileError(name, "truncated inside its colour masks");
    if (!areStandardMasks(h.biBitCount, &head[masksAt]))
      throw fileError(name, "its colour masks are not the standard " +
                                std::string(h.biBitCount == 16 ? "5-5-5" : "8-8-8") +
                                " ones, which is not read");
    bitFields = true;
  } else if (h.biCompression != 0) {
    throw fileError(name, compressionProblem(h.biCompression));
  }

  uint64_t entries;
  // Up to 8 bits, a biClrUsed of 0 means a full table: an 8-bit picture with 0 gets 256 entries,
  // 1,024 bytes. Deeper pictures may carry an optional table of up to 256 entries.
  if (h.biBitCount <= 8) {
    uint64_t most = uint64_t(1) << h.biBitCount;
    if (h.biClrUsed > most)
      throw fileError(name, "corrupt: a colour table of " + str(h.biClrUsed) + " entries for a " +
                                str(h.biBitCount) + "-bit picture");
    entries = h.biClrUsed != 0 ? h.biClrUsed : most;
  } else {
    if (h.biClrUsed > 256)
      throw fileError(name, "corrupt: a colour table of " + str(h.biClrUsed) + " entries");
    entries = h.biClrUsed;
  }
  // The table follows the header, plus 12 bytes when three masks followed a 40-byte header.
  uint64_t tableAt = kFileHeader + headerSize + (bitFields && headerSize == kHeaderSize ? 12 : 0);
  uint64_t tableBytes = 4 * entries;
  if (!readHeadTo(tableAt + tableBytes))
    throw fileError(name, "truncated: the colour table of " + str(entries) +
                              " entries runs past the end of the file");
  // This check comes before the skip below, which subtracts the current position from pixelOffset.
  if (pixelOffset < tableAt + tableBytes)
    throw fileError(name, "corrupt: the pixel data offset " + str(pixelOffset) +
                              " lies inside the headers (which end at " +
                              str(tableAt + tableBytes) + ")");
  // Only the pixels the header announces are read; whatever follows them is not.
  uint64_t imageBytes = DibLib::imageByteSize(h);
  auto truncated = [&](uint64_t holds) {
    return fileError(name, "truncated: the header announces " + str(imageBytes) +
                               " bytes of pixels at offset " + str(pixelOffset) +
                               ", the file holds " + str(holds));
  };
  // A skip that falls short means the file ends before its pixels, which is reported as holding 0
  // pixel bytes.
  uint64_t gap = pixelOffset - source.position();
  if (source.skip(gap) < gap) throw truncated(0);

  // The size drops the 14-byte file header and any header bytes beyond 40; the block holds only
  // the header, the table and the pixels.
  Picture picture = Picture::forOverwrite(size_t(kHeaderSize + tableBytes + imageBytes));
  unsigned char* dib = picture.bytes();
  // A longer header or masks: the same picture repacked behind a 40-byte header.
  std::memcpy(dib, &head[kFileHeader], kHeaderSize);
  // Repacking rewrites biSize (offset 0) to 40 and biCompression (offset 16) to 0. Bit fields with
  // the standard masks then read as a plain 16- or 32-bit picture.
  if (headerSize != kHeaderSize || bitFields) {
    put32(dib, kHeaderSize);
    put32(dib + 16, 0);
  }
  std::memcpy(dib + kHeaderSize, &head[size_t(tableAt)], size_t(tableBytes));
  // Only the announced bytes are read; anything after them in the file is left unread.
  size_t pixels = source.read(dib + kHeaderSize + tableBytes, size_t(imageBytes));
  if (pixels < imageBytes) throw truncated(pixels);
  return picture;
}

Picture decodePicture(ByteSource& source) {
  // The decoders read the signature again themselves, as decodeBmp does with "BM", so it must
  // still be in the source after this.
  std::string magic = source.peek(8);
  const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto byte = [&](size_t i) { return static_cast<unsigned char>(magic[i]); };
  // BMP needs 2 bytes, JPEG 3 and PNG all 8. A shorter file that matches none of them ends in the
  // error below, and a file with no bytes is called empty.
  if (magic.size() >= 2 && magic[0] == 'B' && magic[1] == 'M') return decodeBmp(source);
  if (magic.size() == 8 && std::memcmp(magic.data(), kPng, 8) == 0) return decodePng(source);
  if (magic.size() >= 3 && byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF)
    return decodeJpeg(source);
  throw fileError(source.name(), magic.empty() ? "an empty file" : "not a BMP, PNG or JPEG file");
}

Picture decodeBmp(const unsigned char* bytes, size_t size, const std::string& name) {
  ByteSource source(bytes, size, name);
  return decodeBmp(source);
}

Picture decodePicture(const unsigned char* bytes, size_t size, const std::string& name) {
  ByteSource source(bytes, size, name);
  return decodePicture(source);
}

// Closer closes the file whether decoding returns or throws; the ByteSource reads through the open
// file in between.
Picture readPicture(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw fileError(path, std::string("cannot open: ") + std::strerror(errno));
  struct Closer {
    std::FILE* file;
    ~Closer() { std::fclose(file); }
  } closer{file};
  ByteSource source(file, path);
  return decodePicture(source);
}

// ---- writing ----------------------------------------------------------------

size_t whole24Size(const void* dib, size_t available) {
  // Zero means the block does not hold a whole 24-bit DIB within available bytes. Otherwise it is
  // the DIB's full size: header, colour table and padded rows.
  if (!dib || available < kHeaderSize) return 0;
  DibHeader h = DibLib::readHeader(dib);
  if (h.biSize != kHeaderSize || h.biBitCount != 24 || h.biCompression != 0) return 0;
  if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > DibLib::kMaxDimension ||
      h.biHeight > DibLib::kMaxDimension || h.biClrUsed > 256)
    return 0;
  // Computed in 64 bits, so that a large height times the stride cannot wrap before it is compared
  // with available.
  uint64_t size = kHeaderSize + DibLib::colorTableBytes(h) +
                  uint64_t(DibLib::rowStride(h.biWidth)) * h.biHeight;
  return size <= available ? size_t(size) : 0;
}

void writePng(const std::string& path, const void* dib) {
  DibHeader h = checked24(dib, path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(h.biWidth);
  image.height = uint32_t(h.biHeight);
  image.format = PNG_FORMAT_BGR;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // The rows follow any colour table the picture carries.
  const auto* rows = static_cast<const unsigned char*>(dib) + kHeaderSize + DibLib::colorTableBytes(h);
  int32_t stride = int32_t(DibLib::rowStride(h.biWidth));
  // Encoded in memory, then written as one file that appears whole or not at all.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<unsigned char> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rows, -stride, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    throw fileError(path, "cannot encode: " + why);
  }
  writeOutputFile(path, encoded.data(), size);
}

void writeBmp24(const std::string& path, const void* dib) {
  DibHeader h = checked24(dib, path);
  uint32_t imageBytes = DibLib::rowStride(h.biWidth) * uint32_t(h.biHeight);
  // The file header is 14 bytes. The file size at offset 2 is 54 plus the pixel bytes, and the
  // pixel offset at offset 10 is 54, since the output carries no colour table.
  unsigned char header[14 + kHeaderSize] = {'B', 'M'};
  put32(header + 2, uint32_t(sizeof header) + imageBytes);
  put32(header + 10, uint32_t(sizeof header));
  DibHeader out{};
  out.biSize = kHeaderSize;
  out.biWidth = h.biWidth;
  out.biHeight = h.biHeight;
  out.biPlanes = 1;
  out.biBitCount = 24;
  out.biSizeImage = imageBytes;
  DibLib::writeHeader(header + 14, out);

  // Any colour table in the source is skipped and not written, which matches the biClrUsed of 0 in
  // the new header.
  const auto* rows = static_cast<const unsigned char*>(dib) + kHeaderSize + DibLib::colorTableBytes(h);
  OutputFile file(path);
  file.write(header, sizeof header);
  file.write(rows, imageBytes);
  file.commit();
}

bool isWritablePictureName(const std::string& path) {
  // Only .png and .bmp, in any case, count as writable. writePicture itself sends every name other
  // than .bmp to PNG.
  std::string extension = lowerExtension(path);
  return extension == ".png" || extension == ".bmp";
}

void writePicture(const std::string& path, const void* dib) {
  if (lowerExtension(path) == ".bmp")
    writeBmp24(path, dib);
  else
    writePng(path, dib);
}

OutputDib::OutputDib(HGLOBAL handle) : lock_(handle) {
  // ok_ holds only when the lock succeeded and the locked memory, as large as GlobalSize reports,
  // holds a whole 24-bit DIB.
  ok_ = lock_ && whole24Size(lock_.get(), GlobalSize(handle)) != 0;
}

}  // namespace host
