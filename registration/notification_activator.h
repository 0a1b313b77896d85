#pragma once
#include "platform/com_object.h"

namespace bramlith {

// The COM object Windows calls when the user clicks one of the application's
// toasts or buttons, in the running process or in one it started for it.
// While one exists, it keeps the process serving COM.
class NotificationActivator final
    : public ComObject<INotificationActivationCallback, ServerShare::kHeld> {
 public:
  HRESULT STDMETHODCALLTYPE Activate(const char16_t* appUserModelId, const char16_t* invokedArgs,
                                     const NOTIFICATION_USER_INPUT_DATA* data,
                                     ULONG count) override;
};

}  // namespace bramlith
