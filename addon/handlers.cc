#include "addon/handlers.h"

namespace bramlith {

Napi::Value ArgumentsMissing(Napi::Env env, const char* message) {
  constexpr int32_t kErrorBadArguments = 160;
  Napi::TypeError::New(env, message).ThrowAsJavaScriptException();
  return Napi::Number::New(env, kErrorBadArguments);
}

napi_value CallbackOrNone(const Napi::Value& value) {
  if (value.IsFunction()) return value;
  Napi::Error::New(value.Env(), "A function was expected").ThrowAsJavaScriptException();
  return nullptr;
}

Napi::Value ResultCode(Napi::Env env, int32_t hr) { return Napi::Number::New(env, hr); }

}  // namespace bramlith
