#include "addon/handlers.h"
#include "registration/activator_server.h"
#include "text/conversion.h"

namespace bramlith {
namespace {

// The optional fourth argument: { activatorClsid?: string, launchArguments?: string[] }.
// Throws a TypeError and returns false for anything else.
bool ReadActivatorSettings(const Napi::Value& options, ActivatorSettings* settings) {
  Napi::Env env = options.Env();
  if (options.IsUndefined()) return true;
  if (!options.IsObject() || options.IsArray() || options.IsFunction()) {
    Napi::TypeError::New(env, "options must be an object").ThrowAsJavaScriptException();
    return false;
  }
  Napi::Object object = options.As<Napi::Object>();

  Napi::Value clsid = object.Get("activatorClsid");
  if (clsid.IsEmpty()) return false;
  if (!clsid.IsUndefined()) {
    std::optional<CLSID> parsed;
    if (clsid.IsString()) parsed = ParseClsid(clsid.As<Napi::String>().Utf8Value());
    if (!parsed) {
      Napi::TypeError::New(env, "activatorClsid must be a CLSID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}")
          .ThrowAsJavaScriptException();
      return false;
    }
    settings->clsid = *parsed;
  }

  Napi::Value arguments = object.Get("launchArguments");
  if (arguments.IsEmpty()) return false;
  if (arguments.IsUndefined()) return true;
  auto notStrings = [&] {
    Napi::TypeError::New(env, "launchArguments must be an array of strings").ThrowAsJavaScriptException();
    return false;
  };
  if (!arguments.IsArray()) return notStrings();
  Napi::Array list = arguments.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    Napi::Value argument = list.Get(i);
    if (!argument.IsString()) return notStrings();
    settings->launchArguments.push_back(Utf8ToWide(argument.As<Napi::String>().Utf8Value()));
  }
  return true;
}

}  // namespace

Napi::Value RegisterForNotifications(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 3) return ArgumentsMissing(env, "Arguments expected");
  // Refused before anything is written or registered.
  ActivatorSettings settings;
  if (!ReadActivatorSettings(info[3], &settings)) return env.Undefined();
  // A value that is not a string leaves a pending TypeError and reads as "".
  std::u16string appId = Utf8ToWide(info[0].As<Napi::String>().Utf8Value());
  std::u16string displayName = Utf8ToWide(info[1].As<Napi::String>().Utf8Value());
  std::u16string iconUri = Utf8ToWide(info[2].As<Napi::String>().Utf8Value());
  return ResultCode(env, RegisterApplication(appId.c_str(), displayName.c_str(), iconUri.c_str(),
                                             settings));
}

}  // namespace bramlith
