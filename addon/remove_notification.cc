#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "registration/registration.h"
#include "toast/remove_toasts.h"

namespace bramlith {

// The removed toasts are gone, and with them the clicks their callbacks
// waited for.

Napi::Value RemoveNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  WindowsName name;
  if (!ReadWindowsText(info[0], WindowsText::kTag, &name.tag) || !ReadOptionalGroup(info[1], &name.group)) {
    return env.Undefined();
  }
  Identity identity = CurrentIdentity();
  HRESULT hr = RemoveToast(identity, name);
  // After a failed removal the toast may still be there to click, so its callbacks stay.
  if (SUCCEEDED(hr)) ReleaseNamedCallbacks(env, *identity.appUserModelId, name.tag, name.group);
  return ResultCode(env, hr);
}

Napi::Value RemoveNotificationGroup(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  std::u16string group;
  if (!ReadWindowsText(info[0], WindowsText::kGroup, &group)) return env.Undefined();
  Identity identity = CurrentIdentity();
  HRESULT hr = RemoveToastGroup(identity, group);
  // The empty group is no group set on a toast (a tag alone sets none):
  // Windows removes nothing by it, and what is still shown keeps its callback.
  if (SUCCEEDED(hr) && !group.empty()) ReleaseNamedCallbacks(env, *identity.appUserModelId, std::nullopt, group);
  return ResultCode(env, hr);
}

}  // namespace bramlith
