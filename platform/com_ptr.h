#pragma once
// Owns one COM reference and releases it on every path.
#include <utility>

#include "platform/com_interfaces.h"

namespace bramlith {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    Reset();
    pointer_ = std::exchange(other.pointer_, nullptr);
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For an output parameter: whatever is written there is owned afterwards.
  T** Put() {
    Reset();
    return &pointer_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // QueryInterface for another interface, named by its type (as WIL's
  // query_to): `other` owns what it gives.
  template <typename Other>
  HRESULT QueryTo(ComPtr<Other>* other) const {
    return pointer_->QueryInterface(IidOf<Other>, other->PutVoid());
  }

  // Hands the reference over to the caller.
  T* Detach() { return std::exchange(pointer_, nullptr); }

  void Reset() {
    if (T* pointer = std::exchange(pointer_, nullptr)) pointer->Release();
  }

 private:
  T* pointer_ = nullptr;
};

}  // namespace bramlith
