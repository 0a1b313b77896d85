#include "activation/activation_callback.h"
#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "text/conversion.h"
#include "toast/show_toast.h"

namespace bramlith {

Napi::Value SendNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 3) return ArgumentsMissing(env, "Arguments expected");
  std::string xml = info[0].As<Napi::String>().Utf8Value();
  std::string tag = info[1].As<Napi::String>().Utf8Value();
  // Stored before the toast is shown, so that the entry exists even when
  // showing fails. The tag is never converted: its bytes are the key.
  napi_threadsafe_function callback = CreateNotificationCallback(env, info[2], tag);
  StoreActivationCallback(std::move(tag), callback);
  return ResultCode(env, ShowToast(Utf8ToWide(xml).c_str()));
}

}  // namespace bramlith
