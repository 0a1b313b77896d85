#include "toast/notifier_state.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/windows_operations.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"

namespace bramlith {

HRESULT ReadNotificationSetting(const Identity& identity, NotificationSetting* setting) {
  ComPtr<IToastNotifier> notifier;
  HRESULT hr = GetToastNotifier(identity, &notifier);
  if (FAILED(hr)) return hr;
  return Traced(notifier->get_Setting(setting), "IToastNotifier::get_Setting");
}

HRESULT ReadNotificationMode(std::optional<ToastNotificationMode>* mode) {
  mode->reset();
  ComPtr<IToastNotificationManagerStatics5> statics;
  StringReference name(runtime_class::kToastNotificationManager);
  HRESULT hr = platform::RoGetActivationFactory(name.Get(), IidOf<IToastNotificationManagerStatics5>,
                                                statics.PutVoid());
  if (hr == E_NOINTERFACE) return S_OK;  // before 10.0.23504: nothing to read
  hr = Traced(hr, "RoGetActivationFactory(IToastNotificationManagerStatics5)");
  if (FAILED(hr)) return hr;
  ComPtr<IInspectable> user;
  hr = Traced(statics->GetDefault(user.Put()), "IToastNotificationManagerStatics5::GetDefault");
  if (FAILED(hr)) return hr;
  ComPtr<IToastNotificationManagerForUser3> user3;
  hr = user.QueryTo(&user3);
  if (hr == E_NOINTERFACE) return S_OK;
  hr = Traced(hr, "QueryInterface(IToastNotificationManagerForUser3)");
  if (FAILED(hr)) return hr;
  ToastNotificationMode read = ToastNotificationMode_Unrestricted;
  hr = Traced(user3->get_NotificationMode(&read), "IToastNotificationManagerForUser3::get_NotificationMode");
  if (SUCCEEDED(hr)) *mode = read;
  return hr;
}

HRESULT UpdateToast(const Identity& identity, const WindowsName& name, const BindingValues& values,
                    uint32_t sequenceNumber) {
  ComPtr<IToastNotifier> notifier;
  HRESULT hr = GetToastNotifier(identity, &notifier);
  if (FAILED(hr)) return hr;
  ComPtr<IToastNotifier2> notifier2;
  hr = Traced(notifier.QueryTo(&notifier2), "QueryInterface(IToastNotifier2)");
  if (FAILED(hr)) return hr;
  ComPtr<INotificationData> data;
  hr = NewNotificationData(values, sequenceNumber, &data);
  if (FAILED(hr)) return hr;

  StringReference tag{std::u16string_view(name.tag)};
  StringReference group{std::u16string_view(name.group)};
  NotificationUpdateResult result = NotificationUpdateResult::kFailed;
  hr = Traced(notifier2->UpdateWithTagAndGroup(data.Get(), tag.Get(), group.Get(), &result),
              "IToastNotifier2::UpdateWithTagAndGroup", name.tag);
  if (FAILED(hr)) return hr;
  constexpr int32_t kErrorNotFound = 1168;
  switch (result) {
    case NotificationUpdateResult::kSucceeded: return S_OK;
    case NotificationUpdateResult::kNotificationNotFound:
      return Traced(FoldWin32Error(kErrorNotFound), "Windows found no such toast to update", name.tag);
    default: return Traced(E_FAIL, "Windows could not apply the update", name.tag);
  }
}

}  // namespace bramlith
