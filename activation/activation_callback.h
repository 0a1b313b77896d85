#pragma once
#include <napi.h>

namespace bramlith {

// Wraps a JavaScript callback as a thread-safe function (unbounded queue, one
// thread reference), or returns null with the failure pending as a
// JavaScript exception.
//
// When the host finalises the function (after its activation, or because its
// environment is going away: a Worker that ended, a process shutting down)
// it is forgotten, so no later activation can call into freed memory.
napi_threadsafe_function CreateActivationCallback(Napi::Env env, Napi::Value callback,
                                                  const char* resourceName);

}  // namespace bramlith
