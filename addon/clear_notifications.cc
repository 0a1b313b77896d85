#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "registration/registration.h"
#include "toast/remove_toasts.h"

namespace bramlith {

// Reports nothing: a centre that cannot be cleared is not the caller's to fix.
void ClearNotifications(const Napi::CallbackInfo& info) {
  // The cleared toasts are gone, and with them every click their callbacks
  // waited for; toasts shown under an earlier id stay, and so do theirs.
  Identity identity = CurrentIdentity();
  if (SUCCEEDED(ClearToasts(identity))) ReleaseTagCallbacks(info.Env(), *identity.appUserModelId);
}

}  // namespace bramlith
