#include "toast/notifier_state.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/step_names.h"
#include "platform/windows_operations.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"

namespace bramlith {

HRESULT ReadNotificationSetting(const Identity& identity, NotificationSetting* setting) {
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(GetToastNotifier(identity, &notifier));
  return Traced(notifier->get_Setting(setting), step::kGetSetting);
}

HRESULT ReadUserNotificationState(int32_t* state) {
  return Traced(platform::QueryUserNotificationState(state), step::kQueryUserNotificationState);
}

HRESULT ReadNotificationMode(std::optional<ToastNotificationMode>* mode) {
  mode->reset();
  ComPtr<IToastNotificationManagerStatics5> statics;
  StringReference name(runtime_class::kToastNotificationManager);
  HRESULT hr = platform::RoGetActivationFactory(name.Get(), IidOf<IToastNotificationManagerStatics5>,
                                                statics.PutVoid());
  if (hr == E_NOINTERFACE) return S_OK;  // before 10.0.23504: nothing to read
  using Statics5 = IToastNotificationManagerStatics5;
  BRAMLITH_RETURN_IF_FAILED(hr, step::kRoGetActivationFactory,
                            FactoryAskedFor<Statics5>(runtime_class::kToastNotificationManager));
  ComPtr<IInspectable> user;
  BRAMLITH_RETURN_IF_FAILED(statics->GetDefault(user.Put()), step::kGetDefault);
  ComPtr<IToastNotificationManagerForUser3> user3;
  hr = user.QueryTo(&user3);
  if (hr == E_NOINTERFACE) return S_OK;
  BRAMLITH_RETURN_IF_FAILED(hr, step::kQueryInterface<IToastNotificationManagerForUser3>.c_str());
  ToastNotificationMode read = ToastNotificationMode_Unrestricted;
  hr = Traced(user3->get_NotificationMode(&read), step::kGetNotificationMode);
  if (SUCCEEDED(hr)) *mode = read;
  return hr;
}

HRESULT UpdateToast(const Identity& identity, const WindowsName& name, const BindingValues& values,
                    uint32_t sequenceNumber) {
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(GetToastNotifier(identity, &notifier));
  ComPtr<IToastNotifier2> notifier2;
  BRAMLITH_RETURN_IF_FAILED(notifier.QueryTo(&notifier2), step::kQueryInterface<IToastNotifier2>.c_str());
  ComPtr<INotificationData> data;
  BRAMLITH_RETURN_IF_FAILED(NewNotificationData(values, sequenceNumber, &data));

  StringReference tag{std::u16string_view(name.tag)};
  StringReference group{std::u16string_view(name.group)};
  NotificationUpdateResult result = NotificationUpdateResult::kFailed;
  BRAMLITH_RETURN_IF_FAILED(notifier2->UpdateWithTagAndGroup(data.Get(), tag.Get(), group.Get(), &result),
                            step::kUpdateWithTagAndGroup, name.tag);
  constexpr int32_t kErrorNotFound = 1168;
  switch (result) {
    case NotificationUpdateResult::kSucceeded: return S_OK;
    case NotificationUpdateResult::kNotificationNotFound:
      return Traced(FoldWin32Error(kErrorNotFound), "Windows found no such toast to update", name.tag);
    default: return Traced(E_FAIL, "Windows could not apply the update", name.tag);
  }
}

}  // namespace bramlith
