#pragma once
// Node-API bound whole when a module registers. Delay loading binds each name
// on its first call through a thunk, and GNU dlltool's x64 thunk saves only
// the integer argument registers: a first call that passes a double
// (napi_create_double) would lose it to whatever the binding changed. Bound
// before any such call, no thunk runs again. Nothing to do off Windows.
namespace bramlith::platform {

#ifdef _WIN32
void BindNodeApi();
#else
inline void BindNodeApi() {}
#endif

}  // namespace bramlith::platform
