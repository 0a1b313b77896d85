#pragma once
#include <optional>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/registration.h"
#include "toast/toast_options.h"

namespace bramlith {

// Handlers of the toast's Dismissed and Failed events, added before Show so
// that no event is missed; either may be null.
struct ToastEventHandlers {
  IToastDismissedHandler* dismissed = nullptr;
  IToastFailedHandler* failed = nullptr;
};

// A shown toast whose handlers are attached: what it takes to remove them.
struct AttachedHandlers {
  ComPtr<IToastNotification> toast;
  std::optional<EventToken> dismissed;
  std::optional<EventToken> failed;
};

// Removes the handlers and lets the toast go. Any thread.
void DetachHandlers(AttachedHandlers attached);

// Shows a toast from the application's XML under `identity`, a copy of the
// registered one taken by the caller, with the options set on it first. An
// option that the running Windows lacks the interface for fails the call
// with that interface's QueryInterface result: nothing is shown then.
// With handlers, `attached` receives them once the toast is shown; they are
// removed again when it is not.
HRESULT ShowToast(const char16_t* xml, const Identity& identity, const ToastOptions& options = {},
                  const ToastEventHandlers& handlers = {}, AttachedHandlers* attached = nullptr);

}  // namespace bramlith
