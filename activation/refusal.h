#pragma once
// Node-API's refusal as a JavaScript error, unless one is pending already.
// An environment that is ending can take no error: the call then returns
// quietly, and so does its caller.
#include <node_api.h>

namespace bramlith {

inline void ThrowRefusal(napi_env env) {
  // Read first: every Node-API call sets the last error anew.
  const napi_extended_error_info* info = nullptr;
  const char* message =
      napi_get_last_error_info(env, &info) == napi_ok && info != nullptr && info->error_message != nullptr
          ? info->error_message
          : "Node-API refused";
  bool pending = false;
  if (napi_is_exception_pending(env, &pending) == napi_ok && !pending)
    napi_throw_error(env, nullptr, message);
}

}  // namespace bramlith
