#pragma once
// The reference count of the add-on's COM objects. A count that has reached
// 0x7FFFFFFF is pinned there: the object is then never destroyed, which beats
// destroying it while references that overflowed the count are still held.
#include <atomic>
#include <cstdint>

namespace bramlith {

class PinnedReferenceCount {
 public:
  static constexpr uint32_t kPinned = 0x7FFFFFFF;

  explicit PinnedReferenceCount(uint32_t initial) : count_(initial) {}

  uint32_t Increment() { return Change(+1, kPinned); }
  // Returns 0 when the object is to be destroyed.
  uint32_t Decrement() { return Change(-1, kPinned - 1); }

 private:
  uint32_t Change(int delta, uint32_t whenPinned) {
    uint32_t current = count_.load();
    do {
      if (current == kPinned) return whenPinned;
    } while (!count_.compare_exchange_weak(current, current + delta));
    return current + delta;
  }

  std::atomic<uint32_t> count_;
};

}  // namespace bramlith
