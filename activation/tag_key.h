#pragma once
// A toast's tag as the callback table keeps it: its bytes, inline up to 31
// of them (a tag is usually short: an id, a conversation, a message), on
// the heap beyond that. The size of a std::string, which keeps only 15
// inline, so that most tags cost no allocation of their own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bramlith {

class TagKey {
 public:
  explicit TagKey(std::string_view bytes) { Assign(bytes); }
  TagKey(const TagKey& other) { Assign(other); }
  TagKey(TagKey&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kLengthAt] = 0;  // the heap copy, if any, is this one's now
  }
  TagKey& operator=(TagKey other) noexcept {
    Free();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kLengthAt] = 0;
    return *this;
  }
  ~TagKey() { Free(); }

  // A key reads as its bytes: lookups and hashes take views.
  operator std::string_view() const {  // NOLINT(google-explicit-constructor)
    if (!OnHeap()) return {bytes_, static_cast<uint8_t>(bytes_[kLengthAt])};
    const char* data = nullptr;
    size_t size = 0;
    std::memcpy(&data, bytes_, sizeof data);
    std::memcpy(&size, bytes_ + sizeof data, sizeof size);
    return {data, size};
  }

  friend bool operator==(const TagKey& a, const TagKey& b) {
    return std::string_view(a) == std::string_view(b);
  }
  friend bool operator==(const TagKey& a, std::string_view b) { return std::string_view(a) == b; }

 private:
  // The last byte holds the inline length, or kOnHeap; on the heap, the
  // first bytes hold the copy's address and length.
  static constexpr size_t kLengthAt = 31;
  static constexpr char kOnHeap = static_cast<char>(0xFF);

  bool OnHeap() const { return bytes_[kLengthAt] == kOnHeap; }
  void Assign(std::string_view bytes) {
    if (bytes.size() <= kLengthAt) {
      std::memcpy(bytes_, bytes.data(), bytes.size());
      bytes_[kLengthAt] = static_cast<char>(bytes.size());
      return;
    }
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    const size_t size = bytes.size();
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + sizeof data, &size, sizeof size);
    bytes_[kLengthAt] = kOnHeap;
  }
  void Free() {
    if (OnHeap()) delete[] static_cast<std::string_view>(*this).data();
    bytes_[kLengthAt] = 0;
  }

  alignas(8) char bytes_[32];
};

static_assert(sizeof(TagKey) == 32);

}  // namespace bramlith
