/*
 * Exercises the Windows-style global memory calls of vtrsys, its generation-counted HandleTable,
 * CharLowerA, and string and icon lookups through a registered resource table. Blocks must keep
 * their size, flags and a lock count, and lock to the same pointer each time. A handle, once
 * freed, must be refused by every call, even after its slot has served new blocks many times. The
 * Resources fixture registers a made-up module handle with a string table before each test and
 * unregisters it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "HandleTable.h"
#include "vtrsys.h"

namespace {

TEST(GlobalMemory, LockCountsAndSize) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100u);
  auto* first = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(first[i], 0) << i;
  EXPECT_EQ(GlobalLock(block), first);
  // The low byte of the flags is the lock count: two locks give 2.
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 2u);
  EXPECT_NE(GlobalUnlock(block), 0);  // still locked once
  EXPECT_EQ(GlobalUnlock(block), 0);  // now unlocked
  // Unlocking a block with no locks left still answers 0, and the count does not go below zero.
  EXPECT_EQ(GlobalUnlock(block), 0);  // nothing left to unlock
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, KeepsTheAllocationFlags) {
  HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, 8);
  // Above the lock-count byte, GMEM_DDESHARE is kept while GMEM_MOVEABLE does not show.
  EXPECT_EQ(GlobalFlags(block) & ~0xFFu, unsigned(GMEM_DDESHARE));
  GlobalFree(block);
}

TEST(GlobalMemory, StaleAndMadeUpHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_EQ(GlobalFree(block), nullptr);
  // The slot is reused by the next block; the old handle must stay dead.
  HGLOBAL reused = GlobalAlloc(GMEM_MOVEABLE, 16);
  // The freed handle, small and large made-up numbers, null, and the address of a local variable,
  // which was never issued as a handle.
  for (HGLOBAL bad : {block, reinterpret_cast<HGLOBAL>(uintptr_t(1)),
                      reinterpret_cast<HGLOBAL>(uintptr_t(0xDEADBEEF)), HGLOBAL(nullptr),
                      reinterpret_cast<HGLOBAL>(&reused)}) {
    // Skipping any value equal to the live handle keeps the loop from freeing it.
    if (bad == reused) continue;
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalUnlock(bad), 0);
    EXPECT_EQ(GlobalSize(bad), 0u);
    // GlobalFree answers null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(bad), bad);  // failure answers the handle
    EXPECT_EQ(GlobalFlags(bad), unsigned(GMEM_INVALID_HANDLE));
  }
  EXPECT_NE(GlobalLock(reused), nullptr);
  GlobalUnlock(reused);
  EXPECT_EQ(GlobalFree(reused), nullptr);
  EXPECT_EQ(GlobalFree(reused), reused);  // a second free fails
}

TEST(GlobalMemory, AFreedHandleStaysDeadHoweverOftenItsSlotIsReused) {
  // Freed blocks' slots are reused last-freed first: every block below
  // takes the slot of the first, under a new generation each time.
  HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_EQ(GlobalFree(first), nullptr);
  for (int reuse = 1; reuse <= 1000; ++reuse) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(block, first) << "reuse " << reuse;
    ASSERT_EQ(GlobalLock(first), nullptr) << "reuse " << reuse;
    // Were the stale handle to match the slot's new generation, this free would release the live
    // block and the next line would fail.
    ASSERT_EQ(GlobalFree(first), first) << "a late double free releases nothing: reuse " << reuse;
    ASSERT_EQ(GlobalFree(block), nullptr) << "reuse " << reuse;
  }
}

TEST(HandleTable, ASlotThatUsedEveryGenerationIsRetired) {
  // Three generation bits: generations 1 to 7, then the slot retires.
  vtrsys::HandleTable<int> table(5, 3);
  std::vector<uintptr_t> dead;
  for (int use = 0; use < 40; ++use) {
    uintptr_t handle = table.add(std::make_unique<int>(use));
    ASSERT_NE(handle, 0u);
    for (uintptr_t old : dead) ASSERT_EQ(table.find(old), nullptr) << "use " << use;
    EXPECT_EQ(*table.find(handle), use);
    ASSERT_TRUE(table.remove(handle));
    ASSERT_FALSE(table.remove(handle));
    dead.push_back(handle);
  }
  // Each slot served seven handles, every one of them different.
  std::sort(dead.begin(), dead.end());
  EXPECT_EQ(std::unique(dead.begin(), dead.end()), dead.end());
  uintptr_t lastSlot = 0;
  // The low 20 bits are taken as the slot. 40 uses at 7 per slot fill five slots and use a sixth
  // five times, so with slots numbered from 1 the highest is 6.
  for (uintptr_t handle : dead) lastSlot = std::max<uintptr_t>(lastSlot, handle & 0xFFFFF);
  EXPECT_EQ(lastSlot, 6u) << "40 uses take six slots";
}

TEST(GlobalMemory, CountsLiveBlocks) {
  const SIZE_T before = vtrGlobalCount();
  HGLOBAL one = GlobalAlloc(GMEM_MOVEABLE, 4);
  // A zero-size block is still a live block and counts.
  HGLOBAL two = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_EQ(vtrGlobalCount(), before + 2);
  GlobalFree(one);
  EXPECT_EQ(GlobalFree(one), one);  // a failed free changes nothing
  EXPECT_EQ(vtrGlobalCount(), before + 1);
  GlobalFree(two);
  EXPECT_EQ(vtrGlobalCount(), before);
}

TEST(GlobalMemory, ImpossibleSizesFail) {
  // A size of all ones cannot be allocated and answers null.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~SIZE_T(0)), nullptr);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  GlobalFree(empty);
}

TEST(Text, CharLowerLowersAsciiInPlace) {
  char text[] = "DEGREE=45 Ab";
  EXPECT_EQ(CharLowerA(text), text);
  EXPECT_STREQ(text, "degree=45 ab");
  EXPECT_EQ(CharLowerA(nullptr), nullptr);
}

class Resources : public ::testing::Test {
 protected:
  static constexpr VtrStringResource kStrings[] = {{1, "Push+"}, {9, "Direct cross fade"}};
  HMODULE module = reinterpret_cast<HMODULE>(uintptr_t(0x1234));
  void SetUp() override {
    // Two strings; the table's other lists are empty.
    static const VtrResourceTable table{kStrings, 2, nullptr, 0, nullptr, 0, nullptr, nullptr, 0};
    vtrRegisterModule(module, &table);
  }
  void TearDown() override { vtrUnregisterModule(module); }
};

TEST_F(Resources, LoadStringCopiesAtMostMaxMinusOneCharacters) {
  char buffer[32];
  // The answer is the number of characters copied, without the terminator.
  EXPECT_EQ(LoadStringA(module, 9, buffer, sizeof buffer), 17);
  EXPECT_STREQ(buffer, "Direct cross fade");
  // A buffer of 7 takes 6 characters and the terminator.
  EXPECT_EQ(LoadStringA(module, 9, buffer, 7), 6);
  EXPECT_STREQ(buffer, "Direct");
  // An unknown id writes an empty string and answers 0.
  EXPECT_EQ(LoadStringA(module, 2, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // A module that was never registered finds nothing.
  EXPECT_EQ(LoadStringA(reinterpret_cast<HMODULE>(uintptr_t(7)), 1, buffer, sizeof buffer), 0);
}

TEST_F(Resources, IconsOfUnknownIdsAreNull) {
  EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(DestroyIcon(reinterpret_cast<HICON>(uintptr_t(42))), 0);
}

}  // namespace
