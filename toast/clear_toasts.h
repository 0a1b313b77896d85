#pragma once
#include <memory>
#include <string>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "registration/identity.h"

namespace bramlith {

// What clearing needs for one call: the id to clear (empty for a packaged
// process) and the notification history.
struct ToastHistoryHandle {
  std::u16string applicationId;
  ComPtr<IToastNotificationHistory> history;

  ~ToastHistoryHandle() { history.Reset(); }  // the history goes before the id
};

HRESULT GetToastHistory(const Identity& identity, std::unique_ptr<ToastHistoryHandle>* handle);

// Removes the toasts shown under `identity` (a copy of the registered one
// taken by the caller) from the notification centre.
HRESULT ClearToasts(const Identity& identity);

}  // namespace bramlith
