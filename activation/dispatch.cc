#include "activation/dispatch.h"

#include <utility>

#include "activation/callback_table.h"
#include "activation/delivery.h"
#include "activation/stored_callback.h"
#include "activation/toast_mark.h"
#include "toast/toast_sound.h"

namespace bramlith {

void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) noexcept {
  std::u16string_view arguments = invokedArgs != nullptr ? std::u16string_view(invokedArgs) : std::u16string_view();
  // A Toast's mark is nobody's to see: it goes before the click is made.
  const std::optional<ToastMark> mark = ReadToastMark(arguments);
  if (mark) arguments.remove_prefix(mark->length);
  ActivationItemPtr item = ActivationItem::ForClick(arguments, input, count);
  if (item == nullptr) return;
  ClickRoute route = CallbackTable::Get().RouteClick(item, mark);
  if (!route.tag.empty()) EndToastSound(route.tag.mapped().serial);  // the click took the toast away
  // An environment that Node is ending refuses: the click goes on.
  if (route.target && !route.target.Queue(item)) {
    Redeliver(std::move(item), EnvironmentRef(route.target.To()));
  }
}  // what the click took from the table goes here, after the lock

void DispatchToastEvent(uint32_t serial, ToastEvent event, int32_t value) noexcept {
  // Activated only ends the watch: the click arrives through the activator.
  ActivationItemPtr item;
  if (event != ToastEvent::kActivated) {
    item = ActivationItem::ForEvent(event, value);
    if (item == nullptr) return;
  }
  EventRoute route = CallbackTable::Get().RouteToastEvent(serial, event, value, item.get());
  // Off the screen, even when it timed out into the centre: a loop ends
  // with its banner, before the application hears of it.
  if (event != ToastEvent::kActivated) EndToastSound(serial);
  if (route.target) route.target.Queue(item);  // refused: the environment is ending, and drops it
}

Environment* EnsureEnvironment(napi_env env) {
  Environment* environment = Environment::Of(env);
  if (environment != nullptr) CallbackTable::Get().Join(*environment);
  return environment;
}

void StoreLaunchActivationCallback(napi_env env, napi_value callback) {
  Environment* environment = EnsureEnvironment(env);
  if (environment == nullptr) return;
  StoredCallback stored =
      StoredCallback::Keep(*environment, callback, "OnActivatedAfterAppLaunch", StoredCallback::Loop::kHeld);
  const Departures replaced = CallbackTable::Get().StoreLaunch(*environment, std::move(stored));
}  // the one stored before goes here, after the table's lock

void StoreActivationHandler(napi_env env, napi_value handler) {
  Environment* environment = EnsureEnvironment(env);
  if (environment == nullptr) return;
  StoredCallback stored =
      StoredCallback::Keep(*environment, handler, "OnActivatedHandler", StoredCallback::Loop::kHeld);
  if (!stored) return;  // refused, with the exception pending
  const Departures replaced =
      CallbackTable::Get().StoreLaunch(*environment, std::move(stored), StoredCallback::Shape::kHandler);
}  // the handler stored before goes here, after the table's lock

void ReleaseNamedCallbacks(napi_env env, const std::u16string& removedId,
                           const std::optional<std::u16string>& windowsTag, const std::u16string& group) {
  if (Environment* environment = EnsureEnvironment(env)) {
    const Departures released = CallbackTable::Get().ReleaseNamed(*environment, removedId, windowsTag, group);
  }
}

void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId) {
  if (Environment* environment = EnsureEnvironment(env)) {
    const Departures released = CallbackTable::Get().ReleaseShownUnder(*environment, clearedId);
  }
}

}  // namespace bramlith
