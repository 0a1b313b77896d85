/*
 * Hands the first argument on as the launch callback and answers 0; a call without arguments
 * stores nothing.
 */
#include "activation/dispatch.h"
#include "addon/handlers.h"

namespace bramlith {

Napi::Value AppLaunchedViaToast(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  StoreLaunchActivationCallback(env, CallbackOrNone(info[0]));
  return ResultCode(env, 0);
}

}  // namespace bramlith
