// The export layer of both built libraries, loaded as a host loads them.
#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "PluginLibrary.h"

namespace {

using host::PluginExports;
using host::PluginLibrary;

// Function-local statics load each library once, on first use, and every test in this file shares
// it; state an effect keeps between calls therefore carries over between tests.
PluginLibrary& sweepkit() {
  static PluginLibrary library("sweepkit");
  return library;
}
PluginLibrary& dimkit() {
  static PluginLibrary library("dimkit");
  return library;
}

// Every export of an index answers 0 (false, null) and does nothing.
void expectAnswersNothing(const PluginExports& api, uint32_t index) {
  // Failures inside the helper report which index was being probed.
  SCOPED_TRACE(index);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  char line[64] = "DEGREE=5";
  char format[16] = {};
  EXPECT_EQ(api.piInit(index), 0);
  EXPECT_EQ(api.piDone(index), 0);
  EXPECT_EQ(api.piName(index), nullptr);
  EXPECT_EQ(api.piFlags(index), 0u);
  EXPECT_EQ(api.piIcon(index, 0), nullptr);
  EXPECT_EQ(api.piLocalInit(index, 1), nullptr);
  EXPECT_EQ(api.piLocalSetFormat(index, block, format), 0);
  EXPECT_EQ(api.piLocalLength(index, block, 10), 0);
  EXPECT_EQ(api.piLocalDlg(index, block, nullptr), 0);
  EXPECT_EQ(api.piLocalFlags(index, block), 0u);
  EXPECT_EQ(api.piLocalSetData(index, block, line, 1, line, 1), 0);
  EXPECT_EQ(api.piLocalProcessDataStart(index, block), 0);
  EXPECT_EQ(api.piLocalProcessData(index, block), 0);
  EXPECT_EQ(api.piLocalProcessDataEnd(index, block), 0);
  EXPECT_EQ(api.piLocalGetData(index, block), nullptr);
  EXPECT_EQ(api.piLocalSaveData(index, block, 0, line), 0);
  EXPECT_EQ(api.piLocalLoadData(index, block, 0, line), 0);
  // piLocalSaveData would write into line and piLocalLoadData could change it in place; the
  // unchanged text shows neither touched it.
  EXPECT_STREQ(line, "DEGREE=5") << "the line is untouched";
  EXPECT_EQ(api.piLocalName(index, block), nullptr);
  GlobalFree(block);
}

TEST(SweepkitExports, AnnouncesFortyOneEffects) { EXPECT_EQ(sweepkit().api().piCount(), 41u); }

TEST(SweepkitExports, HiddenStubsAndUnknownIndicesAnswerNothing) {
  // 41 is the first index past the announced count and the loop stops at 47, so 43 to 45 are not
  // probed; 1000 and 0xFFFFFFFF cover indices far beyond it.
  for (uint32_t index : {41u, 42u, 46u, 47u, 1000u, 0xFFFFFFFFu})
    expectAnswersNothing(sweepkit().api(), index);
}

TEST(SweepkitExports, LocalDoneReleasesTheBlockForAnyIndex) {
  // 44 and 47 lie past the announced count of 41, and 0x80000000 has the top bit set; sweepkit
  // frees the block for all three.
  for (uint32_t index : {44u, 47u, 0x80000000u}) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(sweepkit().api().piLocalDone(index, block), nullptr);
    // GlobalLock answers null for a freed handle, which is how the release is seen.
    EXPECT_EQ(GlobalLock(block), nullptr) << "released for index " << index;
  }
}

// A sound instance of every index of both libraries, given one 4-frame block
// of 16-bit stereo samples that ends where an inaccessible page begins: an
// effect without the sound capability makes no such instance (it would read
// the block as a picture header, past its end); one with it answers a block
// of sound read from the samples alone.
TEST(BothLibraries, OnlySoundEffectsMakeSoundInstances) {
  constexpr int32_t kFrames = 4;
  // 4 frames of 4 bytes each give 16 bytes, all set to 0x40.
  testsupport::GuardedBuffer samples(std::vector<unsigned char>(kFrames * 4, 0x40));
  const unsigned char format[16] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0};
  struct Library {
    PluginLibrary& library;
    // 47 for sweepkit and 10 for dimkit reach past each announced count of 41 and 6.
    uint32_t indices;  // served or not, up to the first unknown one
  };
  for (const Library& each : {Library{sweepkit(), 47}, Library{dimkit(), 10}}) {
    const PluginExports& api = each.library.api();
    for (uint32_t index = 0; index < each.indices; ++index) {
      SCOPED_TRACE(each.library.path() + " index " + std::to_string(index));
      // The capability flag alone sets what every step below must answer.
      const bool sound = api.piFlags(index) & PI_CAP_SOUND;
      // The instance must exist exactly when the effect has sound, whether or not the host also
      // offers pictures.
      for (uint32_t hostFlags : {uint32_t(PI_SOUND), uint32_t(PI_SOUND | PI_PICTURE)}) {
        HGLOBAL instance = api.piLocalInit(index, hostFlags);
        EXPECT_EQ(instance != nullptr, sound) << hostFlags;
        // When the instance is null these calls still run, so each export must return without
        // crashing on a null instance.
        api.piLocalSetFormat(index, instance, format);
        api.piLocalLength(index, instance, 2 * kFrames);
        api.piLocalSetData(index, instance, samples.data(), kFrames, samples.data(), kFrames);
        api.piLocalProcessDataStart(index, instance);
        EXPECT_EQ(api.piLocalProcessData(index, instance) != 0, sound);
        if (HGLOBAL out = api.piLocalGetData(index, instance)) {
          // The output is the size of the input samples: 4 frames times 4 bytes is 16.
          EXPECT_EQ(GlobalSize(out), size_t(kFrames * 4));
          GlobalFree(out);
        }
        // Only a real instance is handed to piLocalDone.
        if (instance) api.piLocalDone(index, instance);
      }
      if (api.piFlags(index) & PI_CAP_PICTURE) {
        HGLOBAL picture = api.piLocalInit(index, PI_PICTURE);
        EXPECT_NE(picture, nullptr);
        api.piLocalDone(index, picture);
      }
    }
  }
}

// What the libraries declare of each setting, beside the twenty exports.
TEST(SweepkitExports, SettingRowsDescribeEachKey) {
  // Index 9 has two rows: NEEDLES= with default 3 in the range 1 to 10, and a flag.
  const auto rows = sweepkit().settingRows(9);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rows[0].key, "NEEDLES=");
  EXPECT_EQ(rows[0].defaultValue, 3);
  EXPECT_EQ(rows[0].minimum, 1);
  EXPECT_EQ(rows[0].maximum, 10);
  EXPECT_EQ(rows[1].kind, VTR_SETTING_FLAG);
  // Indices 13 and 44 and dimkit's index 2 declare no setting rows.
  EXPECT_TRUE(sweepkit().settingRows(13).empty());
  EXPECT_TRUE(sweepkit().settingRows(44).empty());
  EXPECT_TRUE(dimkit().settingRows(2).empty());
}

TEST(DimkitExports, AnnouncesSixEffects) { EXPECT_EQ(dimkit().api().piCount(), 6u); }

TEST(DimkitExports, UnknownIndicesAnswerNothing) {
  for (uint32_t index : {10u, 46u, 0xFFFFFFFFu}) expectAnswersNothing(dimkit().api(), index);
}

// Unlike sweepkit, dimkit leaves the block of an unknown index allocated; the test locks it to
// prove that, then frees it itself.
TEST(DimkitExports, LocalDoneLeavesAnUnknownIndexBlockAlone) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(dimkit().api().piLocalDone(10, block), nullptr);
  EXPECT_NE(GlobalLock(block), nullptr) << "still allocated";
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(BothLibraries, LoadSideBySideWithoutSharingState) {
  // Both carry their own plug-in layer: each answers its own count and names.
  const PluginExports& wipes = sweepkit().api();
  const PluginExports& fades = dimkit().api();
  EXPECT_EQ(wipes.piCount(), 41u);
  EXPECT_EQ(fades.piCount(), 6u);
  ASSERT_NE(wipes.piName(13), nullptr);
  // Loaded in one process, each library keeps its own count and names.
  EXPECT_STREQ(wipes.piName(13), "Cross Wipe In");
}

TEST(BothLibraries, MadeUpInstanceHandlesNeverCrash) {
  // The handle was never allocated, so every export must reject it without touching memory.
  HGLOBAL madeUp = reinterpret_cast<HGLOBAL>(uintptr_t(0x0BADF00D));
  char line[32] = "X=1";
  for (const PluginExports* api : {&sweepkit().api(), &dimkit().api()}) {
    // For indices 0 to 9 of both libraries, processing must answer 0 and getting data must answer
    // null.
    for (uint32_t index = 0; index < 10; ++index) {
      api->piLocalLength(index, madeUp, 5);
      api->piLocalSetData(index, madeUp, nullptr, 0, nullptr, 0);
      EXPECT_EQ(api->piLocalProcessData(index, madeUp), 0);
      EXPECT_EQ(api->piLocalGetData(index, madeUp), nullptr);
      api->piLocalSaveData(index, madeUp, 0, line);
      api->piLocalLoadData(index, madeUp, 0, line);
      api->piLocalName(index, madeUp);
    }
  }
}

TEST(HostLoading, MissingLibrariesAndExportsGetAClearMessage) {
  // A missing file throws HostError instead of answering a library with no exports.
  EXPECT_THROW(PluginLibrary("/nonexistent/libnothing.so"), host::HostError);
  try {
    const char* folder = std::getenv("VTR_PLUGIN_DIR");
    // The test environment must set VTR_PLUGIN_DIR to the folder of the built libraries.
    ASSERT_NE(folder, nullptr);
    PluginLibrary library(std::string(folder) + "/libvtrsys.so");  // loads, but is no plug-in
    FAIL() << "libvtrsys.so was accepted as a plug-in";
  } catch (const host::HostError& error) {
    std::string message = error.what();
    // The library loads but lacks piCount, and the message must name that export.
    EXPECT_NE(message.find("piCount"), std::string::npos) << message;
  }
}

}  // namespace
