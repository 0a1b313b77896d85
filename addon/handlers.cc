#include "addon/handlers.h"

namespace bramlith {

void ThrowTypeError(Napi::Env env, const char* message) {
  if (!env.IsExceptionPending()) Napi::TypeError::New(env, message).ThrowAsJavaScriptException();
}

void ThrowError(Napi::Env env, const char* message) {
  if (!env.IsExceptionPending()) Napi::Error::New(env, message).ThrowAsJavaScriptException();
}

Napi::Value ArgumentsMissing(Napi::Env env, const char* message) {
  constexpr int32_t kErrorBadArguments = 160;
  ThrowTypeError(env, message);
  return Napi::Number::New(env, kErrorBadArguments);
}

napi_value CallbackOrNone(const Napi::Value& value) {
  if (value.IsFunction()) return value;
  // The message Node-API gives for a thread-safe function made of a value
  // that is not a function, which callers have always seen.
  ThrowError(value.Env(), "Invalid argument");
  return nullptr;
}

bool ReadOptionsObject(const Napi::Value& options, std::optional<Napi::Object>* object) {
  object->reset();
  if (options.IsUndefined() || options.IsNull()) return true;
  if (!options.IsObject() || options.IsArray() || options.IsFunction()) {
    ThrowTypeError(options.Env(), "options must be an object");
    return false;
  }
  *object = options.As<Napi::Object>();
  return true;
}

Napi::Value ResultCode(Napi::Env env, int32_t hr) { return Napi::Number::New(env, hr); }

}  // namespace bramlith
