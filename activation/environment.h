#pragma once
// What the add-on keeps for one JavaScript environment (the main thread or a
// Worker): the one long-lived thread-safe function through which every click
// for that environment reaches its thread, in the order the clicks arrived;
// and the count of callbacks it holds, which keep its event loop alive.
#include <node_api.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "activation/activation_item.h"

namespace bramlith {

class Environment {
 public:
  struct Handlers {
    // Runs an item on the environment's thread, which then owns it.
    void (*run)(Environment* environment, ActivationItem* item);
    // The environment is ending: it is to be forgotten by everything that
    // could queue to it. Its dispatcher stops right after.
    void (*ending)(Environment* environment);
    // An item still queued when the environment ended, which it will never
    // run; the handler owns it. Any thread.
    void (*orphaned)(ActivationItem* item);
  };

  // The environment's own, made at its first use; null, with an exception
  // pending, when Node-API refuses. Every environment has the same handlers.
  static Environment* Of(napi_env env, const Handlers& handlers);

  napi_env Env() const { return env_; }

  // The number of callbacks held, on the environment's thread only: while it
  // is above 0 the dispatcher keeps the event loop alive.
  void Hold();
  void Unhold();

  // Queueing from any thread. A caller is admitted under the lock of the
  // table that knows this environment, while the table knows it, and leaves
  // once its call is queued; an ending environment waits for its admitted
  // callers, so that none queues to a function Node has freed. Queue returns
  // false when Node refuses (the environment is ending), and the item is
  // then the caller's.
  void Admit() { admitted_.fetch_add(1, std::memory_order_relaxed); }
  bool Queue(ActivationItem* item);
  void Leave() { admitted_.fetch_sub(1, std::memory_order_release); }
  void WaitForAdmittedCallers() const;

  // The environment's thread only.
  bool listed = false;  // known to the table

 private:
  explicit Environment(napi_env env) : env_(env) {}

  static void CallJs(napi_env env, napi_value callback, void* context, void* data);
  static void Finalize(napi_env env, void* data, void* hint);
  static void OnCleanup(void* data);

  napi_env env_;
  napi_threadsafe_function dispatcher_ = nullptr;
  size_t held_ = 0;
  std::atomic<int> admitted_{0};
};

}  // namespace bramlith
