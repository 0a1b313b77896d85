#pragma once
// A JavaScript callback kept for a later click: a strong reference to the
// function, and the async context of the call that stored it, so that
// AsyncLocalStorage and async hooks inside the callback see that call.
#include <node_api.h>

#include <cstddef>

namespace bramlith {

class StoredCallback {
 public:
  StoredCallback() = default;

  // Keeps a JavaScript function; JavaScript thread only. Empty, with an
  // exception pending, when Node-API refuses.
  static StoredCallback Keep(napi_env env, napi_value function, const char* resourceName);

  explicit operator bool() const { return function_ != nullptr; }
  bool operator==(const StoredCallback& other) const { return function_ == other.function_; }

  // Calls the function with `undefined` as its receiver, in its async
  // context. What it throws reaches the process as any exception thrown in
  // an event callback does ('uncaughtException'). Returns whether it ran
  // (thrown or not): in an environment that can no longer run JavaScript,
  // nothing is called.
  bool Call(napi_env env, size_t argc, const napi_value* argv) const;

  // Lets the function and its context go and empties this. JavaScript thread
  // of the environment that kept it only; a callback of an environment that
  // has gone is never released: Node freed what it held.
  void Release(napi_env env);

 private:
  napi_ref function_ = nullptr;
  napi_async_context context_ = nullptr;
};

}  // namespace bramlith
