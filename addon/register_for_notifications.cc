#include "addon/handlers.h"
#include "registration/activator_server.h"
#include "text/conversion.h"

namespace bramlith {
namespace {

constexpr char kNotStrings[] = "launchArguments must be an array of strings";
constexpr char kNulInArgument[] = "launchArguments must not contain U+0000";

// The optional fourth argument: { activatorClsid?: string, launchArguments?: string[] };
// undefined or null for none. Throws a TypeError (or lets what a getter threw
// stand) and returns false for anything else.
bool ReadActivatorSettings(const Napi::Value& options, ActivatorSettings* settings) {
  Napi::Env env = options.Env();
  std::optional<Napi::Object> given;
  if (!ReadOptionsObject(options, &given)) return false;
  if (!given) return true;
  Napi::Object object = *given;

  Napi::Value clsid = object.Get("activatorClsid");
  if (clsid.IsEmpty()) return false;
  if (!clsid.IsUndefined()) {
    std::optional<CLSID> parsed;
    if (clsid.IsString()) parsed = ParseClsid(clsid.As<Napi::String>().Utf8Value());
    if (!parsed) {
      ThrowTypeError(env, "activatorClsid must be a CLSID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
      return false;
    }
    settings->clsid = *parsed;
  }

  Napi::Value arguments = object.Get("launchArguments");
  if (arguments.IsEmpty()) return false;
  if (arguments.IsUndefined()) return true;
  if (!arguments.IsArray()) {
    ThrowTypeError(env, kNotStrings);
    return false;
  }
  Napi::Array list = arguments.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    Napi::Value argument = list.Get(i);
    if (argument.IsEmpty()) return false;
    if (!argument.IsString()) {
      ThrowTypeError(env, kNotStrings);
      return false;
    }
    std::u16string text = Utf8ToWide(argument.As<Napi::String>().Utf8Value());
    // The registry keeps a command line up to its first NUL: the rest of it,
    // "-ToastActivated" among it, would be lost.
    if (text.find(u'\0') != std::u16string::npos) {
      ThrowTypeError(env, kNulInArgument);
      return false;
    }
    settings->launchArguments.push_back(std::move(text));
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
