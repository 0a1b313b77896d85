/*
 * Reads the toasts that the notification centre holds for an identity into plain HistoryToast
 * values. ReadToastHistory gets the history object, asks it for the listing interface and walks
 * the resulting view, and ReadHistoryToast copies out each toast's XML, expiration time and name.
 */
#include "toast/history.h"

#include "platform/com_ptr.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"
#include "toast/toast_name.h"

namespace bramlith {
namespace {

// Can fail with `read` partly filled, so the caller keeps the result only on success.
HRESULT ReadHistoryToast(const ComPtr<IToastNotification>& toast, HistoryToast* read) {
  ComPtr<IXmlDocument> content;
  BRAMLITH_RETURN_IF_FAILED(toast->get_Content(content.Put()), "IToastNotification::get_Content");
  BRAMLITH_RETURN_IF_FAILED(ReadToastXml(content.Get(), &read->xml));

  ComPtr<IReferenceDateTime> expiration;
  BRAMLITH_RETURN_IF_FAILED(toast->get_ExpirationTime(expiration.Put()), "IToastNotification::get_ExpirationTime");
  // A null reference means that the toast has no expiration time; the field then keeps its initial
  // value.
  if (expiration) {
    DateTime time{};
    BRAMLITH_RETURN_IF_FAILED(expiration->get_Value(&time), "IReference<DateTime>::get_Value");
    read->expirationTime = time.UniversalTime;
  }

  return ReadToastName<IToastNotification2>(toast, &read->windowsTag, &read->group);
}

}  // namespace

HRESULT ReadToastHistory(const Identity& identity, std::vector<HistoryToast>* toasts) {
  ComPtr<IToastNotificationHistory> history;
  BRAMLITH_RETURN_IF_FAILED(GetToastHistory(identity, &history));
  ComPtr<IToastNotificationHistory2> listing;
  BRAMLITH_RETURN_IF_FAILED(history.QueryTo(&listing), step::kQueryInterface<IToastNotificationHistory2>.c_str());

  ComPtr<IToastNotificationView> view;
  const std::u16string& appUserModelId = *identity.appUserModelId;
  // An empty ID selects the call that takes none, leaving Windows to work out the application
  // itself.
  if (appUserModelId.empty()) {
    BRAMLITH_RETURN_IF_FAILED(listing->GetHistory(view.Put()), step::kListHistory);
  } else {
    StringReference id(appUserModelId.c_str());
    BRAMLITH_RETURN_IF_FAILED(listing->GetHistoryWithId(id.Get(), view.Put()),
                              step::kListHistoryWithId, appUserModelId);
  }
  // Toasts are appended, so earlier contents of the vector stay, and after a failure it may hold
  // those read before it.
  return ForEachItem(view.Get(), [toasts](const ComPtr<IToastNotification>& toast) {
    HistoryToast read;
    HRESULT hr = ReadHistoryToast(toast, &read);
    if (SUCCEEDED(hr)) toasts->push_back(std::move(read));
    return hr;
  });
}

}  // namespace bramlith
