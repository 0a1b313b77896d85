#pragma once
#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/registration.h"

namespace bramlith {

// Shows a toast from the application's XML under `identity`, a copy of the
// registered one taken by the caller.
HRESULT ShowToast(const char16_t* xml, const Identity& identity);

// The toast manager's statics, once `identity` is ready for toasts (else
// E_ILLEGAL_METHOD_CALL).
HRESULT GetReadyToastManager(const Identity& identity,
                             ComPtr<IToastNotificationManagerStatics>* statics);

}  // namespace bramlith
