#pragma once
// One piece of work on its way to a JavaScript thread: a click for a tag's
// callback or for a launch callback, a toast's event for its callbacks, or a
// callback to let go there. A click's launch arguments and user input are
// converted to UTF-8 into the item's own allocation, so that a click costs
// one allocation.
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "activation/activation_item_ptr.h"
#include "activation/stored_callback.h"
#include "platform/com_interfaces.h"

namespace bramlith {

// The environment's callback for clicks that no tag takes. Shared: the
// environment holds the one it stored last, and each click queued for it
// holds the one it was routed to, so that a click reaches the callback
// stored when it arrived even when another is stored before it runs. The
// last holder lets it go.
struct LaunchCallback {
  StoredCallback callback;  // empty when appLaunchedViaToast was given none
  uint64_t order = 0;       // when it was stored, among every environment's
  // appLaunchedViaToast's (launchArguments, userInput), or onActivated's
  // ({ arguments, userInput }).
  StoredCallback::Shape shape = StoredCallback::Shape::kLaunch;
};

// A watched toast's event callbacks. Shared by the watch and by each event
// queued for them, so that an event Windows raised reaches its callback even
// when the watch ends before it runs.
struct WatchCallbacks {
  StoredCallback onDismissed;
  StoredCallback onFailed;
  // A Toast's one callback, for its clicks and its events (the two above
  // are then empty): shared by its watch and each click queued for it.
  StoredCallback toast;
};

// The Windows events of a shown toast that the add-on listens to.
enum class ToastEvent { kDismissed, kFailed, kActivated };

class ActivationItem {
 public:
  ActivationItem(const ActivationItem&) = delete;
  ActivationItem& operator=(const ActivationItem&) = delete;

  // What the item does on its thread.
  struct HeldClick {};  // a click no callback has taken yet
  struct TagClick {     // calls the callback taken from the tag the click matched
    StoredCallback callback;
  };
  struct ToastClick {  // calls the callback of the Toast whose element was clicked
    std::shared_ptr<WatchCallbacks> callbacks;
    int32_t place;  // the element's, as its mark names it
  };
  struct LaunchClick {  // calls the launch callback the click was routed to
    std::shared_ptr<LaunchCallback> launch;
  };
  struct EventCall {  // calls the callback of a toast's event with its value
    std::shared_ptr<WatchCallbacks> callbacks;
    ToastEvent event;
    int32_t value;  // a DismissalReason, or the failure's HRESULT
  };
  struct Release {  // lets the callback go on its own thread
    StoredCallback callback;
  };
  using Work = std::variant<HeldClick, TagClick, ToastClick, LaunchClick, EventCall, Release>;

  struct Input {
    std::string_view id;
    std::string_view value;
  };

  // Null when memory runs out. A null id or value reads as empty.
  static ActivationItemPtr ForClick(std::u16string_view arguments, const NOTIFICATION_USER_INPUT_DATA* input,
                                    uint32_t count);
  // Null when memory runs out: the callback is then abandoned.
  static ActivationItemPtr ForRelease(StoredCallback callback);
  // Null when memory runs out.
  static ActivationItemPtr ForEvent(ToastEvent event, int32_t value);

  // A click carries no callback until routed; events and releases are not clicks.
  bool IsClick() const {
    return !std::holds_alternative<EventCall>(work) && !std::holds_alternative<Release>(work);
  }
  std::string_view Arguments() const { return Text(0); }
  // Whether the launch arguments are ASCII, which JavaScript takes as Latin-1
  // without decoding them.
  bool ArgumentsAreAscii() const { return asciiArguments_; }
  uint32_t InputCount() const { return inputCount_; }
  Input InputAt(uint32_t i) const { return {Text(1 + 2 * i), Text(2 + 2 * i)}; }

  // Empties the item's callbacks without releasing them: their environment
  // is ending, and Node frees what they held.
  void Abandon();

  Work work;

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

}  // namespace bramlith
