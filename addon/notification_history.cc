#include "activation/toast_mark.h"
#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "registration/registration.h"
#include "toast/history.h"

namespace bramlith {

// [{ windowsTag, group, xml, expirationTime }] in Windows' order (the
// package adds launchArguments from the XML), or the failing step's HRESULT.
Napi::Value NotificationHistory(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  std::vector<HistoryToast> toasts;
  HRESULT hr = ReadToastHistory(CurrentIdentity(), &toasts);
  if (FAILED(hr)) return ResultCode(env, hr);
  Napi::Array list = Napi::Array::New(env, toasts.size());
  for (uint32_t i = 0; i < toasts.size(); ++i) {
    const HistoryToast& toast = toasts[i];
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("windowsTag", Napi::String::New(env, toast.windowsTag));
    entry.Set("group", Napi::String::New(env, toast.group));
    // A Toast's marks are the add-on's own: the application sees what it wrote.
    entry.Set("xml", Napi::String::New(env, WithoutToastMarks(toast.xml)));
    entry.Set("expirationTime", toast.expirationTime ? DateOf(env, *toast.expirationTime) : env.Null());
    list.Set(i, entry);
  }
  return list;
}

}  // namespace bramlith
