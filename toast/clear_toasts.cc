#include "toast/clear_toasts.h"

#include "registration/identity.h"
#include "toast/show_toast.h"
#include "toast/string_reference.h"

namespace bramlith {

HRESULT GetToastHistory(std::unique_ptr<ToastHistoryHandle>* handle) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetReadyToastManager(statics.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotificationManagerStatics2> statics2;
  hr = statics->QueryInterface(kIidIToastNotificationManagerStatics2, statics2.PutVoid());
  if (FAILED(hr)) return hr;

  auto history = std::make_unique<ToastHistoryHandle>();
  hr = statics2->get_History(history->history.Put());
  if (FAILED(hr)) return hr;

  history->applicationId = appUserModelId.c_str();
  *handle = std::move(history);
  return S_OK;
}

HRESULT ClearToasts() {
  std::unique_ptr<ToastHistoryHandle> handle;
  HRESULT hr = GetToastHistory(&handle);
  if (FAILED(hr)) return hr;
  if (handle->applicationId.empty()) return handle->history->Clear();
  StringReference id(handle->applicationId.c_str());
  return handle->history->ClearWithId(id.Get());
}

}  // namespace bramlith
