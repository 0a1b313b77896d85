#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "toast/clear_toasts.h"

namespace bramlith {

// Reports nothing: a centre that cannot be cleared is not the caller's to fix.
void ClearNotifications(const Napi::CallbackInfo& info) {
  // The toasts are gone, and with them every click their callbacks waited for.
  if (SUCCEEDED(ClearToasts())) ReleaseTagCallbacks(info.Env());
}

}  // namespace bramlith
