#pragma once
#include "activation/reference_count.h"
#include "platform/com_interfaces.h"

namespace bramlith {

// The COM object Windows calls when the user clicks one of the application's
// toasts or buttons, in the running process or in one it started for it.
class NotificationActivator final : public INotificationActivationCallback {
 public:
  NotificationActivator();
  virtual ~NotificationActivator() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Activate(const char16_t* appUserModelId, const char16_t* invokedArgs,
                                     const NOTIFICATION_USER_INPUT_DATA* data,
                                     ULONG count) override;

 private:
  PinnedReferenceCount references_{1};
};

}  // namespace bramlith
