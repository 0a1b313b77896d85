#include "activation/dispatch.h"

#include <napi.h>

#include <mutex>
#include <utility>

#include "addon/state.h"
#include "text/conversion.h"

namespace bramlith {
namespace {

// A replaced callback is never called again; releasing it lets go of its
// JavaScript function and of the event loop it keeps alive.
void ReleaseReplaced(napi_threadsafe_function replaced) {
  if (replaced != nullptr) Napi::ThreadSafeFunction(replaced).Release();
}

void CallLaunchCallback(Napi::Env env, Napi::Function callback, const std::string& arguments) {
  Napi::String text = Napi::String::New(env, arguments);
  if (text.IsEmpty()) return;  // the failure is pending as an exception
  callback.Call({text});
}

}  // namespace

void DispatchActivation(const char16_t* invokedArgs) {
  std::string arguments = NarrowLaunchArgs(invokedArgs);
  std::lock_guard<std::mutex> guard(activationLock);

  if (auto entry = activationCallbacks.find(arguments); entry != activationCallbacks.end()) {
    Napi::ThreadSafeFunction callback(entry->second);
    activationCallbacks.erase(entry);
    if (callback) {
      napi_status status = callback.NonBlockingCall();
      // The entry held the only thread reference; the call queued above still
      // runs before the host finalises the function.
      callback.Release();
      if (status == napi_ok) return;
    }
  }

  if (launchActivationCallback == nullptr) return;
  Napi::ThreadSafeFunction(launchActivationCallback)
      .NonBlockingCall([arguments = std::move(arguments)](Napi::Env env, Napi::Function callback) {
        CallLaunchCallback(env, callback, arguments);
      });
}

void StoreActivationCallback(std::string tag, napi_threadsafe_function function) {
  napi_threadsafe_function replaced = nullptr;
  {
    std::lock_guard<std::mutex> guard(activationLock);
    auto [entry, inserted] = activationCallbacks.try_emplace(std::move(tag), function);
    if (!inserted) replaced = std::exchange(entry->second, function);
  }
  ReleaseReplaced(replaced);
}

void StoreLaunchActivationCallback(napi_threadsafe_function function) {
  napi_threadsafe_function replaced = nullptr;
  {
    std::lock_guard<std::mutex> guard(activationLock);
    replaced = std::exchange(launchActivationCallback, function);
  }
  ReleaseReplaced(replaced);
}

}  // namespace bramlith
