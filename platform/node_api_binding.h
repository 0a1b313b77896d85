#pragma once
// Node-API bound whole when a module registers. Delay loading binds each name
// on its first call through a thunk, and GNU dlltool's x64 thunk saves only
// the integer argument registers: a first call that passes a double
// (napi_create_double) would lose it to whatever the binding changed. Bound
// before any such call, no thunk runs again. Nothing to do off Windows.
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

// Binds Node-API; false, with an error pending that names what the host
// lacks, when it lacks a name.
inline bool BindNodeApiOrThrow(napi_env env) {
  BindNodeApi();
  const char* missing = MissingNodeApi();
  if (missing == nullptr) return true;
  const std::string message = std::string("bramlith: the host's Node-API lacks ") + missing;
  napi_throw_error(env, nullptr, message.c_str());
  return false;
}

}  // namespace bramlith::platform
