#pragma once
// A user's click on a toast, as the tests give it: its launch arguments and
// the user input, each text possibly a null pointer.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com_interfaces.h"

namespace bramlith::simulated {

class Click {
 public:
  using Text = std::optional<std::u16string>;  // nothing: a null pointer

  Click(Text arguments, std::vector<std::pair<Text, Text>> input)
      : arguments_(std::move(arguments)), input_(std::move(input)) {}

  const char16_t* Arguments() const { return Pointer(arguments_); }

  // The user input as Activate takes it, pointing into this click.
  std::vector<NOTIFICATION_USER_INPUT_DATA> Input() const {
    std::vector<NOTIFICATION_USER_INPUT_DATA> input;
    for (const auto& [id, value] : input_) input.push_back({Pointer(id), Pointer(value)});
    return input;
  }

 private:
  static const char16_t* Pointer(const Text& text) { return text ? text->c_str() : nullptr; }

  Text arguments_;
  std::vector<std::pair<Text, Text>> input_;
};

}  // namespace bramlith::simulated
