#pragma once
#include "platform/com_interfaces.h"
#include "registration/registration.h"
#include "toast/toast_options.h"

namespace bramlith {

// Shows a toast from the application's XML under `identity`, a copy of the
// registered one taken by the caller, with the options set on it first. An
// option that the running Windows lacks the interface for fails the call
// with that interface's QueryInterface result: nothing is shown then.
HRESULT ShowToast(const char16_t* xml, const Identity& identity, const ToastOptions& options = {});

}  // namespace bramlith
