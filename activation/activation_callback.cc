#include "activation/activation_callback.h"

#include <mutex>
#include <optional>

#include "addon/state.h"

namespace bramlith {
namespace {

// Where a function is stored, so that forgetting it costs one lookup.
struct StoredCallback {
  napi_threadsafe_function function = nullptr;
  std::optional<std::string> tag;  // none for the launch callback
};

void Forget(const StoredCallback& stored) {
  std::lock_guard<std::mutex> guard(activationLock);
  if (!stored.tag) {
    if (launchActivationCallback == stored.function) launchActivationCallback = nullptr;
    return;
  }
  // The entry may hold a newer function by now; that one stays.
  auto entry = activationCallbacks.find(*stored.tag);
  if (entry != activationCallbacks.end() && entry->second == stored.function) {
    activationCallbacks.erase(entry);
  }
}

void ForgetWhenFinalised(Napi::Env /*env*/, StoredCallback* stored, void* /*context*/) {
  Forget(*stored);
  delete stored;
}

napi_threadsafe_function Create(Napi::Env env, Napi::Value callback, const char* resourceName,
                                std::optional<std::string> tag) {
  auto* stored = new StoredCallback{nullptr, std::move(tag)};
  Napi::ThreadSafeFunction function =
      Napi::ThreadSafeFunction::New(env, callback.As<Napi::Function>(), resourceName, 0, 1,
                                    static_cast<void*>(nullptr), ForgetWhenFinalised, stored);
  stored->function = function;
  if (stored->function == nullptr) delete stored;  // never finalised
  return function;
}

}  // namespace

napi_threadsafe_function CreateNotificationCallback(Napi::Env env, Napi::Value callback,
                                                    const std::string& tag) {
  return Create(env, callback, "OnActivated", tag);
}

napi_threadsafe_function CreateLaunchCallback(Napi::Env env, Napi::Value callback) {
  return Create(env, callback, "OnActivatedAfterAppLaunch", std::nullopt);
}

}  // namespace bramlith
