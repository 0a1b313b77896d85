#pragma once
#include <napi.h>

#include <string>

namespace bramlith {

// Wrap JavaScript callbacks as thread-safe functions (unbounded queue, one
// thread reference), or return null with the failure pending as a JavaScript
// exception: the callback of the toast with `tag`, and the launch callback.
//
// When the host finalises such a function (after its activation, or because
// its environment is going away: a Worker that ended, a process shutting
// down) it is forgotten, so that no later activation calls into freed memory.
napi_threadsafe_function CreateNotificationCallback(Napi::Env env, Napi::Value callback,
                                                    const std::string& tag);
napi_threadsafe_function CreateLaunchCallback(Napi::Env env, Napi::Value callback);

}  // namespace bramlith
