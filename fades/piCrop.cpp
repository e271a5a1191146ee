// Crop: a fixed zoom into part of picture A.  The margins cut a rectangle
// out of A; nearest neighbour scales it back to A's size.
#include "piCrop.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#define VTR_CROP_SHUFFLE 1
#else
#define VTR_CROP_SHUFFLE 0
#endif

#include "CropForm.h"
#include "DibLib.h"
#include "Instance.h"
#include "Module.h"
#include "Numeric.h"
#include "Settings.h"

namespace piCrop {

// Mixed-case keys, unlike the wipes' upper-case ones.  The ranges are what
// the dialog's frame can show: it keeps 6 percent of the width and 8 of the
// height.  The effect itself takes any margins that leave a rectangle.
const plugin::SettingDef kSettings[4] = {
    {"Left=", offsetof(Margins, left), plugin::SettingKind::Integer, 0, 0, 94,
     "percent of the width cut away on the left (with Right=, below 100)"},
    {"Top=", offsetof(Margins, top), plugin::SettingKind::Integer, 0, 0, 92,
     "percent of the height cut away at the top (with Bottom=, below 100)"},
    {"Right=", offsetof(Margins, right), plugin::SettingKind::Integer, 0, 0, 94,
     "percent of the width cut away on the right (with Left=, below 100)"},
    {"Bottom=", offsetof(Margins, bottom), plugin::SettingKind::Integer, 0, 0, 92,
     "percent of the height cut away at the bottom (with Top=, below 100)"},
};

namespace {

using numeric::Extended;
using numeric::Trunc;

constexpr uint32_t kFlags = 0x10013601;  // the effect's and every instance's, whatever the host passes
constexpr const char* kName = "Crop (Static zoom)";
constexpr uint32_t kIconId = 1;


using Lock = plugin::InstanceLock<Record>;

// One side of the rectangle: where it starts and how long it is, from the
// margins before and after it on a side of `size` pixels.
struct Span {
  int64_t start, length;
};
Span cropSpan(int32_t before, int32_t after, int32_t size) {
  const Extended start = Extended(before) / 100 * size;
  if (before + after == 0) return {Trunc(start), size};
  return {Trunc(start), Trunc(Extended(100 - before - after) / 100 * size)};
}

// A 24-bit picture the effect can read; its width and height.
bool readableA(const void* a, int32_t& width, int32_t& height) {
  if (!DibLib::isSupportedDib(a)) return false;
  const DibLib::DibHeader h = DibLib::readHeader(a);
  if (h.biBitCount != 24) return false;
  width = h.biWidth;
  height = h.biHeight;
  return true;
}

// One output row at a time, gathered from one source row.  Both rows are
// held in buffers with room to spare at their ends, so that pixels can move
// as whole words, the bytes beyond them being overwritten by the next move
// or left in the spare room.  The buffers stay in the cache; the output row
// is copied into the picture in one block, once for every row that shows
// it (scattered stores straight into the picture are the slower way).
//
// Where the processor has a byte shuffle, five output pixels (15 bytes) are
// made at a time from the 16 source bytes where the first of them starts:
// the rectangle is never wider than the picture, so five neighbouring
// output pixels come from at most five neighbouring source pixels, which
// lie within those 16 bytes.  Otherwise two pixels are read as 4 bytes each
// and written as 8.
class RowGather {
 public:
  RowGather(const CropRect& r, int32_t width, RowPath path)
      : columnBytes_(static_cast<size_t>(width)),
        source_(3 * size_t(r.width) + kSpare),
        row_(3 * size_t(width) + kSpare),
        x_(r.x) {
    for (int32_t j = 0; j < width; ++j)
      columnBytes_[size_t(j)] = 3 * uint32_t(int64_t(j) * r.width / width);
    if (canShuffle(path)) planShuffles();
  }

  // The output row that picture row `y` of A gives.
  const unsigned char* gather(const DibLib::Dib24View& a, int32_t y) {
    std::memcpy(source_.data(), a.at(x_, y), source_.size() - kSpare);
    size_t done = 0;
#if VTR_CROP_SHUFFLE
    if (!chunkStart_.empty()) {
      shuffleChunks(source_.data(), row_.data(), chunkStart_.data(), masks_.data(),
                    chunkStart_.size());
      done = 5 * chunkStart_.size();
    }
#endif
    gatherPairs(done);
    return row_.data();
  }

 private:
  static constexpr size_t kSpare = 16;
  static uint32_t load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }

  void gatherPairs(size_t j) {
    const unsigned char* s = source_.data();
    unsigned char* o = row_.data();
    const size_t n = columnBytes_.size();
    for (; j + 1 < n; j += 2) {
      const uint64_t pair = (load32(s + columnBytes_[j]) & 0xFFFFFF) |
                            uint64_t(load32(s + columnBytes_[j + 1])) << 24;
      std::memcpy(o + 3 * j, &pair, 8);
    }
    if (j < n) {
      const uint32_t last = load32(s + columnBytes_[j]);
      std::memcpy(o + 3 * j, &last, 4);
    }
  }

#if VTR_CROP_SHUFFLE
  static bool canShuffle(RowPath path) {
    return DibLib::atLeast(DibLib::resolve(path), RowPath::Ssse3);
  }

  // For each whole chunk of five output pixels: where its 16 source bytes
  // start, and which of them each of its 15 bytes takes.
  void planShuffles() {
    const size_t chunks = columnBytes_.size() / 5;
    chunkStart_.resize(chunks);
    masks_.resize(16 * chunks);
    for (size_t k = 0; k < chunks; ++k) {
      const uint32_t start = columnBytes_[5 * k];
      chunkStart_[k] = start;
      for (size_t t = 0; t < 5; ++t)
        for (size_t b = 0; b < 3; ++b)
          masks_[16 * k + 3 * t + b] = uint8_t(columnBytes_[5 * k + t] - start + b);
      masks_[16 * k + 15] = 0x80;  // a zero byte, overwritten by the next chunk
    }
  }

  __attribute__((target("ssse3"))) static void shuffleChunks(const unsigned char* source,
                                                             unsigned char* out,
                                                             const uint32_t* starts,
                                                             const uint8_t* masks, size_t chunks) {
    for (size_t k = 0; k < chunks; ++k) {
      const __m128i bytes =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + starts[k]));
      const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 16 * k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 15 * k), _mm_shuffle_epi8(bytes, mask));
    }
  }

  std::vector<uint32_t> chunkStart_;
  std::vector<uint8_t> masks_;
#else
  static bool canShuffle(RowPath) { return false; }
  void planShuffles() {}
#endif

  std::vector<uint32_t> columnBytes_;  // within the rectangle's row
  std::vector<unsigned char> source_, row_;
  int32_t x_;
};

// Output (j, i) shows A(x + j * w div W, y + i * h div H), which is what
// nearest resize reads from the copied rectangle (scaled get pixel with
// sizes of at most 65535, so every product fits its 32 bits).  Rows that
// map to the same source row are gathered once.
//
// Every byte of the picture is written here, so the block is not zeroed
// first: it gets the header a new 24-bit picture has, and each row its zero
// padding, which leaves the same bytes as a zeroed one would.
HGLOBAL zoom(const void* a, const CropRect& r, int32_t width, int32_t height, RowPath path) {
  const size_t stride = DibLib::rowStride(uint32_t(width));
  const uint64_t imageBytes = uint64_t(stride) * uint64_t(height);
  DibLib::DibHandle out(GlobalAlloc(GMEM_MOVEABLE, DibLib::kHeaderSize + imageBytes));
  if (!out) return nullptr;
  DibLib::GlobalLockGuard lock(out.get());
  if (!lock) return nullptr;
  DibLib::DibHeader header{};
  header.biSize = DibLib::kHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = uint32_t(imageBytes);
  DibLib::writeHeader(lock.get(), header);
  const DibLib::Dib24View to(lock.get()), from(a);
  RowGather rows(r, width, path);
  const size_t rowBytes = 3 * size_t(width);
  const unsigned char* gathered = nullptr;
  int64_t previous = -1;
  for (int32_t i = 0; i < height; ++i) {
    const int64_t sourceRow = r.y + int64_t(i) * r.height / height;
    if (sourceRow != previous) {
      gathered = rows.gather(from, int32_t(sourceRow));
      previous = sourceRow;
    }
    unsigned char* row = to.row(i);
    std::memcpy(row, gathered, rowBytes);
    if (stride > rowBytes) std::memset(row + rowBytes, 0, stride - rowBytes);
  }
  return out.release();
}

// ---- operations ----

Boolean init(int32_t) { return 1; }  // loads nothing
Boolean done(int32_t) { return 1; }
const char* name(int32_t) { return kName; }
uint32_t flags(int32_t) { return kFlags; }

// Icon resource 1 for every frame number.  The resource is loaded at the
// first call and again only when that icon is no longer live, so repeated
// calls answer one handle, as a module's shared icon does.
HICON icon(int32_t, int32_t) {
  static HICON loaded = nullptr;
  if (!loaded || vtrIconId(loaded) == 0)
    loaded = LoadIconA(plugin::thisModule(), MAKEINTRESOURCEA(kIconId));
  return loaded;
}

// The allocator zero-fills the record; the margins take their rows' defaults.
HGLOBAL localInit(int32_t, uint32_t) {
  HGLOBAL handle = plugin::allocInstance<Record>(kFlags);
  if (!handle) {
    MessageBeep(0);
    return nullptr;
  }
  Lock record(handle);
  if (record) plugin::applyDefaults(kSettings, &record->margins);
  return handle;
}

// A failed release is ignored.
HGLOBAL localDone(int32_t, HGLOBAL instance) {
  GlobalFree(instance);
  return nullptr;
}

LongBool dlg(int32_t, HGLOBAL instance, HWND host) {
  Lock record(instance);
  if (!record) return PI_FALSE;
  return CropForm::execute(record->margins, host) ? PI_TRUE : PI_FALSE;
}

uint32_t localFlags(int32_t, HGLOBAL instance) {
  Lock record(instance);
  return record ? record->flags : 0u;
}

// Input B and count B are not kept.
LongBool setData(int32_t, HGLOBAL instance, const void* a, int32_t countA, const void*, int32_t) {
  Lock record(instance);
  if (!record) return PI_FALSE;
  record->inputA = a;
  record->countA = countA;
  return PI_TRUE;
}

LongBool processDataStart(int32_t, HGLOBAL instance) {
  Lock record(instance);
  if (!record) return PI_FALSE;
  record->compute = 1;
  return PI_TRUE;
}

LongBool processDataEnd(int32_t, HGLOBAL instance) {
  Lock record(instance);
  return record ? PI_TRUE : PI_FALSE;
}

// The rectangle is computed from the margins and the current picture A at
// every frame, also before any ProcessDataStart.  A refused frame keeps the
// previous output.
LongBool processData(int32_t, HGLOBAL instance) {
  Lock record(instance);
  if (!record) return PI_FALSE;
  int32_t width, height;
  if (!readableA(record->inputA, width, height)) return PI_FALSE;
  std::optional<CropRect> r = cropRect(record->margins, width, height);
  if (!r) return PI_FALSE;
  record->cropX = r->x;
  record->cropY = r->y;
  record->cropWidth = r->width;
  record->cropHeight = r->height;
  HGLOBAL out = zoom(record->inputA, *r, width, height, RowPath::Best);
  if (!out) return PI_FALSE;
  record->output = out;
  return PI_TRUE;
}

HGLOBAL getData(int32_t, HGLOBAL instance) {
  Lock record(instance);
  return record ? record->output : nullptr;
}

LongBool saveData(int32_t, HGLOBAL instance, int32_t line, char* buffer) {
  Lock record(instance);
  return record && saveLine(record->margins, line, buffer) ? PI_TRUE : PI_FALSE;
}

LongBool loadData(int32_t, HGLOBAL instance, int32_t, char* text) {
  Lock record(instance);
  return record && loadLine(record->margins, text) ? PI_TRUE : PI_FALSE;
}

const char* localName(int32_t, HGLOBAL) { return kName; }

// Every frame of a run is the same crop of A: the place in the run plays no
// part, and the record's working fields are left as they are.
HGLOBAL renderAt(int32_t, HGLOBAL instance, const void* a, const void*, int32_t, int32_t) {
  Lock record(instance);
  if (!record) return nullptr;
  return render(a, record->margins);
}

HGLOBAL renderAtProgress(int32_t, HGLOBAL instance, const void* a, const void*, double, int32_t) {
  Lock record(instance);
  if (!record) return nullptr;
  return render(a, record->margins);
}

}  // namespace

std::optional<CropRect> cropRect(const Margins& m, int32_t width, int32_t height) {
  // The formulas have no guard of their own: a negative margin or margins
  // that meet would cut a rectangle of no or negative size, or one outside A.
  if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0) return std::nullopt;
  if (int64_t(m.left) + m.right >= 100 || int64_t(m.top) + m.bottom >= 100) return std::nullopt;
  if (width < 1 || height < 1) return std::nullopt;
  const Span across = cropSpan(m.left, m.right, width);
  const Span down = cropSpan(m.top, m.bottom, height);
  // Each product is truncated from a true value whose fraction, when it has
  // one, is at least 1/100, so start + length never exceeds the side; the
  // check states that and keeps every read inside A all the same.
  if (across.length < 1 || down.length < 1 || across.start + across.length > width ||
      down.start + down.length > height)
    return std::nullopt;
  return CropRect{int32_t(across.start), int32_t(down.start), int32_t(across.length),
                  int32_t(down.length)};
}

HGLOBAL render(const void* a, const Margins& margins, RowPath path) {
  int32_t width, height;
  if (!readableA(a, width, height)) return nullptr;
  std::optional<CropRect> r = cropRect(margins, width, height);
  return r ? zoom(a, *r, width, height, path) : nullptr;
}

HGLOBAL renderPixelByPixel(const void* a, const Margins& margins) {
  int32_t width, height;
  if (!readableA(a, width, height)) return nullptr;
  std::optional<CropRect> r = cropRect(margins, width, height);
  if (!r) return nullptr;
  DibLib::DibHandle cropped(DibLib::allocDib24(r->width, r->height));
  if (!cropped) return nullptr;
  {
    DibLib::GlobalLockGuard lock(cropped.get());
    if (!lock) return nullptr;
    for (int32_t y = r->y; y < r->y + r->height; ++y)
      for (int32_t x = r->x; x < r->x + r->width; ++x)
        DibLib::setPixel(lock.get(), x - r->x, y - r->y, DibLib::getPixel(a, x, y));
  }
  HGLOBAL handle = cropped.release();
  if (!DibLib::nearestResize(handle, width, height)) {
    GlobalFree(handle);
    return nullptr;
  }
  return handle;
}

bool saveLine(const Margins& margins, int32_t line, char* buffer) {
  return plugin::saveSettingLine(kSettings, &margins, line, buffer);
}

bool loadLine(Margins& margins, const char* text) {
  if (!text) return false;
  std::string upper(text);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const plugin::SettingDef& def : kSettings) {
    std::string key(def.key);
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(key) == std::string::npos) continue;
    // The key is looked for anywhere, but the text deleted is the line's
    // first characters: "x LEFT=5" keeps "T=5", which reads as 0.
    int32_t value = 0;
    if (!plugin::parseStrictInt(upper.c_str() + key.size(), value)) value = 0;
    plugin::writeSetting(&margins, def, value);
    return true;
  }
  return false;
}

const plugin::EffectOps kOps{
    .init = &init,
    .done = &done,
    .name = &name,
    .flags = &flags,
    .icon = &icon,
    .localInit = &localInit,
    .localDone = &localDone,
    .setFormat = nullptr,
    .length = nullptr,  // the crop keeps no length: piLocalLength answers 0
    .dlg = &dlg,
    .localFlags = &localFlags,
    .setData = &setData,
    .processDataStart = &processDataStart,
    .processData = &processData,
    .processDataEnd = &processDataEnd,
    .getData = &getData,
    .saveData = &saveData,
    .loadData = &loadData,
    .localName = &localName,
    .renderAt = &renderAt,
    .renderAtProgress = &renderAtProgress,
    .settings = kSettings,
    .checkDialog = &CropForm::checkDialog,
};

}  // namespace piCrop
