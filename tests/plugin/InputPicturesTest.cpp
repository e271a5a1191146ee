// Input pictures as hosts hand them over: a 24-bit picture may carry a
// colour table (a palette hint), and its pixels follow that table.  Every
// picture effect of both libraries must render such a picture exactly as
// the same picture without a table.
#include <gtest/gtest.h>

#include <cstring>

#include "Effects.h"
#include "Images.h"
#include "PictureRun.h"
#include "Pictures.h"

namespace {

// The frames of a whole run, each a 24-bit picture as bytes (header and
// rows); empty where the effect refused a frame.
std::vector<std::vector<unsigned char>> frames(const host::PluginLibrary& library, uint32_t index,
                                               const void* a, const void* b, int32_t length) {
  host::Instance instance(library, index, PI_PICTURE);
  host::PictureRun run(instance, length, a, b);
  std::vector<std::vector<unsigned char>> out;
  for (int32_t frame = 0; frame < length; ++frame) {
    DibLib::DibHandle handle = run.next();
    host::OutputDib dib(handle.get());
    const auto* bytes = static_cast<const unsigned char*>(dib.dib());
    out.emplace_back(bytes, bytes + (dib ? host::whole24Size(bytes, GlobalSize(handle.get())) : 0));
  }
  return out;
}

TEST(InputPictures, AColourTableBeforeTwentyFourBitPixelsChangesNoFrame) {
  const int32_t width = 24, height = 16, length = 4;
  auto pixels = [](char source) {
    return [source](int32_t x, int32_t y) { return testsupport::provenance(source, x, y); };
  };
  const std::vector<uint32_t> table = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0};
  std::vector<unsigned char> a = testsupport::makeDib24(width, height, pixels('A'));
  std::vector<unsigned char> b = testsupport::makeDib24(width, height, pixels('B'));
  std::vector<unsigned char> aTable = testsupport::makeDib(width, height, 24, pixels('A'), table);
  std::vector<unsigned char> bTable = testsupport::makeDib(width, height, 24, pixels('B'), table);
  int effects = 0;
  for (const char* name : {"sweepkit", "dimkit"}) {
    host::PluginLibrary library(name);
    for (uint32_t index = 0; index < library.api().piCount(); ++index) {
      host::EffectUse use(library, index);
      if (!(library.api().piFlags(index) & PI_CAP_PICTURE)) continue;
      SCOPED_TRACE(std::string(name) + " " + host::effectName(library, index));
      std::vector<std::vector<unsigned char>> plain, withTable;
      try {
        plain = frames(library, index, a.data(), b.data(), length);
      } catch (const host::HostError&) {
        continue;  // an effect not built yet, or one that refuses these pictures
      }
      withTable = frames(library, index, aTable.data(), bTable.data(), length);
      ASSERT_EQ(plain.size(), withTable.size());
      for (int32_t frame = 0; frame < length; ++frame) {
        if (plain[frame].empty()) continue;
        EXPECT_EQ(plain[frame], withTable[frame]) << "frame " << frame;
      }
      ++effects;
    }
  }
  EXPECT_GT(effects, 20);
}

}  // namespace
