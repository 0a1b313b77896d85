#pragma once
// One click on its way to a JavaScript thread, or one callback to let go
// there. A click's launch arguments and user input are converted to UTF-8
// into the item's own allocation, so that a click costs one allocation.
#include <cstdint>
#include <memory>
#include <string_view>

#include "activation/stored_callback.h"
#include "platform/com_interfaces.h"

namespace bramlith {

struct LaunchCallback;

class ActivationItem {
 public:
  ActivationItem(const ActivationItem&) = delete;
  ActivationItem& operator=(const ActivationItem&) = delete;

  enum class Purpose {
    kCallTag,     // call `callback`, taken from the tag it was stored under, then let it go
    kCallLaunch,  // call `launch`, the launch callback stored when the click arrived
    kRelease,     // only let `callback` go
    kDismissed,   // call the Dismissed callback of toast `watch` with `eventValue`, a reason
    kFailed,      // call the Failed callback of toast `watch` with `eventValue`, an HRESULT
  };

  struct Input {
    std::string_view id;
    std::string_view value;
  };

  // Frees an item, whose callback has been let go or abandoned.
  struct Deleter {
    void operator()(ActivationItem* item) const;
  };
  using Owned = std::unique_ptr<ActivationItem, Deleter>;

  // Null when memory runs out. A null id or value reads as empty.
  static Owned ForClick(std::u16string_view arguments, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count);
  // `held`: whether the callback held its environment's event loop, which
  // its release then lets go.
  static Owned ForRelease(StoredCallback callback, bool held = true);
  // Null when memory runs out.
  static Owned ForToastEvent(Purpose purpose, uint32_t watch, int32_t value);

  std::string_view Arguments() const { return Text(0); }
  // Whether the launch arguments are ASCII, which JavaScript takes as Latin-1
  // without decoding them.
  bool ArgumentsAreAscii() const { return asciiArguments_; }
  uint32_t InputCount() const { return inputCount_; }
  Input InputAt(uint32_t i) const { return {Text(1 + 2 * i), Text(2 + 2 * i)}; }

  Purpose purpose = Purpose::kRelease;
  StoredCallback callback;
  LaunchCallback* launch = nullptr;
  bool held = true;         // a release's callback held the event loop
  uint32_t watch = 0;       // a toast event's toast, by the store of its tag
  int32_t eventValue = 0;   // a toast event's reason or error

 private:
  explicit ActivationItem(uint32_t inputCount) : inputCount_(inputCount) {}

  // The item is followed by the end offsets of its texts (arguments, then
  // each input's id and value) and then by the texts themselves.
  const uint32_t* Ends() const { return reinterpret_cast<const uint32_t*>(this + 1); }
  const char* Bytes() const { return reinterpret_cast<const char*>(Ends() + 1 + 2 * inputCount_); }
  std::string_view Text(uint32_t index) const {
    uint32_t begin = index == 0 ? 0 : Ends()[index - 1];
    return {Bytes() + begin, Ends()[index] - begin};
  }

  uint32_t inputCount_;
  bool asciiArguments_ = false;
};

using ActivationItemPtr = ActivationItem::Owned;

}  // namespace bramlith
