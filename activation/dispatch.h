#pragma once
// Brings a toast activation, which arrives on a COM thread, to the
// application's JavaScript callbacks, which run only on the JavaScript thread
// of the environment (the main thread or a Worker) that stored them; and the
// JavaScript thread's verbs that store and release them.
#include <node_api.h>

#include <cstdint>
#include <optional>
#include <string>

#include "activation/activation_item.h"
#include "activation/environment.h"
#include "platform/com_interfaces.h"
#include "registration/click_sink.h"

namespace bramlith {

// Any thread; never waits for JavaScript. Nothing on these paths allocates
// but with std::nothrow, so no exception can leave them into COM's stub or
// Windows' event dispatch.
//
// DispatchActivation (registration/click_sink.h), a click: its launch
// arguments (UTF-8) select the callback of the toast whose tag they equal,
// which is called once with the user input and then forgotten; otherwise
// they go with the user input to the launch callback stored when the click
// arrived, or are held (up to 64) until one is stored. A click that an
// ending environment does not run goes on to the launch callback of one
// that is still alive.
//
// A toast's event, from a handler of the toast of tag store `serial` on a
// thread of Windows: to the toast's callback on its environment's thread, in
// order with clicks, once, whatever becomes of the toast before it runs.
// Dropped when the toast is not watched, or its environment is ending.
void DispatchToastEvent(uint32_t serial, ToastEvent event, int32_t value) noexcept;
// At unload: later clicks are dropped, and none is still being queued when
// this returns. Nothing is freed: COM threads may still arrive.
void StopDispatching();

// The JavaScript thread's side.
//
// The calling environment, known to the table from its first use; null, with
// an exception pending, when Node-API refuses.
Environment* EnsureEnvironment(napi_env env);
// Stores the environment's callback (a function, or null for none) for
// clicks that no tag takes, releasing the one it stored before once the
// clicks queued for that one have run. The environment that stored one last
// is served; when it ends, the one that stored one before it. Clicks held
// for want of one are queued to it.
void StoreLaunchActivationCallback(napi_env env, napi_value callback);
// Stores the environment's onActivated handler, which takes the clicks that
// no tag and no Toast takes instead of its launch callback (which stays
// stored), as the launch callback would.
void StoreActivationHandler(napi_env env, napi_value handler);
// Releases the callbacks of the toasts shown under `removedId` in `group`
// (with that tag, when one is given), of every environment: they have been
// removed.
void ReleaseNamedCallbacks(napi_env env, const std::u16string& removedId,
                           const std::optional<std::u16string>& windowsTag, const std::u16string& group);
// Releases the callbacks of the toasts shown under `clearedId`, of every
// environment: those toasts are gone. Launch callbacks stay.
void ReleaseTagCallbacks(napi_env env, const std::u16string& clearedId);
// Releases every callback stored, launch callbacks too, of every environment.
void ReleaseAllCallbacks(napi_env env);

}  // namespace bramlith
