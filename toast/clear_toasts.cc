/*
 * Clears one identity's toasts from the notification centre. GetToastHistory gets the toast
 * manager ready, asks it for the interface that offers the history and fetches that; ClearToasts
 * then clears with or without an id. The first failing step ends the call with its HRESULT.
 */
#include "toast/clear_toasts.h"

#include <memory>
#include <string>

#include "platform/com_ptr.h"
#include "platform/trace.h"
#include "registration/registration.h"
#include "toast/show_toast.h"
#include "toast/string_reference.h"

namespace bramlith {
namespace {

// What clearing needs for one call: the id to clear (empty for a packaged
// process) and the notification history.
struct ToastHistoryHandle {
  std::u16string applicationId;
  ComPtr<IToastNotificationHistory> history;

  ~ToastHistoryHandle() { history.Reset(); }  // the history goes before the id
};

HRESULT GetToastHistory(const Identity& identity, std::unique_ptr<ToastHistoryHandle>* handle) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetReadyToastManager(identity, &statics);
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotificationManagerStatics2> statics2;
  hr = Traced(statics.QueryTo(&statics2),
              "QueryInterface(IToastNotificationManagerStatics2)");
  if (FAILED(hr)) return hr;

  auto history = std::make_unique<ToastHistoryHandle>();
  hr = Traced(statics2->get_History(history->history.Put()), "get_History");
  if (FAILED(hr)) return hr;

  // The id must hold a value by now, even if an empty one. The handle is passed out only after
  // this, so a failure leaves the caller's pointer null.
  history->applicationId = *identity.appUserModelId;
  *handle = std::move(history);
  return S_OK;
}

}  // namespace

HRESULT ClearToasts(const Identity& identity) {
  std::unique_ptr<ToastHistoryHandle> handle;
  HRESULT hr = GetToastHistory(identity, &handle);
  if (FAILED(hr)) return hr;
  // A packaged process has its identity from its package, so it clears without naming an id.
  if (handle->applicationId.empty()) return Traced(handle->history->Clear(), "IToastNotificationHistory::Clear");
  StringReference id(handle->applicationId.c_str());
  return Traced(handle->history->ClearWithId(id.Get()), "IToastNotificationHistory::ClearWithId",
                handle->applicationId);
}

}  // namespace bramlith
