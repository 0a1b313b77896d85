#include "addon/handlers.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "registration/registration.h"
#include "toast/notifier_state.h"

namespace bramlith {

// The setting (0 to 4) or, negative, the HRESULT of the step that failed.
Napi::Value NotificationSettingOfApp(const Napi::CallbackInfo& info) {
  NotificationSetting setting = NotificationSetting::kEnabled;
  HRESULT hr = ReadNotificationSetting(CurrentIdentity(), &setting);
  return ResultCode(info.Env(), FAILED(hr) ? hr : static_cast<int32_t>(setting));
}

// openNotificationSettings(): Settings at its notifications page, where the
// user turns the application's toasts on again. 0, or the HRESULT.
Napi::Value OpenNotificationSettings(const Napi::CallbackInfo& info) {
  return ResultCode(info.Env(), Traced(platform::OpenUri(u"ms-settings:notifications"), step::kShellExecute,
                                       u"ms-settings:notifications"));
}

// What the user lets through (0 to 2), null where Windows cannot say, or,
// negative, the HRESULT of the step that failed.
Napi::Value NotificationModeOfUser(const Napi::CallbackInfo& info) {
  std::optional<ToastNotificationMode> mode;
  HRESULT hr = ReadNotificationMode(&mode);
  if (FAILED(hr)) return ResultCode(info.Env(), hr);
  return mode ? ResultCode(info.Env(), *mode) : info.Env().Null();
}

}  // namespace bramlith
