#include "activation/notification_activator.h"

#include "activation/dispatch.h"
#include "registration/server_module.h"

namespace bramlith {

NotificationActivator::NotificationActivator() {
  if (ServerModule* module = ServerModule::Existing()) module->IncrementObjectCount();
}

HRESULT NotificationActivator::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!SameGuid(iid, kIidIUnknown) && !SameGuid(iid, kIidINotificationActivationCallback)) {
    return E_NOINTERFACE;
  }
  *object = static_cast<INotificationActivationCallback*>(this);
  AddRef();
  return S_OK;
}

ULONG NotificationActivator::AddRef() { return references_.Increment(); }

ULONG NotificationActivator::Release() {
  ULONG remaining = references_.Decrement();
  if (remaining == 0) {
    delete this;
    if (ServerModule* module = ServerModule::Existing()) module->DecrementObjectCount();
  }
  return remaining;
}

// The toast's own id and any text the user typed into it are not forwarded:
// the application identifies a click by its arguments alone.
HRESULT NotificationActivator::Activate(const char16_t* /*appUserModelId*/,
                                        const char16_t* invokedArgs,
                                        const NOTIFICATION_USER_INPUT_DATA* /*data*/,
                                        ULONG /*count*/) {
  DispatchActivation(invokedArgs != nullptr ? invokedArgs : u"");
  return S_OK;
}

}  // namespace bramlith
