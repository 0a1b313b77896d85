#include "activation/stored_callback.h"

#include <napi.h>

#include <optional>

#include "activation/environment.h"

namespace bramlith {

StoredCallback StoredCallback::Keep(Environment& environment, napi_value function,
                                    const char* resourceName) {
  napi_env env = environment.Env();
  napi_value name = nullptr;
  std::optional<uint32_t> slot;
  if (napi_create_string_latin1(env, resourceName, NAPI_AUTO_LENGTH, &name) != napi_ok ||
      !(slot = environment.KeepFunction(function))) {
    Napi::Error::New(env).ThrowAsJavaScriptException();
    return {};
  }
  StoredCallback kept;
  kept.slot_ = *slot;
  if (napi_async_init(env, nullptr, name, &kept.context_) != napi_ok) {
    Napi::Error::New(env).ThrowAsJavaScriptException();
    environment.LetFunctionGo(*slot);
    return {};
  }
  return kept;
}

bool StoredCallback::Call(Environment& environment, size_t argc, const napi_value* argv) const {
  napi_env env = environment.Env();
  napi_value function = environment.KeptFunction(slot_);
  napi_value receiver = nullptr;
  if (function == nullptr || napi_get_undefined(env, &receiver) != napi_ok) return false;
  // The scope's resource object is not read by Node: the context carries
  // what async hooks see.
  napi_callback_scope scope = nullptr;
  if (napi_open_callback_scope(env, nullptr, context_, &scope) != napi_ok) return false;

  bool ran = true;
  napi_value thrown = nullptr;
  if (napi_call_function(env, receiver, function, argc, argv, nullptr) != napi_ok) {
    // An environment that is ending refuses the call with nothing pending.
    bool pending = false;
    if (napi_is_exception_pending(env, &pending) == napi_ok && pending) {
      napi_get_and_clear_last_exception(env, &thrown);
    } else {
      ran = false;
    }
  }
  napi_close_callback_scope(env, scope);
  // Node's own route for an exception that no JavaScript frame can catch.
  if (thrown != nullptr) napi_fatal_exception(env, thrown);
  return ran;
}

void StoredCallback::Release(Environment& environment) {
  if (context_ == nullptr) return;
  napi_async_destroy(environment.Env(), context_);
  environment.LetFunctionGo(slot_);
  Abandon();
}

}  // namespace bramlith
