#pragma once
// A JavaScript callback kept for a later click: the function, held in its
// environment's list of kept functions, and the async context of the call
// that stored it, so that AsyncLocalStorage and async hooks inside the
// callback see that call. Move-only: one owner lets it go, explicitly and
// on its own environment's thread, or abandons it.
#include <node_api.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace bramlith {

class Environment;

class StoredCallback {
 public:
  StoredCallback() = default;
  StoredCallback(StoredCallback&& other) noexcept
      : context_(std::exchange(other.context_, nullptr)), slot_(other.slot_) {}
  StoredCallback& operator=(StoredCallback&& other) noexcept {
    assert(!*this && "a stored callback is let go before another takes its place");
    context_ = std::exchange(other.context_, nullptr);
    slot_ = other.slot_;
    return *this;
  }
  StoredCallback(const StoredCallback&) = delete;
  StoredCallback& operator=(const StoredCallback&) = delete;
  ~StoredCallback() { assert(!*this && "a stored callback is released or abandoned before it goes"); }

  // Keeps a JavaScript function for the environment, on its thread. Empty,
  // with an exception pending, when Node-API refuses.
  static StoredCallback Keep(Environment& environment, napi_value function, const char* resourceName);

  explicit operator bool() const { return context_ != nullptr; }

  // Calls the function with `undefined` as its receiver, in its async
  // context. What it throws reaches the process as any exception thrown in
  // an event callback does ('uncaughtException'). Returns whether it ran
  // (thrown or not): in an environment that can no longer run JavaScript,
  // nothing is called. The thread of the environment that kept it only, as
  // for Release.
  bool Call(Environment& environment, size_t argc, const napi_value* argv) const;

  // Lets the function and its context go and empties this.
  void Release(Environment& environment);
  // Empties this without a release: its environment has gone or is going,
  // and Node frees what it held with it.
  void Abandon() { context_ = nullptr; }

 private:
  napi_async_context context_ = nullptr;  // null: empty
  uint32_t slot_ = 0;                     // of the function, in the environment's list
};

}  // namespace bramlith
