#pragma once
// What the add-on resets when the tests of an application on the simulated
// Windows start the process afresh; called on the JavaScript thread that
// asks for it. Windows itself never starts a process afresh, so there it is
// never called.
#include <js_native_api_types.h>

namespace bramlith::platform {

using FreshStartHandler = void (*)(napi_env env);
void SetFreshStartHandler(FreshStartHandler handler);

}  // namespace bramlith::platform
