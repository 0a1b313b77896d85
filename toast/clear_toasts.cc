#include "toast/clear_toasts.h"

#include "addon/state.h"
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

void ClearToasts() {
  std::unique_ptr<ToastHistoryHandle> handle;
  if (FAILED(GetToastHistory(&handle))) return;
  if (handle->applicationId.empty()) {
    handle->history->Clear();
  } else {
    StringReference id(handle->applicationId.c_str());
    handle->history->ClearWithId(id.Get());
  }
}

}  // namespace bramlith
