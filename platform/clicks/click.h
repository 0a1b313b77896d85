#pragma once
// A user's click on a toast, as the tests give it: its launch arguments and
// the user input, each text possibly a null pointer; and its delivery as
// Windows makes it. Test-only: the simulated Windows, the Wine host fixture
// and the benchmark click this way.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace bramlith::clicks {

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

// Delivers the click as Windows does, through the activator's class object:
// an activator made for the click, then its Activate. `sender` stands for
// the toast's application id, which the add-on does not read.
inline HRESULT ClickThrough(IClassFactory* factory, const Click& click, const char16_t* sender) {
  ComPtr<INotificationActivationCallback> activator;
  HRESULT hr =
      factory->CreateInstance(nullptr, IidOf<INotificationActivationCallback>, activator.PutVoid());
  if (FAILED(hr)) return hr;
  const std::vector<NOTIFICATION_USER_INPUT_DATA> input = click.Input();
  return activator->Activate(sender, click.Arguments(), input.empty() ? nullptr : input.data(),
                             static_cast<ULONG>(input.size()));
}

}  // namespace bramlith::clicks
