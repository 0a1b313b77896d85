#pragma once
// A JavaScript callback kept for a later click: a strong reference to the
// function, and the async context of the call that stored it, so that
// AsyncLocalStorage and async hooks inside the callback see that call.
// Move-only, like the two Node-API handles it pairs: one owner lets it go,
// explicitly and on its own environment's thread, or abandons it.
#include <node_api.h>

#include <cassert>
#include <cstddef>
#include <utility>

namespace bramlith {

class StoredCallback {
 public:
  StoredCallback() = default;
  StoredCallback(StoredCallback&& other) noexcept
      : function_(std::exchange(other.function_, nullptr)),
        context_(std::exchange(other.context_, nullptr)) {}
  StoredCallback& operator=(StoredCallback&& other) noexcept {
    assert(!*this && "a stored callback is let go before another takes its place");
    function_ = std::exchange(other.function_, nullptr);
    context_ = std::exchange(other.context_, nullptr);
    return *this;
  }
  StoredCallback(const StoredCallback&) = delete;
  StoredCallback& operator=(const StoredCallback&) = delete;
  ~StoredCallback() { assert(!*this && "a stored callback is released or abandoned before it goes"); }

  // Keeps a JavaScript function; JavaScript thread only. Empty, with an
  // exception pending, when Node-API refuses.
  static StoredCallback Keep(napi_env env, napi_value function, const char* resourceName);

  explicit operator bool() const { return function_ != nullptr; }

  // Calls the function with `undefined` as its receiver, in its async
  // context. What it throws reaches the process as any exception thrown in
  // an event callback does ('uncaughtException'). Returns whether it ran
  // (thrown or not): in an environment that can no longer run JavaScript,
  // nothing is called.
  bool Call(napi_env env, size_t argc, const napi_value* argv) const;

  // Lets the function and its context go and empties this. JavaScript thread
  // of the environment that kept it only.
  void Release(napi_env env);
  // Empties this without a release: its environment has gone or is going,
  // and Node frees what it held with it.
  void Abandon() {
    function_ = nullptr;
    context_ = nullptr;
  }

 private:
  napi_ref function_ = nullptr;
  napi_async_context context_ = nullptr;
};

}  // namespace bramlith
