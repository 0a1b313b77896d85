#include "activation/activation_callback.h"

#include <mutex>

#include "addon/state.h"

namespace bramlith {
namespace {

void ForgetActivationCallback(napi_threadsafe_function function) {
  std::lock_guard<std::mutex> guard(activationLock);
  if (launchActivationCallback == function) launchActivationCallback = nullptr;
  std::erase_if(activationCallbacks, [function](const auto& entry) { return entry.second == function; });
}

void ForgetWhenFinalised(Napi::Env /*env*/, napi_threadsafe_function* function, void* /*context*/) {
  ForgetActivationCallback(*function);
  delete function;
}

}  // namespace

napi_threadsafe_function CreateActivationCallback(Napi::Env env, Napi::Value callback,
                                                  const char* resourceName) {
  auto* handle = new napi_threadsafe_function(nullptr);
  Napi::ThreadSafeFunction function = Napi::ThreadSafeFunction::New(
      env, callback.As<Napi::Function>(), resourceName, 0, 1, static_cast<void*>(nullptr),
      ForgetWhenFinalised, handle);
  *handle = function;
  if (*handle == nullptr) delete handle;  // never finalised
  return function;
}

}  // namespace bramlith
