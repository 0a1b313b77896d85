#pragma once
// What the add-on keeps for one JavaScript environment (the main thread or a
// Worker): the one long-lived thread-safe function through which every click
// for that environment reaches its thread, in the order the clicks arrived,
// and the count of callbacks it holds, which keep its event loop alive.
#include <node_api.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "activation/activation_item.h"

namespace bramlith {

class Environment;

// The right to queue to an environment from any thread, taken while the
// table that knows the environment still knows it: an ending environment
// waits until every admission has gone, so that none queues to a function
// Node has freed. Move-only; leaves when it goes.
class Admission {
 public:
  Admission() = default;
  Admission(Admission&& other) noexcept : environment_(std::exchange(other.environment_, nullptr)) {}
  Admission& operator=(Admission&& other) noexcept {
    Leave();
    environment_ = std::exchange(other.environment_, nullptr);
    return *this;
  }
  Admission(const Admission&) = delete;
  Admission& operator=(const Admission&) = delete;
  ~Admission() { Leave(); }

  Environment* To() const { return environment_; }
  explicit operator bool() const { return environment_ != nullptr; }

  // Queues the item to the environment's thread, which then owns it; false
  // when Node refuses (the environment is ending), and the item stays the
  // caller's.
  bool Queue(ActivationItemPtr& item) const;

 private:
  friend class Environment;
  explicit Admission(Environment* environment) : environment_(environment) {}
  void Leave();

  Environment* environment_ = nullptr;
};

class Environment {
 public:
  struct Handlers {
    // Runs an item on the environment's thread.
    void (*run)(Environment* environment, ActivationItemPtr item);
    // The environment is ending: it is to be forgotten by everything that
    // could queue to it. Its dispatcher stops right after.
    void (*ending)(Environment* environment);
    // An item still queued when the environment ended, which it will never
    // run. Any thread.
    void (*orphaned)(ActivationItemPtr item);
  };

  // The environment's own, made at its first use; null, with an exception
  // pending, when Node-API refuses. Every environment has the same handlers.
  static Environment* Of(napi_env env, const Handlers& handlers);

  napi_env Env() const { return env_; }

  // The number of callbacks held, on the environment's thread only: while it
  // is above 0 the dispatcher keeps the event loop alive.
  void Hold();
  void Unhold();

  // The functions that stored callbacks call, kept in one list of the
  // environment's (a JavaScript array, its free slots reused) rather than a
  // reference each. The environment's thread only.
  std::optional<uint32_t> KeepFunction(napi_value function);
  napi_value KeptFunction(uint32_t slot) const;  // null when Node-API refuses
  void LetFunctionGo(uint32_t slot);

  // See Admission. The environment's own thread may admit itself at any time.
  Admission Admit() {
    admitted_.fetch_add(1, std::memory_order_relaxed);
    return Admission(this);
  }
  void WaitForAdmittedCallers() const;

  // The environment's thread only.
  bool listed = false;  // known to the table

 private:
  friend class Admission;
  explicit Environment(napi_env env) : env_(env) {}

  static void CallJs(napi_env env, napi_value callback, void* context, void* data);
  static void Finalize(napi_env env, void* data, void* hint);
  static void OnCleanup(void* data);

  napi_env env_;
  napi_threadsafe_function dispatcher_ = nullptr;
  size_t held_ = 0;
  napi_ref functions_ = nullptr;  // the array of kept functions
  uint32_t slots_ = 0;            // its length
  std::vector<uint32_t> freeSlots_;
  std::atomic<int> admitted_{0};
};

}  // namespace bramlith
