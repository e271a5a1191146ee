// The DIB helpers over random headers, colour tables and pixels: the 24-bit
// copy, the conversion with a separate table, and both resizes.
#include "FuzzPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::FuzzedDib dib = fuzz::fuzzedDib(in);
  const DibLib::DibHeader& h = dib.header;

  // The copy: refused, or a whole 24-bit picture of the source's size.
  fuzz::ExactBuffer source(dib.bytes);
  DibLib::DibHandle copy(DibLib::copy24(static_cast<const void*>(source.data())));
  if (dib.wild) fuzz::require(!copy);
  if (copy) {
    fuzz::requireWhole24(copy.get());
    fuzz::require(DibLib::dibWidth(copy.get()) == h.biWidth);
    fuzz::require(DibLib::dibHeight(copy.get()) == h.biHeight);
  }

  // The conversion of a block holding header and pixels, with the table
  // apart; now and then the block is cut short, which it must notice.
  if (!dib.wild) {
    uint64_t table = DibLib::colorTableBytes(h);
    std::vector<unsigned char> tableBytes(dib.bytes.begin() + 40, dib.bytes.begin() + 40 + table);
    fuzz::ExactBuffer exactTable(tableBytes);
    uint64_t blockBytes = dib.bytes.size() - table;
    if (in.ConsumeProbability<float>() < 0.2f)
      blockBytes -= in.ConsumeIntegralInRange<uint64_t>(0, blockBytes);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, blockBytes);
    if (block) {
      auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
      size_t head = size_t(std::min<uint64_t>(blockBytes, 40));
      std::memcpy(bytes, dib.bytes.data(), head);
      if (blockBytes > 40)
        std::memcpy(bytes + 40, dib.bytes.data() + 40 + table, size_t(blockBytes - 40));
      GlobalUnlock(block);
      HGLOBAL before = block;
      bool converted = DibLib::convertTo24(block, table ? exactTable.data() : nullptr);
      if (!converted) fuzz::require(block == before);
      if (converted && h.biBitCount != 24) fuzz::requireWhole24(block);
      GlobalFree(block);
    }
  }

  // Both resizes of the copy to a random size.
  if (copy) {
    int32_t width = in.ConsumeIntegralInRange<int32_t>(-1, 70);
    int32_t height = in.ConsumeIntegralInRange<int32_t>(-1, 70);
    for (auto resize : {&DibLib::bilinearResize, &DibLib::nearestResize}) {
      HGLOBAL picture = DibLib::copy24(copy.get());
      if (!picture) continue;
      HGLOBAL before = picture;
      if (resize(picture, width, height)) {
        fuzz::requireWhole24(picture);
        fuzz::require(DibLib::dibWidth(picture) == width && DibLib::dibHeight(picture) == height);
      } else {
        fuzz::require(picture == before);
      }
      GlobalFree(picture);
    }
  }
  return 0;
}
