#pragma once
#include "platform/com_interfaces.h"
#include "registration/registration.h"

namespace bramlith {

// Removes the toasts shown under `identity` (a copy of the registered one
// taken by the caller) from the notification centre.
HRESULT ClearToasts(const Identity& identity);

}  // namespace bramlith
