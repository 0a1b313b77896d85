#pragma once
// The add-on's process-wide state, shared by every call of the four exported
// functions and by every toast activation.
#include <node_api_types.h>

#include <map>
#include <mutex>
#include <string>

namespace bramlith {

// The id toasts are shown and cleared under; empty before registration and
// in a packaged process, where Windows uses the package's identity.
extern std::u16string appUserModelId;
// Both flags only ever go from false to true. JavaScript thread only.
extern bool identityReady;
extern bool activatorRegistered;

// Tag bytes -> the thread-safe function of the toast's callback (null when
// creating it failed). std::string orders its bytes as unsigned values.
using ActivationCallbackMap = std::map<std::string, napi_threadsafe_function>;
extern ActivationCallbackMap activationCallbacks;
extern napi_threadsafe_function launchActivationCallback;
// Guards activationCallbacks and launchActivationCallback, which COM threads
// read while the JavaScript thread writes them.
extern std::mutex activationLock;

}  // namespace bramlith
