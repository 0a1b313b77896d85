#pragma once
#include "platform/com_interfaces.h"
#include "registration/identity.h"

namespace bramlith {

// Shows a toast from the application's XML under `identity`, a copy of the
// registered one taken by the caller.
HRESULT ShowToast(const char16_t* xml, const Identity& identity);

// 0 when toasts may be shown and cleared under `identity`, else
// E_ILLEGAL_METHOD_CALL. A packaged process is ready once its activator is.
HRESULT CheckToastReadiness(const Identity& identity);

// Loads the XML into a new Windows Runtime XML document owned by the caller.
HRESULT LoadToastXml(const char16_t* xml, IXmlDocument** document);

// The notifier of the identity's id, or the process's own when it is empty.
HRESULT GetToastNotifier(const Identity& identity, IToastNotifier** notifier);

// The toast manager's statics, once toasts may be used (else E_ILLEGAL_METHOD_CALL).
HRESULT GetReadyToastManager(const Identity& identity, IToastNotificationManagerStatics** statics);

}  // namespace bramlith
