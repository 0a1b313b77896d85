#include "activation/environment.h"

#include <atomic>
#include <thread>
#include <utility>

#include "activation/delivery.h"
#include "activation/refusal.h"
#include "activation/teardown.h"
#include "platform/event_loop.h"

namespace bramlith {

namespace {

// Node-API changes no object and runs no script while an exception is
// pending, and a call that stores a callback may have one pending (a bad
// argument before it): the exception is set aside for the change and thrown
// again after it, still the one the caller sees.
class PendingExceptionSetAside {
 public:
  explicit PendingExceptionSetAside(napi_env env) : env_(env) {
    bool pending = false;
    if (napi_is_exception_pending(env_, &pending) == napi_ok && pending) {
      napi_get_and_clear_last_exception(env_, &exception_);
    }
  }
  PendingExceptionSetAside(const PendingExceptionSetAside&) = delete;
  PendingExceptionSetAside& operator=(const PendingExceptionSetAside&) = delete;
  ~PendingExceptionSetAside() {
    if (exception_ != nullptr) napi_throw(env_, exception_);
  }

 private:
  napi_env env_;
  napi_value exception_ = nullptr;
};

// The function through which each item calls a kept function, made once per
// environment and closed over the list of kept functions: JavaScript reads
// the function from the list, and lets a tag's callback go from it, at the
// cost of a plain call. A missing user input is a fresh empty object. Named
// for the stack traces of the application's callbacks.
constexpr char kDispatcherSource[] = R"((function (fns) {
  'use strict';
  return function bramlithDispatch(shape, slot, first, second, third, fourth) {
    const fn = fns[slot];
    if (shape === 2) return fn(first);
    if (shape === 3) return fn(first, second, third, fourth === undefined && third !== undefined ? {} : fourth);
    if (second === undefined) second = {};
    if (shape === 4) return fn({ arguments: first, userInput: second });
    if (shape === 1) return fn(first, second);
    fns[slot] = undefined;
    return fn(second, first);
  };
}))";

napi_status MakeDispatcher(napi_env env, napi_value functions, napi_value* dispatcher) {
  napi_value source = nullptr;
  napi_value factory = nullptr;
  napi_value receiver = nullptr;
  napi_status status = napi_create_string_latin1(env, kDispatcherSource, NAPI_AUTO_LENGTH, &source);
  if (status == napi_ok) status = napi_run_script(env, source, &factory);
  if (status == napi_ok) status = napi_get_undefined(env, &receiver);
  if (status == napi_ok) status = napi_call_function(env, receiver, factory, 1, &functions, dispatcher);
  return status;
}

}  // namespace

Environment* Environment::Of(napi_env env) {
  void* existing = nullptr;
  if (napi_get_instance_data(env, &existing) == napi_ok && existing != nullptr) {
    return static_cast<Environment*>(existing);
  }
  // Made even while an exception is pending (a bad argument before the
  // call that needs it): running the dispatcher's script needs none.
  PendingExceptionSetAside setAside(env);
  auto* environment = new Environment(env);
  napi_value name = nullptr;
  napi_value functions = nullptr;
  napi_value dispatcher = nullptr;
  napi_status status = napi_create_string_latin1(env, "OnActivated", NAPI_AUTO_LENGTH, &name);
  if (status == napi_ok) status = napi_create_array(env, &functions);
  if (status == napi_ok) status = napi_create_reference(env, functions, 1, &environment->functions_);
  if (status == napi_ok) status = MakeDispatcher(env, functions, &dispatcher);
  if (status == napi_ok) {
    status = napi_create_threadsafe_function(env, dispatcher, nullptr, name, 0, 1, environment, Finalize,
                                             environment, CallJs, &environment->dispatcher_);
  }
  if (status != napi_ok) {
    if (environment->functions_ != nullptr) napi_delete_reference(env, environment->functions_);
    environment->Release();
    ThrowRefusal(env);
    return nullptr;
  }
  // Held callbacks reference it; an environment that holds none may end.
  napi_unref_threadsafe_function(env, environment->dispatcher_);
  // Added after the thread-safe function, so it runs before Node's own
  // teardown of that function: cleanup hooks run in reverse order.
  napi_add_env_cleanup_hook(env, OnCleanup, environment);
  napi_set_instance_data(env, environment, nullptr, nullptr);
  return environment;
}

Admission Environment::Admit() {
  // Either this sees the end begun, or End sees this admission and waits.
  admitted_.fetch_add(1, std::memory_order_seq_cst);
  if (ended_.load(std::memory_order_seq_cst)) {
    admitted_.fetch_sub(1, std::memory_order_release);
    return {};
  }
  return Admission(this);
}

void Environment::End() {
  ended_.store(true, std::memory_order_seq_cst);
  WaitForAdmitted();
}

void Environment::WaitForAdmitted() const {
  // A caller is admitted only for the few instructions of one non-blocking call.
  while (admitted_.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}

void Environment::Hold() {
  if (held_++ == 0 && !Ended() && platform::StoredCallbacksHoldTheLoop()) {
    napi_ref_threadsafe_function(env_, dispatcher_);
  }
}

void Environment::Unhold() {
  if (--held_ == 0 && !Ended() && platform::StoredCallbacksHoldTheLoop()) {
    napi_unref_threadsafe_function(env_, dispatcher_);
  }
}

std::optional<uint32_t> Environment::KeepFunction(napi_value function) {
  PendingExceptionSetAside setAside(env_);
  napi_value functions = nullptr;
  if (napi_get_reference_value(env_, functions_, &functions) != napi_ok) return std::nullopt;
  const uint32_t slot = freeSlots_.empty() ? slots_ : freeSlots_.back();
  if (napi_set_element(env_, functions, slot, function) != napi_ok) return std::nullopt;
  if (slot == slots_) {
    ++slots_;
  } else {
    freeSlots_.pop_back();
  }
  return slot;
}

void Environment::LetFunctionGo(uint32_t slot) {
  PendingExceptionSetAside setAside(env_);
  napi_value functions = nullptr;
  napi_value none = nullptr;
  if (napi_get_reference_value(env_, functions_, &functions) == napi_ok &&
      napi_get_undefined(env_, &none) == napi_ok) {
    napi_set_element(env_, functions, slot, none);
  }
  RecycleSlot(slot);
}

bool Admission::Queue(ActivationItemPtr& item) const {
  platform::QueuedItemCount counted;
  if (napi_call_threadsafe_function(environment_->dispatcher_, item.get(), napi_tsfn_nonblocking) !=
      napi_ok) {
    return false;
  }
  counted.Commit();
  item.release();  // the dispatcher's now, until CallJs
  return true;
}

void Admission::Leave() {
  if (environment_ != nullptr) environment_->admitted_.fetch_sub(1, std::memory_order_release);
  environment_ = nullptr;
}

void Environment::CallJs(napi_env env, napi_value dispatcher, void* context, void* data) {
  const platform::QueuedItemRun run;  // counted once the item has run, or gone
  ActivationItemPtr item(static_cast<ActivationItem*>(data));
  // Node empties the queue of a dispatcher it tears down without an
  // environment, after its finaliser has run.
  if (env == nullptr) {
    RunOrphaned(std::move(item));
  } else {
    RunItem(*static_cast<Environment*>(context), dispatcher, std::move(item));
  }
}

void Environment::OnCleanup(void* data) {
  auto* environment = static_cast<Environment*>(data);
  // Cleanup hooks run without a handle scope, which letting a function go
  // needs. Without one, the environment ends first: what it stored is then
  // abandoned, and Node frees it with the environment.
  napi_handle_scope scope = nullptr;
  if (napi_open_handle_scope(environment->env_, &scope) != napi_ok) environment->End();
  ReleaseEnvironment(*environment);
  if (scope != nullptr) napi_close_handle_scope(environment->env_, scope);
  environment->End();
  // What is still queued is freed by Node, through CallJs, when it finalises.
  napi_release_threadsafe_function(environment->dispatcher_, napi_tsfn_abort);
}

void Environment::Finalize(napi_env /*env*/, void* data, void* /*hint*/) {
  static_cast<Environment*>(data)->Release();  // Node's reference
}

}  // namespace bramlith
