/*
 * Copies the toasts in the notification history into plain HistoryToast values: XML, tag, group
 * and expiry. ReadToastHistory gets the history for the identity, asks its second interface for a
 * view and runs ReadHistoryToast on the items in order. The first item that fails ends the walk
 * with its error, while entries appended before it stay in the caller's vector.
 */
#include "toast/history.h"

#include "platform/com_ptr.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"
#include "toast/toast_name.h"

namespace bramlith {
namespace {

HRESULT ReadHistoryToast(const ComPtr<IToastNotification>& toast, HistoryToast* read) {
  ComPtr<IXmlDocument> content;
  HRESULT hr = Traced(toast->get_Content(content.Put()), "IToastNotification::get_Content");
  if (FAILED(hr)) return hr;
  hr = ReadToastXml(content.Get(), &read->xml);
  if (FAILED(hr)) return hr;

  ComPtr<IReferenceDateTime> expiration;
  hr = Traced(toast->get_ExpirationTime(expiration.Put()), "IToastNotification::get_ExpirationTime");
  if (FAILED(hr)) return hr;
  // A toast without an expiry succeeds with a null reference; expirationTime then stays empty,
  // which keeps "none" apart from a time of 0.
  if (expiration) {
    DateTime time{};
    hr = Traced(expiration->get_Value(&time), "IReference<DateTime>::get_Value");
    if (FAILED(hr)) return hr;
    read->expirationTime = time.UniversalTime;
  }

  return ReadToastName<IToastNotification2>(toast, &read->windowsTag, &read->group);
}

}  // namespace

HRESULT ReadToastHistory(const Identity& identity, std::vector<HistoryToast>* toasts) {
  ComPtr<IToastNotificationHistory> history;
  HRESULT hr = GetToastHistory(identity, &history);
  if (FAILED(hr)) return hr;
  ComPtr<IToastNotificationHistory2> listing;
  hr = Traced(history.QueryTo(&listing), "QueryInterface(IToastNotificationHistory2)");
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotificationView> view;
  const std::u16string& appUserModelId = *identity.appUserModelId;
  // The empty id has to take the call without an id; the other branch would pass an empty string
  // as the id to look up.
  if (appUserModelId.empty()) {
    hr = Traced(listing->GetHistory(view.Put()), "IToastNotificationHistory2::GetHistory");
  } else {
    StringReference id(appUserModelId.c_str());
    hr = Traced(listing->GetHistoryWithId(id.Get(), view.Put()), "IToastNotificationHistory2::GetHistoryWithId",
                appUserModelId);
  }
  if (FAILED(hr)) return hr;
  return ForEachItem(view.Get(), [toasts](const ComPtr<IToastNotification>& toast) {
    HistoryToast read;
    HRESULT hr = ReadHistoryToast(toast, &read);
    // Appended only once fully read, so a failure partway through a toast leaves no half-filled
    // entry.
    if (SUCCEEDED(hr)) toasts->push_back(std::move(read));
    return hr;
  });
}

}  // namespace bramlith
