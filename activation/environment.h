#pragma once
// What the add-on keeps for one JavaScript environment (the main thread or a
// Worker): the one long-lived thread-safe function through which every item
// for that environment reaches its thread, in the order the items arrived;
// the functions its stored callbacks call; and the count of callbacks that
// keep its event loop alive.
//
// Reference-counted: Node holds it while the environment lives, and each
// callback stored for it holds it too, so that any thread may still ask it to
// take an item after the environment has ended (it then refuses).
#include <node_api.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "activation/activation_item_ptr.h"

namespace bramlith {

class Environment;

// The right to queue to an environment from any thread: the environment's
// end waits until every admission has gone, so that none queues to a
// function Node has freed. Move-only; leaves when it goes.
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
  // The environment's own, made at its first use; null, with an exception
  // pending, when Node-API refuses.
  static Environment* Of(napi_env env);

  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  napi_env Env() const { return env_; }
  // Whether the caller runs on the environment's JavaScript thread.
  bool OnItsThread() const { return std::this_thread::get_id() == thread_; }
  // Whether its end has begun: nothing of it may be touched through Node-API
  // any more, and it takes no item.
  bool Ended() const { return ended_.load(std::memory_order_acquire); }

  // Any thread.
  void AddRef() { references_.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  // Empty once the environment's end has begun.
  Admission Admit();
  // Returns once no admission is held.
  void WaitForAdmitted() const;

  // The environment's thread only. While callbacks are held, the dispatcher
  // keeps the event loop alive.
  void Hold();
  void Unhold();
  // The functions that stored callbacks call, kept in one list of the
  // environment's (a JavaScript array, its free slots reused) rather than a
  // reference each, which the dispatcher reads (see environment.cc).
  std::optional<uint32_t> KeepFunction(napi_value function);
  void LetFunctionGo(uint32_t slot);
  // A slot whose function the dispatcher let go of itself.
  void RecycleSlot(uint32_t slot) { freeSlots_.push_back(slot); }

 private:
  friend class Admission;
  explicit Environment(napi_env env) : env_(env), thread_(std::this_thread::get_id()) {}
  ~Environment() = default;

  static void CallJs(napi_env env, napi_value callback, void* context, void* data);
  static void Finalize(napi_env env, void* data, void* hint);
  static void OnCleanup(void* data);
  // Refuses admissions from now on, and waits for those given out.
  void End();

  // Set when it is made, then only read, by any thread.
  napi_env env_;
  const std::thread::id thread_;
  // Made and released on its thread; any thread queues to it while admitted.
  napi_threadsafe_function dispatcher_ = nullptr;
  // Its thread only.
  size_t held_ = 0;
  napi_ref functions_ = nullptr;  // the array of kept functions
  uint32_t slots_ = 0;            // its length
  std::vector<uint32_t> freeSlots_;
  // Any thread.
  std::atomic<int> references_{1};  // Node's, until the dispatcher is finalised
  std::atomic<int> admitted_{0};
  std::atomic<bool> ended_{false};
};

// A counted reference to an environment, for what outlives a call.
class EnvironmentRef {
 public:
  EnvironmentRef() = default;
  explicit EnvironmentRef(Environment* environment) : environment_(environment) {
    if (environment_ != nullptr) environment_->AddRef();
  }
  EnvironmentRef(const EnvironmentRef& other) : EnvironmentRef(other.environment_) {}
  EnvironmentRef(EnvironmentRef&& other) noexcept
      : environment_(std::exchange(other.environment_, nullptr)) {}
  EnvironmentRef& operator=(EnvironmentRef other) noexcept {
    std::swap(environment_, other.environment_);
    return *this;
  }
  ~EnvironmentRef() {
    if (environment_ != nullptr) environment_->Release();
  }

  Environment* Get() const { return environment_; }
  Environment* operator->() const { return environment_; }
  explicit operator bool() const { return environment_ != nullptr; }

 private:
  Environment* environment_ = nullptr;
};

}  // namespace bramlith
