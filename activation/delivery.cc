#include "activation/delivery.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "activation/callback_table.h"
#include "activation/release.h"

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
        napi_create_string_utf8(env, input.value.data(), input.value.size(), &property.value) !=
            napi_ok ||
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
// (userInput, launchArguments), the launch callback the other way round.
bool CallTag(Environment& environment, const ActivationItem& item) {
  napi_env env = environment.Env();
  napi_value arguments[2] = {UserInput(env, item), LaunchArguments(env, item)};
  return arguments[0] != nullptr && arguments[1] != nullptr && item.callback.Call(environment, 2, arguments);
}

bool CallLaunch(Environment& environment, const StoredCallback& launch, const ActivationItem& item) {
  napi_env env = environment.Env();
  napi_value arguments[2] = {LaunchArguments(env, item), UserInput(env, item)};
  return arguments[0] != nullptr && arguments[1] != nullptr && launch.Call(environment, 2, arguments);
}

// A toast's Dismissed or Failed event. A dismissal that is not for good
// (the toast timed out into the notification centre) keeps the watch; any
// other ends it and removes its handlers, and a failure also lets go of the
// click callback of a toast that was never shown.
void RunToastEvent(Environment* environment, const ActivationItem& item) {
  const bool failed = item.purpose == ActivationItem::Purpose::kFailed;
  const bool final =
      failed || item.eventValue != static_cast<int32_t>(ToastDismissalReason::kTimedOut);
  CallbackTable& table = CallbackTable::Get();
  StoredCallback callback;
  StoredCallback other;
  AttachedHandlers attached;
  TagTable::node_type unshown;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.watches.find(item.watch);
    if (found == table.watches.end() || found->second.owner != environment) return;
    ToastWatch& watch = found->second;
    callback = std::move(failed ? watch.onFailed : watch.onDismissed);
    if (final) {
      other = std::move(failed ? watch.onDismissed : watch.onFailed);
      attached = std::move(watch.attached);
      auto entry = table.tags.find(std::string_view(watch.tag));
      if (failed && entry != table.tags.end() && entry->second.serial == item.watch) {
        unshown = table.tags.extract(entry);
      }
      table.watches.erase(found);
    }
  }
  if (callback) {
    napi_value value = nullptr;
    if (napi_create_int32(environment->Env(), item.eventValue, &value) == napi_ok) {
      callback.Call(*environment, 1, &value);
    }
  }
  if (!final && callback) {
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.watches.find(item.watch);
    // Put back, unless the watch ended while the callback ran.
    if (found != table.watches.end()) found->second.onDismissed = std::move(callback);
  }
  callback.Release(*environment);
  other.Release(*environment);
  DetachHandlers(std::move(attached));
  // The watch and the tag's entry were made by one sendNotification, in this environment.
  if (unshown) LetGo(environment, environment, {}, std::move(unshown.mapped().callback));
}

}  // namespace

void RunItem(Environment* environment, ActivationItemPtr item) {
  bool ran = true;
  switch (item->purpose) {
    case ActivationItem::Purpose::kCallTag:
      ran = CallTag(*environment, *item);
      [[fallthrough]];
    case ActivationItem::Purpose::kRelease:
      item->callback.Release(*environment);
      if (item->held) environment->Unhold();
      break;
    case ActivationItem::Purpose::kDismissed:
    case ActivationItem::Purpose::kFailed:
      // An event is for its own environment only: it is never sent on.
      RunToastEvent(environment, *item);
      return;
    case ActivationItem::Purpose::kCallLaunch: {
      // The click keeps its callback from being let go while it runs, even
      // if the callback itself stores another.
      LaunchCallback* launch = std::exchange(item->launch, nullptr);
      ran = CallLaunch(*environment, launch->callback, *item);
      LaunchCallback* finished = nullptr;
      {
        CallbackTable& table = CallbackTable::Get();
        std::lock_guard<std::mutex> guard(table.lock);
        finished = table.Uncarry(launch, environment);
      }
      LetGoLaunch(environment, finished);
      break;
    }
  }
  // An environment that can no longer run JavaScript is ending: its click
  // goes on to one that can.
  if (!ran) Redeliver(std::move(item), environment->Admit());
}

void RunOrphaned(ActivationItemPtr item) {
  item->callback.Abandon();
  if (item->purpose == ActivationItem::Purpose::kCallTag ||
      item->purpose == ActivationItem::Purpose::kCallLaunch) {
    Redeliver(std::move(item), {});
  }
}

void Redeliver(ActivationItemPtr item, Admission refused) {
  CallbackTable& table = CallbackTable::Get();
  // A tag's callback belongs to the environment that did not run it: it was
  // let go there, or Node frees it with that environment.
  item->callback.Abandon();
  for (;;) {
    Admission target;
    ActivationItemPtr dropped;
    LaunchCallback* finished = nullptr;
    bool stopped = false;
    {
      std::lock_guard<std::mutex> guard(table.lock);
      if (refused) table.MarkEnding(refused.To());
      if (item->launch != nullptr) {
        finished = table.Uncarry(std::exchange(item->launch, nullptr), nullptr);
      }
      stopped = table.stopped;
      if (!stopped) target = table.RouteToLaunch(item, &dropped);
    }
    refused = {};  // marked: it may end now
    LetGoLaunch(nullptr, finished);
    DropHeld(std::move(dropped));
    if (stopped || !target || target.Queue(item)) return;
    refused = std::move(target);
  }
}

}  // namespace bramlith
