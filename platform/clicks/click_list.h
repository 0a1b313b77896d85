#pragma once
// Clicks given from JavaScript, for the tests' controls on both builds. A
// click is its launch arguments (a string, or null for a null pointer) or
// an array [launchArguments, userInput], where userInput is an array of
// [id, value] pairs (either may be null, for a null pointer).
#include <napi.h>

#include <vector>

#include "platform/clicks/click.h"

namespace bramlith::clicks {

inline Click::Text ReadText(Napi::Value value) {
  if (value.IsNull()) return std::nullopt;
  return value.As<Napi::String>().Utf16Value();
}

inline Click ReadClick(Napi::Value value) {
  Napi::Value arguments = value;
  std::vector<std::pair<Click::Text, Click::Text>> input;
  if (value.IsArray()) {
    Napi::Array pair = value.As<Napi::Array>();
    arguments = pair.Get(0u);
    if (pair.Length() > 1 && pair.Get(1u).IsArray()) {
      Napi::Array entries = pair.Get(1u).As<Napi::Array>();
      for (uint32_t i = 0; i < entries.Length(); ++i) {
        Napi::Array entry = entries.Get(i).As<Napi::Array>();
        input.emplace_back(ReadText(entry.Get(0u)), ReadText(entry.Get(1u)));
      }
    }
  }
  return Click(ReadText(arguments), std::move(input));
}

inline std::vector<Click> ReadClickList(Napi::Array list) {
  std::vector<Click> clicks;
  for (uint32_t i = 0; i < list.Length(); ++i) clicks.push_back(ReadClick(list.Get(i)));
  return clicks;
}

}  // namespace bramlith::clicks
