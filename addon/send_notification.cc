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
  // Stored before the toast is shown: a click can arrive as soon as it is
  // on screen. The tag is never converted: its bytes are the key.
  StoredCallback stored = StoreActivationCallback(env, tag, CallbackOrNone(info[2]));
  HRESULT hr = ShowToast(Utf8ToWide(xml).c_str());
  // A toast that is not shown is never clicked.
  if (FAILED(hr)) ForgetActivationCallback(env, tag, stored);
  return ResultCode(env, hr);
}

}  // namespace bramlith
