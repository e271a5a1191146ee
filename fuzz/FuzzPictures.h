// Packed DIBs made from fuzz input for the fuzz targets: random headers,
// colour tables and pixels, in heap buffers exactly as large as a reader
// that honours the header may read, so that the address sanitizer catches
// any read beyond what the header allows.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "DibLib.h"

namespace fuzz {

// Stops the run as a finding: the sanitizers and libFuzzer report it.
[[noreturn]] inline void finding() { __builtin_trap(); }
inline void require(bool holds) {
  if (!holds) finding();
}

struct FuzzedDib {
  DibLib::DibHeader header{};
  bool wild = false;  // a header a reader must refuse without reading past it
  std::vector<unsigned char> bytes;  // header, table and pixels, exactly
};

// Mostly readable pictures of up to 48 x 48 pixels in every depth, now and
// then one with a header no reader may trust.
inline FuzzedDib fuzzedDib(FuzzedDataProvider& in) {
  FuzzedDib d;
  DibLib::DibHeader& h = d.header;
  static const uint16_t kDepths[] = {1, 4, 8, 16, 24, 32};
  h.biSize = DibLib::kHeaderSize;
  h.biWidth = in.ConsumeIntegralInRange<int32_t>(0, 48);
  h.biHeight = in.ConsumeIntegralInRange<int32_t>(0, 48);
  h.biPlanes = 1;
  h.biBitCount = in.PickValueInArray(kDepths);
  if (in.ConsumeProbability<float>() < 0.3f)
    h.biClrUsed = in.ConsumeIntegralInRange<uint32_t>(0, 300);
  h.biClrImportant = in.ConsumeIntegral<uint8_t>();
  h.biSizeImage = in.ConsumeBool() ? 0 : in.ConsumeIntegral<uint16_t>();
  switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: h.biWidth = in.PickValueInArray({65536, 70000, -1, -48, INT32_MIN, INT32_MAX}); d.wild = true; break;
    case 1: h.biHeight = in.PickValueInArray({65536, 70000, -1, -48, INT32_MIN, INT32_MAX}); d.wild = true; break;
    case 2: h.biSize = in.ConsumeIntegralInRange<uint32_t>(0, 200); d.wild = h.biSize != 40; break;
    case 3: h.biCompression = in.ConsumeIntegralInRange<uint32_t>(0, 6); d.wild = h.biCompression != 0; break;
    case 4: h.biPlanes = in.ConsumeIntegralInRange<uint16_t>(0, 3); d.wild = h.biPlanes != 1; break;
    case 5: h.biBitCount = in.ConsumeIntegralInRange<uint16_t>(0, 40); break;
    case 6: h.biClrUsed = in.ConsumeIntegral<uint32_t>(); break;
    default: break;
  }
  // A table larger than the depth can index is refused; it is not there.
  bool tableFits = h.biBitCount <= 8 ? h.biClrUsed <= (1u << h.biBitCount) : h.biClrUsed <= 256;
  d.wild = d.wild || !tableFits;
  uint64_t size = DibLib::kHeaderSize;
  if (tableFits) size += DibLib::colorTableBytes(h);
  if (!d.wild) size += DibLib::imageByteSize(h);
  d.bytes.resize(size_t(size));
  DibLib::writeHeader(d.bytes.data(), h);
  std::vector<unsigned char> rest = in.ConsumeBytes<unsigned char>(d.bytes.size() - DibLib::kHeaderSize);
  std::copy(rest.begin(), rest.end(), d.bytes.begin() + DibLib::kHeaderSize);
  return d;
}

// The DIB as a caller hands it over: a heap block of exactly its bytes.
class ExactBuffer {
 public:
  explicit ExactBuffer(const std::vector<unsigned char>& bytes)
      : bytes_(std::make_unique_for_overwrite<unsigned char[]>(bytes.size() ? bytes.size() : 1)) {
    std::copy(bytes.begin(), bytes.end(), bytes_.get());
  }
  const unsigned char* data() const { return bytes_.get(); }

 private:
  std::unique_ptr<unsigned char[]> bytes_;
};

// A 24-bit output the libraries hand back: a whole picture inside its block.
inline void requireWhole24(HGLOBAL dib) {
  DibLib::GlobalLockGuard lock(dib);
  require(lock && GlobalSize(dib) >= DibLib::kHeaderSize);
  DibLib::DibHeader h = DibLib::readHeader(lock.get());
  require(h.biSize == DibLib::kHeaderSize && h.biBitCount == 24 && h.biCompression == 0);
  require(h.biWidth >= 0 && h.biHeight >= 0);
  require(GlobalSize(dib) >= DibLib::kHeaderSize + DibLib::colorTableBytes(h) +
                                 uint64_t(DibLib::rowStride(h.biWidth)) * uint64_t(h.biHeight));
}

}  // namespace fuzz
