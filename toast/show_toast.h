#pragma once
#include "platform/com_interfaces.h"

namespace bramlith {

// Shows a toast from the application's XML under the registered identity.
HRESULT ShowToast(const char16_t* xml);

// 0 when toasts may be shown and cleared, else E_ILLEGAL_METHOD_CALL.
HRESULT CheckToastReadiness();

// Loads the XML into a new Windows Runtime XML document owned by the caller.
HRESULT LoadToastXml(const char16_t* xml, IXmlDocument** document);

// The notifier of the registered id, or the process's own when it is empty.
HRESULT GetToastNotifier(IToastNotifier** notifier);

// The toast manager's statics, once toasts may be used (else E_ILLEGAL_METHOD_CALL).
HRESULT GetReadyToastManager(IToastNotificationManagerStatics** statics);

}  // namespace bramlith
