#include "addon/handlers.h"
#include "registration/activator_server.h"
#include "text/conversion.h"

namespace bramlith {

Napi::Value RegisterForNotifications(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 3) return ArgumentsMissing(env, "Arguments expected");
  // A value that is not a string leaves a pending TypeError and reads as "".
  std::u16string appId = Utf8ToWide(info[0].As<Napi::String>().Utf8Value());
  std::u16string displayName = Utf8ToWide(info[1].As<Napi::String>().Utf8Value());
  std::u16string iconUri = Utf8ToWide(info[2].As<Napi::String>().Utf8Value());
  return ResultCode(env, RegisterApplication(appId.c_str(), displayName.c_str(), iconUri.c_str()));
}

}  // namespace bramlith
