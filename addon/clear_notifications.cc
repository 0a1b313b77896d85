#include "addon/handlers.h"
#include "toast/clear_toasts.h"

namespace bramlith {

// Reports nothing: a centre that cannot be cleared is not the caller's to fix.
void ClearNotifications(const Napi::CallbackInfo& /*info*/) { ClearToasts(); }

}  // namespace bramlith
