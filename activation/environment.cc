#include "activation/environment.h"

#include <napi.h>

#include <atomic>
#include <thread>
#include <utility>

namespace bramlith {
namespace {

// What runs an environment's items lives with the callback table, which
// this file does not include: the table is handed in as these functions at
// the first use of an environment. Kept apart from the environments, because
// an item still queued when one ends is handed on after Node has freed it.
std::atomic<const Environment::Handlers*> handlers{nullptr};

}  // namespace

Environment* Environment::Of(napi_env env, const Handlers& environmentHandlers) {
  void* existing = nullptr;
  if (napi_get_instance_data(env, &existing) == napi_ok && existing != nullptr) {
    return static_cast<Environment*>(existing);
  }
  handlers.store(&environmentHandlers, std::memory_order_relaxed);
  auto* environment = new Environment(env);
  napi_value name = nullptr;
  napi_status status = napi_create_string_latin1(env, "OnActivated", NAPI_AUTO_LENGTH, &name);
  if (status == napi_ok) {
    status = napi_create_threadsafe_function(env, nullptr, nullptr, name, 0, 1, environment,
                                             Finalize, environment, CallJs,
                                             &environment->dispatcher_);
  }
  if (status != napi_ok) {
    delete environment;
    Napi::Error::New(env).ThrowAsJavaScriptException();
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

void Environment::Hold() {
  if (held_++ == 0) napi_ref_threadsafe_function(env_, dispatcher_);
}

void Environment::Unhold() {
  if (--held_ == 0) napi_unref_threadsafe_function(env_, dispatcher_);
}

bool Admission::Queue(ActivationItemPtr& item) const {
  if (napi_call_threadsafe_function(environment_->dispatcher_, item.get(), napi_tsfn_nonblocking) !=
      napi_ok) {
    return false;
  }
  item.release();  // the dispatcher's now, until CallJs
  return true;
}

void Admission::Leave() {
  if (environment_ != nullptr) environment_->admitted_.fetch_sub(1, std::memory_order_release);
  environment_ = nullptr;
}

void Environment::WaitForAdmittedCallers() const {
  // A caller is admitted only for the few instructions of one non-blocking call.
  while (admitted_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void Environment::CallJs(napi_env env, napi_value /*callback*/, void* context, void* data) {
  ActivationItemPtr item(static_cast<ActivationItem*>(data));
  // Node empties the queue of a dispatcher it tears down without an
  // environment, after its finaliser has freed `context`.
  if (env == nullptr) {
    handlers.load(std::memory_order_relaxed)->orphaned(std::move(item));
    return;
  }
  handlers.load(std::memory_order_relaxed)->run(static_cast<Environment*>(context), std::move(item));
}

void Environment::OnCleanup(void* data) {
  auto* environment = static_cast<Environment*>(data);
  handlers.load(std::memory_order_relaxed)->ending(environment);
  // What is still queued is freed by Node, through CallJs, when it finalises.
  napi_release_threadsafe_function(environment->dispatcher_, napi_tsfn_abort);
}

void Environment::Finalize(napi_env /*env*/, void* data, void* /*hint*/) {
  delete static_cast<Environment*>(data);
}

}  // namespace bramlith
