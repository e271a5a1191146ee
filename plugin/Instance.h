// The instance record all effects share: flags and length first, the run
// block last, the effect's settings between.  Every operation that takes an
// instance handle locks the record for the call.
#pragma once

#include <cstdint>
#include <optional>

#include "DibLib.h"
#include "Numeric.h"
#include "PlugHdr.h"

namespace plugin {

struct RunBlock {
  const void* inputA;
  const void* inputB;
  int32_t countA;
  int32_t countB;
  int32_t counter;
  HGLOBAL output;
};

// Locks an instance block as a record of type Record; empty when the handle
// is not live or the block is too small to be such a record.
template <class Record>
class InstanceLock {
 public:
  explicit InstanceLock(HGLOBAL instance)
      : lock_(GlobalSize(instance) >= sizeof(Record) ? instance : nullptr) {}
  explicit operator bool() const { return static_cast<bool>(lock_); }
  Record* operator->() const { return lock_.as<Record>(); }
  Record& operator*() const { return *lock_.as<Record>(); }

 private:
  DibLib::GlobalLockGuard lock_;
};

// Allocates a shareable record, zero-filled, with the instance flags set.
template <class Record>
HGLOBAL allocInstance(uint32_t instanceFlags) {
  HGLOBAL handle = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(Record));
  if (!handle) return nullptr;
  DibLib::GlobalLockGuard lock(handle);
  lock.as<Record>()->flags = instanceFlags;
  return handle;
}

// The progress rules live with the numeric rules.
using numeric::fadeProgress;
using numeric::logFadeProgress;
using numeric::sweepProgress;

}  // namespace plugin
