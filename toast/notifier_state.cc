/*
 * Asks the identity's notifier for its setting, and sends new binding values to a toast already
 * shown. Both paths go through GetToastNotifier, so an identity that is not ready fails before a
 * notifier is made. UpdateToast has two layers of outcome to fold into one HRESULT: that of the
 * call itself and the result value it hands back.
 */
#include "toast/notifier_state.h"

#include "platform/com_ptr.h"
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
  // Starts as a failure, so an unwritten result could not pass for success.
  NotificationUpdateResult result = NotificationUpdateResult::kFailed;
  hr = Traced(notifier2->UpdateWithTagAndGroup(data.Get(), tag.Get(), group.Get(), &result),
              "IToastNotifier2::UpdateWithTagAndGroup", name.tag);
  if (FAILED(hr)) return hr;
  constexpr int32_t kErrorNotFound = 1168;
  // A successful call says only that Windows answered; whether the toast changed is in `result`.
  switch (result) {
    case NotificationUpdateResult::kSucceeded: return S_OK;
    case NotificationUpdateResult::kNotificationNotFound:
      // 1168 is 0x490, so as an HRESULT the caller sees 0x80070490.
      return Traced(FoldWin32Error(kErrorNotFound), "Windows found no such toast to update", name.tag);
    default: return Traced(E_FAIL, "Windows could not apply the update", name.tag);
  }
}

}  // namespace bramlith
