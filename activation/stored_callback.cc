#include "activation/stored_callback.h"

#include <napi.h>

namespace bramlith {

StoredCallback StoredCallback::Keep(napi_env env, napi_value function, const char* resourceName) {
  StoredCallback kept;
  napi_value name = nullptr;
  if (napi_create_string_latin1(env, resourceName, NAPI_AUTO_LENGTH, &name) != napi_ok ||
      napi_create_reference(env, function, 1, &kept.function_) != napi_ok) {
    Napi::Error::New(env).ThrowAsJavaScriptException();
    return {};
  }
  if (napi_async_init(env, nullptr, name, &kept.context_) != napi_ok) {
    Napi::Error::New(env).ThrowAsJavaScriptException();
    kept.Release(env);
    return {};
  }
  return kept;
}

bool StoredCallback::Call(napi_env env, size_t argc, const napi_value* argv) const {
  napi_value function = nullptr;
  napi_value receiver = nullptr;
  if (napi_get_reference_value(env, function_, &function) != napi_ok || function == nullptr ||
      napi_get_undefined(env, &receiver) != napi_ok) {
    return false;
  }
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

void StoredCallback::Release(napi_env env) {
  if (context_ != nullptr) napi_async_destroy(env, context_);
  if (function_ != nullptr) napi_delete_reference(env, function_);
  Abandon();
}

}  // namespace bramlith
