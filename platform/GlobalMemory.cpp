/*
 * Windows-style global memory calls kept in a process-wide handle table. GlobalAlloc allocates the
 * bytes, stores the block in the table and returns the encoded handle, and every other call looks
 * that handle up first, so freed or foreign handles get null, 0 or an error flag. Locking only
 * counts: the bytes never move, so each GlobalLock of a live block returns the same address.
 */
#include <cstdlib>
#include <cstring>

#include "HandleTable.h"
#include "vtrsys.h"

namespace vtrsys {
namespace {

// Owned by the handle table, so removing the handle frees the bytes.
struct Block {
  UINT flags = 0;
  size_t size = 0;
  uint32_t lockCount = 0;
  unsigned char* bytes = nullptr;
  ~Block() { std::free(bytes); }
};

// Larger requests fail as an exhausted heap would, instead of overflowing
// size arithmetic further on.
constexpr size_t kMaxBlock = size_t(1) << 31;

HandleTable<Block>& blocks() {
  // Kind tag 1 makes handles from tables with other tags fail lookup here.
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
  block->bytes = static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(allocated, 1)
                                                                     : std::malloc(allocated));
  // Returning here drops the unique_ptr, freeing the half-built Block.
  if (!block->bytes) return nullptr;
  block->flags = flags & (GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE);
  // The requested size is kept, so a zero-byte block reports 0 although one byte backs it.
  block->size = bytes;
  // A full table gives 0 from add, which becomes a null handle.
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
  // Nonzero while locks remain: two locks then one unlock answers 1.
  return block->lockCount != 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle) {
  // Null on success, the unchanged handle when it was not live.
  return vtrsys::blocks().remove(reinterpret_cast<uintptr_t>(handle)) ? nullptr : handle;
}

SIZE_T WINAPI GlobalSize(HGLOBAL handle) {
  Block* block = findBlock(handle);
  return block ? block->size : 0;
}

UINT WINAPI GlobalFlags(HGLOBAL handle) {
  Block* block = findBlock(handle);
  if (!block) return GMEM_INVALID_HANDLE;
  // The lock count wraps into the low byte, so 257 locks read as 1.
  return (block->flags & ~0xFFu) | (block->lockCount & 0xFFu);
}

SIZE_T WINAPI vtrGlobalCount(void) { return vtrsys::blocks().count(); }

}  // extern "C"
