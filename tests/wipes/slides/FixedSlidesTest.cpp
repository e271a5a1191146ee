// Cross slides, centre merges and ripples through the exports: six effects
// without settings or dialog, with animated icons.
#include <gtest/gtest.h>

#include "Pictures.h"
#include "PlugHdr.h"
#include "WipeInstance.h"

namespace {

using testsupport::GlobalHandle;
using testsupport::provenancePicture;
using testsupport::WipeInstance;

struct Fixed {
  uint32_t index;
  const char* name;
};

const Fixed kFixed[] = {{26, "Cross Slide Out"}, {27, "Ripple out"},       {28, "Cross Slide In"},
                        {31, "Center Merge In"}, {32, "Center Merge Out"}, {33, "Ripple in"}};

TEST(FixedSlides, PresentThemselvesWithoutSettings) {
  for (const Fixed& e : kFixed) {
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(piName(e.index), e.name);
    EXPECT_EQ(piFlags(e.index), 0x10022A01u);
    WipeInstance instance(e.index);
    ASSERT_NE(instance.handle, nullptr);
    EXPECT_EQ(piLocalFlags(e.index, instance.handle), 0x10022A01u);
    EXPECT_EQ(instance.name(), e.name);
    EXPECT_EQ(instance.save(0), std::nullopt);
    EXPECT_FALSE(instance.load(0, "DEGREE=90"));
    EXPECT_EQ(piLocalDlg(e.index, instance.handle, nullptr), 0);
  }
}

TEST(FixedSlides, IconsAnimateFromWhereTheCounterStands) {
  for (const Fixed& e : kFixed) {
    ASSERT_EQ(piInit(e.index), 1);
    const uint32_t base = 100 * e.index;
    EXPECT_EQ(vtrIconId(piIcon(e.index, 0)), base + 1);
    const uint32_t first = vtrIconId(piIcon(e.index, 3));
    ASSERT_GE(first, base + 2);
    ASSERT_LE(first, base + 9);
    for (int32_t i = 1; i < 8; ++i)
      EXPECT_EQ(vtrIconId(piIcon(e.index, 7)), base + 2 + (first - base - 2 + i) % 8) << e.name;
    EXPECT_EQ(vtrIconId(piIcon(e.index, 0)), base + 1);
    piDone(e.index);
  }
}

// A run of length 0 counts progress 0, -1, -2, ...: every frame is drawn,
// none reads outside the pictures (which end at a guard page).
TEST(FixedSlides, RunsOfLengthZeroDrawWithinThePictures) {
  auto a = provenancePicture('A', 13, 9);
  auto b = provenancePicture('B', 13, 9);
  for (const Fixed& e : kFixed) {
    WipeInstance instance(e.index);
    for (int32_t frame : {0, 1, 2, 5}) {
      GlobalHandle out(instance.render(a->data(), b->data(), 0, frame));
      EXPECT_NE(out.get(), nullptr) << e.name << " frame " << frame;
    }
  }
}

}  // namespace
