#pragma once
// Taking the application's toasts out of the notification centre, under
// `identity`, a copy of the registered one taken by the caller.
#include <string>

#include "platform/com_interfaces.h"
#include "registration/registration.h"
#include "toast/toast_options.h"

namespace bramlith {

// Every toast shown under the identity's id.
HRESULT ClearToasts(const Identity& identity);
// Every toast of that id (empty: the package's), registered or not.
HRESULT ClearToastsOf(const std::u16string& appUserModelId);
// The toast of that Windows tag and group.
HRESULT RemoveToast(const Identity& identity, const WindowsName& name);
// Every toast of the group.
HRESULT RemoveToastGroup(const Identity& identity, const std::u16string& group);

}  // namespace bramlith
