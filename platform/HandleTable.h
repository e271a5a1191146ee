// A table of live objects addressed by opaque handles.  A handle carries the
// slot index and the slot's generation, so a handle to a freed slot (even one
// that has been reused since) or a made-up value is recognised and refused.
//
// A slot whose generation has run through every value it can hold is
// retired instead of reused, so that no handle is ever accepted again once
// it has been removed, however long the process runs.  With pointer-sized
// handles of 64 bits the generation has 39 bits: a slot retires after half
// a trillion reuses.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace vtrsys {

template <class T>
class HandleTable {
 public:
  // Handles are never 0; the kind tag (1 to 15) keeps a handle of one table
  // from being accepted by another.  `generationBits` narrows the
  // generation (tests use it to reach the retirement of a slot).
  explicit HandleTable(uint32_t kindTag, unsigned generationBits = kMostGenerationBits)
      : kindTag_(kindTag),
        generationLimit_((uint64_t(1) << (generationBits < kMostGenerationBits
                                              ? generationBits
                                              : kMostGenerationBits)) -
                         1) {}

  // Answers 0 when every slot is taken or retired.
  uintptr_t add(std::unique_ptr<T> object) {
    std::lock_guard<std::mutex> guard(mutex_);
    uint32_t slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else if (slots_.size() < kSlotMask) {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    } else {
      return 0;
    }
    slots_[slot].object = std::move(object);
    return encode(slot, slots_[slot].generation);
  }

  // The live object a handle names, or null.  The pointer stays valid until
  // the handle is removed.
  T* find(uintptr_t handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    Slot* s = lookup(handle);
    return s ? s->object.get() : nullptr;
  }

  // The number of live objects.
  size_t count() {
    std::lock_guard<std::mutex> guard(mutex_);
    return slots_.size() - freeSlots_.size();
  }

  // Destroys the object; answers false for a handle that is not live.
  bool remove(uintptr_t handle) {
    std::unique_ptr<T> doomed;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      Slot* s = lookup(handle);
      if (!s) return false;
      doomed = std::move(s->object);
      // The last generation retires the slot: its handles stay dead for good.
      if (s->generation < generationLimit_) {
        ++s->generation;
        freeSlots_.push_back(static_cast<uint32_t>(s - slots_.data()));
      }
    }
    return true;
  }

 private:
  // Bits 0-19 slot + 1, 20-23 kind tag, 24 up the generation; the top bit
  // stays clear so that a handle read as a signed number is positive.
  static constexpr unsigned kSlotBits = 20;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr unsigned kKindShift = kSlotBits;
  static constexpr unsigned kGenerationShift = kSlotBits + 4;
  static constexpr unsigned kMostGenerationBits = sizeof(uintptr_t) * 8 - kGenerationShift - 1;

  struct Slot {
    std::unique_ptr<T> object;
    uint64_t generation = 1;
  };

  uintptr_t encode(uint32_t slot, uint64_t generation) const {
    return static_cast<uintptr_t>((slot + 1) | (uint64_t(kindTag_) << kKindShift) |
                                  (generation << kGenerationShift));
  }

  Slot* lookup(uintptr_t handle) {
    uint64_t value = handle;
    if (value == 0 || (value >> (sizeof(uintptr_t) * 8 - 1)) != 0) return nullptr;
    if (((value >> kKindShift) & 15) != kindTag_) return nullptr;
    uint32_t slotPlusOne = static_cast<uint32_t>(value & kSlotMask);
    uint64_t generation = value >> kGenerationShift;
    if (slotPlusOne == 0 || slotPlusOne > slots_.size()) return nullptr;
    Slot& s = slots_[slotPlusOne - 1];
    if (!s.object || s.generation != generation) return nullptr;
    return &s;
  }

  const uint32_t kindTag_;
  const uint64_t generationLimit_;
  std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
};

}  // namespace vtrsys

namespace vtrsys {

// A process-wide object that is built on first use and never destroyed:
// modules unregister, and hosts free handles, from their own destructors,
// which may run after this library's statics would otherwise be gone.
template <class T>
class Immortal {
 public:
  template <class... Args>
  explicit Immortal(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace vtrsys
