#pragma once
#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/registration.h"
#include "toast/event_registration.h"
#include "toast/toast_options.h"

namespace bramlith {

// Shows a toast from the application's XML under `identity`, a copy of the
// registered one taken by the caller, with the options set on it first. An
// option that the running Windows lacks the interface for fails the call
// with that interface's QueryInterface result: nothing is shown then.
// With handlers, `registrations` receives them once the toast is shown; they
// are removed again when it is not.
HRESULT ShowToast(const char16_t* xml, const Identity& identity, const ToastOptions& options = {},
                  const ToastEventHandlers& handlers = {}, ToastEventRegistrations* registrations = nullptr);

}  // namespace bramlith
