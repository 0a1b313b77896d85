#pragma once
// Brings a toast activation, which arrives on a COM thread, to the
// application's JavaScript callbacks, which run only on the JavaScript thread
// of the environment (the main thread or a Worker) that stored them.
#include <node_api.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "activation/stored_callback.h"
#include "platform/com_interfaces.h"

namespace bramlith {

// A click: its launch arguments (UTF-8) select the callback of the toast
// whose tag they equal, which is called once with the user input and then
// forgotten; otherwise they go with the user input to the launch callback.
// Any thread; never waits for JavaScript.
void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count);

// The JavaScript thread's side. `callback` is a JavaScript function, or null
// to store none. Each returns what it stored (empty when Node-API refused, the
// failure then pending as an exception).
//
// Stores the callback of a toast under its tag, replacing (and releasing)
// the one stored under the same tag before.
StoredCallback StoreActivationCallback(napi_env env, std::string tag, napi_value callback);
// Stores the environment's callback for clicks that no tag takes, releasing
// the one it stored before. The environment that stored one last is served;
// when it ends, the one that stored one before it.
StoredCallback StoreLaunchActivationCallback(napi_env env, napi_value callback);

// Releases `stored` and removes its entry, if it is still stored under `tag`.
void ForgetActivationCallback(napi_env env, std::string_view tag, const StoredCallback& stored);
// Releases the callbacks of every tag, of every environment: their toasts
// are gone. Launch callbacks stay.
void ReleaseTagCallbacks(napi_env env);
// Releases every callback stored, launch callbacks too, of every environment.
void ReleaseAllCallbacks(napi_env env);

// At unload: later clicks are dropped, and none is still being queued when
// this returns. Nothing is freed: COM threads may still arrive.
void StopDispatching();

}  // namespace bramlith
