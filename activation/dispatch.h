#pragma once
// Brings a toast activation, which arrives on a COM thread, to the
// application's JavaScript callbacks, which run only on the JavaScript thread.
#include <node_api_types.h>

#include <string>

namespace bramlith {

// The activation's arguments select the callback of the toast whose tag they
// equal (called once, then forgotten); otherwise they go, as one string, to
// the callback of appLaunchedViaToast.
void DispatchActivation(const char16_t* invokedArgs);

// Stores the callback of a toast under its tag, replacing (and releasing)
// the one stored under the same tag before.
void StoreActivationCallback(std::string tag, napi_threadsafe_function function);

// Stores the callback for activations that no tag takes, releasing the one
// stored before.
void StoreLaunchActivationCallback(napi_threadsafe_function function);

}  // namespace bramlith
