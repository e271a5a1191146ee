#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "HandleTable.h"
#include "vtrsys.h"

// Under the address sanitizer a kept block is poisoned until it is handed
// out again, so that a use of a freed block is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VTR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VTR_ASAN 1
#endif
#endif
#ifdef VTR_ASAN
#include <sanitizer/asan_interface.h>
#define VTR_POISON(bytes, size) ASAN_POISON_MEMORY_REGION(bytes, size)
#define VTR_UNPOISON(bytes, size) ASAN_UNPOISON_MEMORY_REGION(bytes, size)
#else
#define VTR_POISON(bytes, size) ((void)(bytes), (void)(size))
#define VTR_UNPOISON(bytes, size) ((void)(bytes), (void)(size))
#endif

namespace vtrsys {
namespace {

// Larger requests fail as an exhausted heap would, instead of overflowing
// size arithmetic further on.
constexpr size_t kMaxBlock = size_t(1) << 31;

// Freed large blocks are kept for the next request of about their size: a
// host rendering frame after frame frees and asks again for the same few
// picture-sized blocks, and handing them back to the system each time costs
// a page fault for every page on the next request.  Only the memory is
// reused; the handle of a freed block is dead for good like any other.
class SpareBlocks {
 public:
  static constexpr size_t kSmallest = size_t(256) << 10;  // smaller ones go to malloc
  static constexpr size_t kMostBytes = size_t(96) << 20;  // kept at most, in all
  static constexpr size_t kMostBlocks = 16;

  // A spare block of at least `bytes` and not much more, or null.
  unsigned char* take(size_t bytes, size_t& capacity) {
    if (bytes < kSmallest) return nullptr;
    std::lock_guard<std::mutex> guard(mutex_);
    // The most recently freed fitting block: its pages are the likeliest
    // to be warm.
    for (size_t i = count_; i-- > 0;) {
      Spare s = spares_[i];
      if (s.capacity < bytes || s.capacity - bytes > bytes / 4) continue;
      for (size_t j = i; j + 1 < count_; ++j) spares_[j] = spares_[j + 1];
      --count_;
      held_ -= s.capacity;
      capacity = s.capacity;
      VTR_UNPOISON(s.bytes, s.capacity);
      return s.bytes;
    }
    return nullptr;
  }

  // Keeps the memory for reuse, or frees it; the oldest spares make room.
  void give(unsigned char* bytes, size_t capacity) {
    if (!bytes) return;
    if (capacity < kSmallest || capacity > kMostBytes || closed_.load()) {
      std::free(bytes);
      return;
    }
    unsigned char* evicted[kMostBlocks + 1];
    size_t evictedCount = 0;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (closed_.load()) {
        evicted[evictedCount++] = bytes;
      } else {
        while (count_ > 0 && (count_ == kMostBlocks || held_ + capacity > kMostBytes)) {
          VTR_UNPOISON(spares_[0].bytes, spares_[0].capacity);
          evicted[evictedCount++] = spares_[0].bytes;
          held_ -= spares_[0].capacity;
          for (size_t j = 0; j + 1 < count_; ++j) spares_[j] = spares_[j + 1];
          --count_;
        }
        VTR_POISON(bytes, capacity);
        spares_[count_++] = Spare{bytes, capacity};
        held_ += capacity;
      }
    }
    for (size_t i = 0; i < evictedCount; ++i) std::free(evicted[i]);
  }

  // Frees every spare; blocks freed after this go straight back to the
  // system.
  void close() {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_.store(true);
    for (size_t i = 0; i < count_; ++i) {
      VTR_UNPOISON(spares_[i].bytes, spares_[i].capacity);
      std::free(spares_[i].bytes);
    }
    count_ = 0;
    held_ = 0;
  }

  size_t held() {
    std::lock_guard<std::mutex> guard(mutex_);
    return held_;
  }

 private:
  struct Spare {
    unsigned char* bytes;
    size_t capacity;
  };
  std::mutex mutex_;
  std::atomic<bool> closed_{false};
  Spare spares_[kMostBlocks] = {};
  size_t count_ = 0;  // oldest first
  size_t held_ = 0;
};

SpareBlocks& spareBlocks() {
  static Immortal<SpareBlocks> spares;
  return spares.get();
}

// The spares go back to the system when the process ends.  The table of
// spares itself stays, so that a block freed later is still handled.
struct ReleaseSparesAtExit {
  ~ReleaseSparesAtExit() { spareBlocks().close(); }
} releaseSparesAtExit;

struct Block {
  UINT flags = 0;
  size_t size = 0;
  size_t capacity = 0;
  uint32_t lockCount = 0;
  unsigned char* bytes = nullptr;
  ~Block() { spareBlocks().give(bytes, capacity); }
};

HandleTable<Block>& blocks() {
  static Immortal<HandleTable<Block>> table(1u);
  return table.get();
}

Block* findBlock(HGLOBAL handle) { return blocks().find(reinterpret_cast<uintptr_t>(handle)); }

}  // namespace
}  // namespace vtrsys

using vtrsys::Block;
using vtrsys::findBlock;

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > vtrsys::kMaxBlock) return nullptr;
  auto block = std::make_unique<Block>();
  // One byte at least, so that a zero-sized block still has an address.
  size_t allocated = bytes ? bytes : 1;
  size_t capacity = 0;
  if (unsigned char* spare = vtrsys::spareBlocks().take(allocated, capacity)) {
    block->bytes = spare;
    block->capacity = capacity;
    if (flags & GMEM_ZEROINIT) std::memset(spare, 0, allocated);
  } else {
    block->bytes = static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(allocated, 1)
                                                                       : std::malloc(allocated));
    if (!block->bytes) return nullptr;
    block->capacity = allocated;
  }
  block->flags = flags & (GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE);
  block->size = bytes;
  return reinterpret_cast<HGLOBAL>(vtrsys::blocks().add(std::move(block)));
}

void* WINAPI GlobalLock(HGLOBAL handle) {
  Block* block = findBlock(handle);
  if (!block) return nullptr;
  ++block->lockCount;
  return block->bytes;
}

BOOL WINAPI GlobalUnlock(HGLOBAL handle) {
  Block* block = findBlock(handle);
  if (!block || block->lockCount == 0) return 0;
  --block->lockCount;
  return block->lockCount != 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle) {
  return vtrsys::blocks().remove(reinterpret_cast<uintptr_t>(handle)) ? nullptr : handle;
}

SIZE_T WINAPI GlobalSize(HGLOBAL handle) {
  Block* block = findBlock(handle);
  return block ? block->size : 0;
}

UINT WINAPI GlobalFlags(HGLOBAL handle) {
  Block* block = findBlock(handle);
  if (!block) return GMEM_INVALID_HANDLE;
  return (block->flags & ~0xFFu) | (block->lockCount & 0xFFu);
}

SIZE_T WINAPI vtrGlobalCount(void) { return vtrsys::blocks().count(); }

SIZE_T WINAPI vtrGlobalSpareBytes(void) { return vtrsys::spareBlocks().held(); }

}  // extern "C"
