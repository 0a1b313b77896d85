#include "activation/delivery.h"

#include <string_view>
#include <utility>
#include <variant>

#include "activation/callback_table.h"
#include "activation/toast_mark.h"
#include "platform/windows_operations.h"

namespace bramlith {
namespace {

// The user input as a plain object: each id an own data property, even
// "__proto__"; a later entry with the same id wins.
napi_value UserInput(napi_env env, const ActivationItem& item) {
  napi_value object = nullptr;
  if (napi_create_object(env, &object) != napi_ok) return nullptr;
  for (uint32_t i = 0; i < item.InputCount(); ++i) {
    ActivationItem::Input input = item.InputAt(i);
    napi_property_descriptor property{};
    property.attributes = napi_default_jsproperty;
    if (napi_create_string_utf8(env, input.id.data(), input.id.size(), &property.name) != napi_ok ||
        napi_create_string_utf8(env, input.value.data(), input.value.size(), &property.value) != napi_ok ||
        napi_define_properties(env, object, 1, &property) != napi_ok) {
      return nullptr;
    }
  }
  return object;
}

napi_value LaunchArguments(napi_env env, const ActivationItem& item) {
  napi_value text = nullptr;
  const std::string_view arguments = item.Arguments();
  const auto create = item.ArgumentsAreAscii() ? napi_create_string_latin1 : napi_create_string_utf8;
  return create(env, arguments.data(), arguments.size(), &text) == napi_ok ? text : nullptr;
}

// Each returns whether the callback ran. A tag's callback gets
// (userInput, launchArguments), the launch callback the other way round; a
// click without user input leaves the dispatcher to make its empty object.
bool CallClick(Environment& environment, napi_value dispatcher, StoredCallback& callback,
               StoredCallback::Shape shape, const ActivationItem& item) {
  napi_env env = environment.Env();
  napi_value arguments = LaunchArguments(env, item);
  napi_value input = item.InputCount() != 0 ? UserInput(env, item) : nullptr;
  if (arguments == nullptr || (item.InputCount() != 0 && input == nullptr)) return false;
  return callback.Call(dispatcher, shape, arguments, input);
}

// A Toast's callback is told first what happened, by the name of the
// Toast's event.
napi_value ToastEventName(napi_env env, const char* name) {
  napi_value text = nullptr;
  return napi_create_string_latin1(env, name, NAPI_AUTO_LENGTH, &text) == napi_ok ? text : nullptr;
}

// The element a Toast's click came from: a button's index, or "body" or "header".
napi_value PlaceOf(napi_env env, int32_t place) {
  napi_value value = nullptr;
  if (place >= 0) return napi_create_int32(env, place, &value) == napi_ok ? value : nullptr;
  return ToastEventName(env, place == kHeaderPlace ? "header" : "body");
}

// A click on a Toast's element: ("activated", place, launchArguments, userInput).
bool CallToast(Environment& environment, napi_value dispatcher, const ActivationItem::ToastClick& click,
               const ActivationItem& item) {
  napi_env env = environment.Env();
  napi_value what = ToastEventName(env, "activated");
  napi_value place = PlaceOf(env, click.place);
  napi_value arguments = LaunchArguments(env, item);
  napi_value input = item.InputCount() != 0 ? UserInput(env, item) : nullptr;
  if (what == nullptr || place == nullptr || arguments == nullptr ||
      (item.InputCount() != 0 && input == nullptr)) {
    return false;
  }
  return click.callbacks->toast.Call(dispatcher, StoredCallback::Shape::kToast, what, place, arguments, input);
}

// A toast's Dismissed or Failed event, with its reason or error; a Toast's
// as ("dismissed" or "failed", value).
void CallEvent(Environment& environment, napi_value dispatcher, const ActivationItem::EventCall& call) {
  napi_env env = environment.Env();
  if (call.callbacks->toast) {
    napi_value what = ToastEventName(env, call.event == ToastEvent::kFailed ? "failed" : "dismissed");
    napi_value value = nullptr;
    if (what != nullptr && napi_create_int32(env, call.value, &value) == napi_ok) {
      call.callbacks->toast.Call(dispatcher, StoredCallback::Shape::kToast, what, value);
    }
    return;
  }
  StoredCallback& callback =
      call.event == ToastEvent::kFailed ? call.callbacks->onFailed : call.callbacks->onDismissed;
  napi_value value = nullptr;
  if (callback && napi_create_int32(environment.Env(), call.value, &value) == napi_ok) {
    callback.Call(dispatcher, StoredCallback::Shape::kEvent, value, nullptr);
  }
}

template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// A click's callbacks run with the foreground right Windows gives the
// process for it, for as long as this lives.
class ClickCallbacks {
 public:
  explicit ClickCallbacks(bool click) : click_(click) {
    if (click_) platform::ClickCallbacksRunning(true);
  }
  ~ClickCallbacks() {
    if (click_) platform::ClickCallbacksRunning(false);
  }
  ClickCallbacks(const ClickCallbacks&) = delete;
  ClickCallbacks& operator=(const ClickCallbacks&) = delete;

 private:
  const bool click_;
};

}  // namespace

void RunItem(Environment& environment, napi_value dispatcher, ActivationItemPtr item) {
  const ClickCallbacks callbacks(item->IsClick());
  const bool ran = std::visit(
      Overloaded{
          [&](ActivationItem::TagClick& click) {
            return CallClick(environment, dispatcher, click.callback, StoredCallback::Shape::kOnce, *item);
          },
          [&](ActivationItem::ToastClick& click) { return CallToast(environment, dispatcher, click, *item); },
          // The click holds its launch callback while it runs, even if the
          // callback itself stores another.
          [&](ActivationItem::LaunchClick& click) {
            return CallClick(environment, dispatcher, click.launch->callback, click.launch->shape, *item);
          },
          [&](ActivationItem::EventCall& call) {
            CallEvent(environment, dispatcher, call);
            return true;  // an event is for its own environment only: never sent on
          },
          [](auto&) { return true; },  // a release: the item's end lets its callback go
      },
      item->work);
  // What the item carried goes now, on this thread.
  item->work = ActivationItem::HeldClick{};
  // An environment that can no longer run JavaScript is ending: its click
  // goes on to one that can.
  if (!ran) Redeliver(std::move(item), EnvironmentRef(&environment));
}

void RunOrphaned(ActivationItemPtr item) {
  item->Abandon();
  if (item->IsClick()) Redeliver(std::move(item), {});
}

void Redeliver(ActivationItemPtr item, EnvironmentRef refused) {
  CallbackTable& table = CallbackTable::Get();
  for (;;) {
    ClickRoute route = table.RouteRefused(item, refused.Get());
    if (!route.target || route.target.Queue(item)) return;
    refused = EnvironmentRef(route.target.To());
  }
}

}  // namespace bramlith
