#include "registration/notification_activator.h"

#include "registration/click_sink.h"

namespace bramlith {

// The toast's own id is not forwarded: every toast of the process reaches
// the same callbacks, whichever id it was shown under.
HRESULT NotificationActivator::Activate(const char16_t* /*appUserModelId*/,
                                        const char16_t* invokedArgs,
                                        const NOTIFICATION_USER_INPUT_DATA* data, ULONG count) {
  DispatchActivation(invokedArgs != nullptr ? invokedArgs : u"", data, data != nullptr ? count : 0);
  return S_OK;
}

}  // namespace bramlith
