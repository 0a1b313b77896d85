#pragma once
// Clicks given from JavaScript, for the tests' controls on both builds. A
// click is its launch arguments (a string, or null for a null pointer) or
// an array [launchArguments, userInput], where userInput is an array of
// [id, value] pairs (either may be null, for a null pointer).
#include <napi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/com_interfaces.h"

namespace bramlith::simulated {

class Click {
 public:
  explicit Click(Napi::Value value) {
    Napi::Value arguments = value;
    if (value.IsArray()) {
      Napi::Array pair = value.As<Napi::Array>();
      arguments = pair.Get(0u);
      if (pair.Length() > 1 && pair.Get(1u).IsArray()) ReadInput(pair.Get(1u).As<Napi::Array>());
    }
    if (!arguments.IsNull()) arguments_ = arguments.As<Napi::String>().Utf16Value();
  }

  const char16_t* Arguments() const { return arguments_ ? arguments_->c_str() : nullptr; }
  const NOTIFICATION_USER_INPUT_DATA* Input() const { return input_.empty() ? nullptr : input_.data(); }
  ULONG InputCount() const { return static_cast<ULONG>(input_.size()); }

  Click(const Click&) = delete;
  Click& operator=(const Click&) = delete;
  Click(Click&&) = default;

 private:
  void ReadInput(Napi::Array entries) {
    texts_.reserve(2 * entries.Length());  // the input points into them
    for (uint32_t i = 0; i < entries.Length(); ++i) {
      Napi::Array entry = entries.Get(i).As<Napi::Array>();
      input_.push_back({Text(entry.Get(0u)), Text(entry.Get(1u))});
    }
  }

  const char16_t* Text(Napi::Value value) {
    if (value.IsNull()) return nullptr;
    return texts_.emplace_back(value.As<Napi::String>().Utf16Value()).c_str();
  }

  std::optional<std::u16string> arguments_;
  std::vector<std::u16string> texts_;
  std::vector<NOTIFICATION_USER_INPUT_DATA> input_;
};

inline std::vector<Click> ReadClickList(Napi::Array list) {
  std::vector<Click> clicks;
  for (uint32_t i = 0; i < list.Length(); ++i) clicks.emplace_back(list.Get(i));
  return clicks;
}

}  // namespace bramlith::simulated
