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

// Each returns whether the callback ran.
bool CallTag(Environment& environment, const ActivationItem& item) {
  napi_value input = UserInput(environment.Env(), item);
  return input != nullptr && item.callback.Call(environment, 1, &input);
}

bool CallLaunch(Environment& environment, const StoredCallback& launch, const ActivationItem& item) {
  napi_env env = environment.Env();
  napi_value arguments[2] = {nullptr, UserInput(env, item)};
  const std::string_view text = item.Arguments();
  const auto create = item.ArgumentsAreAscii() ? napi_create_string_latin1 : napi_create_string_utf8;
  return arguments[1] != nullptr && create(env, text.data(), text.size(), &arguments[0]) == napi_ok &&
         launch.Call(environment, 2, arguments);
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
      environment->Unhold();
      break;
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
  if (item->purpose != ActivationItem::Purpose::kRelease) Redeliver(std::move(item), {});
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
