#pragma once
// The launch arguments of a list of clicks given from JavaScript, for the
// tests' controls on both builds. A null entry stands for a null pointer.
#include <napi.h>

#include <optional>
#include <string>
#include <vector>

namespace bramlith::simulated {

using ClickList = std::vector<std::optional<std::u16string>>;

inline ClickList ReadClickList(Napi::Array list) {
  ClickList clicks(list.Length());
  for (uint32_t i = 0; i < clicks.size(); ++i) {
    Napi::Value value = list.Get(i);
    if (!value.IsNull()) clicks[i] = value.As<Napi::String>().Utf16Value();
  }
  return clicks;
}

inline const char16_t* LaunchArguments(const std::optional<std::u16string>& click) {
  return click ? click->c_str() : nullptr;
}

}  // namespace bramlith::simulated
