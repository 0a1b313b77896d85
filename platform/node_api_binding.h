#pragma once
// Node-API bound whole before a module's first call of it. Delay loading
// binds each name on its first call through a thunk, and the thunks keep
// promises poorly: GNU dlltool's x64 thunk saves only the integer argument
// registers (a first call that passes a double, napi_create_double, would
// lose it to whatever the binding changed), and lld's ARM64 thunk has no
// unwind data. Bound whole, no thunk runs. Nothing to do off Windows.
#include <node_api.h>

#include <string>

namespace bramlith::platform {

#ifdef _WIN32
void BindNodeApi();
// The first Node-API name the host does not export, null when none: calls
// of such a name refuse (napi_generic_failure).
const char* MissingNodeApi();
#else
inline void BindNodeApi() {}
inline const char* MissingNodeApi() { return nullptr; }
#endif

// False, with an error pending that names it, when the host lacks a name.
inline bool ReportMissingNodeApi(napi_env env) {
  const char* missing = MissingNodeApi();
  if (missing == nullptr) return true;
  const std::string message = std::string("bramlith: the host's Node-API lacks ") + missing;
  napi_throw_error(env, nullptr, message.c_str());
  return false;
}

}  // namespace bramlith::platform
