#pragma once
// A JavaScript callback kept for a later click or event: the function, held
// in its environment's list of kept functions, and the async context of the
// call that stored it, so that AsyncLocalStorage and async hooks inside the
// callback see that call. It knows its environment and whether it keeps that
// environment's event loop alive, and lets itself go when it is dropped: at
// once on its environment's thread, else by handing itself to that thread.
// Move-only.
#include <node_api.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "activation/environment.h"

namespace bramlith {

class StoredCallback {
 public:
  // Whether the callback keeps its environment's event loop alive while kept.
  enum class Loop : uint8_t { kHeld, kNotHeld };

  StoredCallback() = default;
  StoredCallback(StoredCallback&& other) noexcept
      : owner_(std::move(other.owner_)),
        context_(std::exchange(other.context_, nullptr)),
        slot_(other.slot_),
        loop_(other.loop_),
        slotCleared_(other.slotCleared_) {}
  StoredCallback& operator=(StoredCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      owner_ = std::move(other.owner_);
      context_ = std::exchange(other.context_, nullptr);
      slot_ = other.slot_;
      loop_ = other.loop_;
      slotCleared_ = other.slotCleared_;
    }
    return *this;
  }
  StoredCallback(const StoredCallback&) = delete;
  StoredCallback& operator=(const StoredCallback&) = delete;
  ~StoredCallback() { Reset(); }

  // Keeps a JavaScript function for the environment, on its thread. Empty,
  // with an exception pending, when Node-API refuses; empty for a null
  // function.
  static StoredCallback Keep(Environment& environment, napi_value function, const char* resourceName,
                             Loop loop);

  explicit operator bool() const { return context_ != nullptr; }

  // How the environment's dispatcher calls the function: a tag's callback
  // once, as (userInput, launchArguments), letting it go from the list of
  // kept functions as it does; a launch callback as (launchArguments,
  // userInput); an event callback with its one value; a Toast's callback
  // with all it is given (what happened, then its values); an onActivated
  // handler with ({ arguments, userInput }). A user input not given is a
  // fresh empty object.
  enum class Shape : int32_t { kOnce = 0, kLaunch = 1, kEvent = 2, kToast = 3, kHandler = 4 };

  // Calls the function through `dispatcher` (the environment's, as its
  // items are run) with `undefined` as its receiver, in its async context;
  // the values after `first` may be null. What it throws reaches the process as any
  // exception thrown in an event callback does ('uncaughtException').
  // Returns whether it ran (thrown or not): in an environment that can no
  // longer run JavaScript, nothing is called. Its environment's thread only.
  bool Call(napi_value dispatcher, Shape shape, napi_value first, napi_value second = nullptr,
            napi_value third = nullptr, napi_value fourth = nullptr);

  // Lets the function go and empties this: on its environment's thread (in
  // a handle scope, as every call from JavaScript and every dispatched item
  // has) at once, from any other thread by queueing its release there; with
  // an environment that has ended, Node frees what it held.
  void Reset();
  // Empties this without a release: Node frees what it held with its
  // environment, which is ending.
  void Abandon();

 private:
  void ReleaseOnItsThread();

  EnvironmentRef owner_;
  napi_async_context context_ = nullptr;
  uint32_t slot_ = 0;  // of the function, in the environment's list
  Loop loop_ = Loop::kNotHeld;
  bool slotCleared_ = false;  // the dispatcher let the function go from its slot
};

}  // namespace bramlith
