#pragma once
// Brings a toast activation, which arrives on a COM thread, to the
// application's JavaScript callbacks, which run only on the JavaScript thread
// of the environment (the main thread or a Worker) that stored them.
#include <node_api.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "toast/show_toast.h"

namespace bramlith {

// A click: its launch arguments (UTF-8) select the callback of the toast
// whose tag they equal, which is called once with the user input and then
// forgotten; otherwise they go with the user input to the launch callback
// stored when the click arrived, or are held (up to 64) until one is stored.
// A click that an ending environment does not run goes on to the launch
// callback of one that is still alive. Any thread; never waits for
// JavaScript. The native tests link a recording stand-in instead
// (test/native/recorded_dispatch.cc).
void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count);

// The JavaScript thread's side. `callback` is a JavaScript function, or null
// to store none. Each returns what it stored (empty when Node-API refused, the
// failure then pending as an exception).
//
// Which store of a tag's callback this was, for the case that its toast is
// then not shown.
struct TagTicket {
  uint32_t serial = 0;  // 0: nothing was stored
  // The id of the earlier toast whose callback this one replaced, as the
  // table names ids; none when the tag held no callback before.
  std::optional<uint32_t> earlierShownUnder;
};
// Stores the callback of a toast about to be shown under the id
// `shownUnder` (never null), replacing (and releasing) the one stored under
// the same tag before.
TagTicket StoreActivationCallback(napi_env env, std::string_view tag, napi_value callback,
                                  std::shared_ptr<const std::u16string> shownUnder);
// Stores the environment's callback for clicks that no tag takes, releasing
// the one it stored before once the clicks queued for that one have run. The
// environment that stored one last is served; when it ends, the one that
// stored one before it. Clicks held for want of one are queued to it.
void StoreLaunchActivationCallback(napi_env env, napi_value callback);

// The toast of `ticket`'s store was not shown. A tag that held no callback
// before forgets it; one whose earlier toast may still be clicked keeps it
// for that toast, under that toast's id.
void ToastNotShown(napi_env env, std::string_view tag, const TagTicket& ticket);
// The toast of `ticket`'s store was shown under `shownUnder` with a Windows
// tag (and its group) or a group alone. The toast of the same tag and group
// shown before under that id has left the centre, replaced: its callback is
// released.
void NameShownToast(napi_env env, std::string_view tag, const TagTicket& ticket,
                    const std::shared_ptr<const std::u16string>& shownUnder,
                    const std::optional<std::u16string>& windowsTag, const std::u16string& group);
// Releases the callbacks of the toasts shown under `removedId` in `group`
// (with that tag, when one is given), of every environment: they have been
// removed.
void ReleaseNamedCallbacks(napi_env env, const std::u16string& removedId,
                           const std::optional<std::u16string>& windowsTag, const std::u16string& group);
// Releases the callbacks of the toasts shown under `clearedId`, of every
// environment: those toasts are gone. Launch callbacks stay.
void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId);
// Releases every callback stored, launch callbacks too, of every environment.
void ReleaseAllCallbacks(napi_env env);

// A toast's event, from the handler of the toast of tag store `watch` on a
// thread of Windows: to the toast's callback on its environment's thread,
// in order with clicks. Dropped once the toast is no longer watched, or when
// its environment is ending. Any thread; never waits for JavaScript.
enum class ToastEvent { kDismissed, kFailed };
void DispatchToastEvent(uint32_t watch, ToastEvent event, int32_t value);

// The handlers a watched toast gets.
struct WatchHandlers {
  ComPtr<IToastDismissedHandler> dismissed;
  ComPtr<IToastFailedHandler> failed;
  ToastEventHandlers Get() const { return {dismissed.Get(), failed.Get()}; }
};
// Watches the toast of `ticket`'s store, about to be shown under
// `shownUnder`: keeps its event callbacks (null for none; they do not keep
// the process alive) and gives the handlers to attach, for both events
// (a dismissal for good ends the watch). False, with an exception pending,
// when Node-API or memory refused.
bool WatchToast(napi_env env, std::string_view tag, const TagTicket& ticket,
                const std::shared_ptr<const std::u16string>& shownUnder, napi_value onDismissed,
                napi_value onFailed, WatchHandlers* handlers);
// The watched toast was shown, with its handlers attached: kept until it is
// dismissed for good, fails, is removed or cleared, or its environment ends.
void ToastWatched(napi_env env, const TagTicket& ticket, AttachedHandlers attached);
// The watched toast was not shown: its watch ends.
void ToastNotWatched(napi_env env, const TagTicket& ticket);

// At unload: later clicks are dropped, and none is still being queued when
// this returns. Nothing is freed: COM threads may still arrive.
void StopDispatching();

}  // namespace bramlith
