/*
 * Schedules toasts for later delivery, lists those still waiting and removes them by id or all
 * together. ScheduleToast builds the toast from XML, sets its options and hands it to the notifier
 * last. ReadSchedule and Unschedule share ForEachScheduled, which fetches the notifier's view and
 * runs a callback on each toast until one fails. What was read or removed before a failure stays
 * so.
 */
#include "toast/schedule.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"
#include "toast/toast_name.h"

namespace bramlith {
namespace {

// Options left empty make no put_Id call here, so the toast keeps the id it was created with; tag,
// group and popup go on to SetToastName. It has to run before AddToSchedule, which hands over the
// toast as it is then.
HRESULT SetScheduleOptions(const ComPtr<IScheduledToastNotification>& toast, const ScheduleOptions& options) {
  HRESULT hr = S_OK;
  if (options.id) {
    StringReference id{std::u16string_view(*options.id)};
    hr = Traced(toast->put_Id(id.Get()), "IScheduledToastNotification::put_Id", *options.id);
    if (FAILED(hr)) return hr;
  }
  return SetToastName<IScheduledToastNotification2>(toast, options.windowsTag, options.group, options.suppressPopup);
}

// The scheduled toasts of the notifier, each read by `read(toast)`.
template <typename Read>
HRESULT ForEachScheduled(const ComPtr<IToastNotifier>& notifier, Read read) {
  ComPtr<IScheduledToastNotificationView> view;
  HRESULT hr = Traced(notifier->GetScheduledToastNotifications(view.Put()),
                      "IToastNotifier::GetScheduledToastNotifications");
  if (FAILED(hr)) return hr;
  return ForEachItem(view.Get(), read);
}

HRESULT ReadId(const ComPtr<IScheduledToastNotification>& toast, std::u16string* id) {
  ReceivedString text;
  HRESULT hr = Traced(toast->get_Id(text.Put()), "IScheduledToastNotification::get_Id");
  // Copied out because `text` releases the Windows string on return; on failure `*id` keeps its
  // old value.
  if (SUCCEEDED(hr)) id->assign(text.View());
  return hr;
}

// Fills the entry field by field and stops at the first failure, so after an error `*entry` may be
// partly filled and callers should discard it.
HRESULT ReadEntry(const ComPtr<IScheduledToastNotification>& toast, ScheduledEntry* entry) {
  HRESULT hr = ReadId(toast, &entry->id);
  if (FAILED(hr)) return hr;
  DateTime time{};
  hr = Traced(toast->get_DeliveryTime(&time), "IScheduledToastNotification::get_DeliveryTime");
  if (FAILED(hr)) return hr;
  entry->deliveryTime = time.UniversalTime;
  ComPtr<IXmlDocument> content;
  hr = Traced(toast->get_Content(content.Put()), "IScheduledToastNotification::get_Content");
  // Runs only when there is a document to read; the one check below then covers both steps.
  if (SUCCEEDED(hr)) hr = ReadToastXml(content.Get(), &entry->xml);
  if (FAILED(hr)) return hr;

  return ReadToastName<IScheduledToastNotification2>(toast, &entry->windowsTag, &entry->group);
}

}  // namespace

// The XML is parsed before the identity is checked, so malformed text reports its parse error even
// when the identity is not ready. Nothing reaches the schedule until the last call, so an earlier
// failure leaves it unchanged.
HRESULT ScheduleToast(const char16_t* xml, const Identity& identity, int64_t deliveryTime,
                      const ScheduleOptions& options) {
  ComPtr<IXmlDocument> document;
  HRESULT hr = LoadToastXml(xml, &document);
  if (FAILED(hr)) return hr;
  ComPtr<IToastNotifier> notifier;
  hr = GetToastNotifier(identity, &notifier);
  if (FAILED(hr)) return hr;

  ComPtr<IScheduledToastNotification> toast;
  {
    ComPtr<IScheduledToastNotificationFactory> factory;
    hr = GetActivationFactory(runtime_class::kScheduledToastNotification, &factory);
    if (FAILED(hr)) return hr;
    // The time is passed on unchanged in 100 ns ticks: a delivery one minute later is a value
    // larger by 600,000,000.
    hr = Traced(factory->CreateScheduledToastNotification(document.Get(), DateTime{deliveryTime}, toast.Put()),
                "CreateScheduledToastNotification");
  }
  if (FAILED(hr)) return hr;
  hr = SetScheduleOptions(toast, options);
  if (FAILED(hr)) return hr;
  return Traced(notifier->AddToSchedule(toast.Get()), "IToastNotifier::AddToSchedule");
}

HRESULT ReadSchedule(const Identity& identity, std::vector<ScheduledEntry>* scheduled) {
  ComPtr<IToastNotifier> notifier;
  HRESULT hr = GetToastNotifier(identity, &notifier);
  if (FAILED(hr)) return hr;
  return ForEachScheduled(notifier, [scheduled](const ComPtr<IScheduledToastNotification>& toast) {
    ScheduledEntry entry;
    HRESULT hr = ReadEntry(toast, &entry);
    // Only complete entries are appended; returning the error below ends the walk.
    if (SUCCEEDED(hr)) scheduled->push_back(std::move(entry));
    return hr;
  });
}

HRESULT Unschedule(const std::u16string& appUserModelId, const std::optional<std::u16string>& id,
                   size_t* removed) {
  *removed = 0;
  ComPtr<IToastNotifier> notifier;
  // Skips the readiness check on purpose of the signature: the caller names an id directly, and an
  // empty one means the process's own notifier.
  HRESULT hr = GetAnyToastNotifier(appUserModelId, &notifier);
  if (FAILED(hr)) return hr;
  return ForEachScheduled(notifier, [&](const ComPtr<IScheduledToastNotification>& toast) {
    if (id) {
      std::u16string itsId;
      HRESULT hr = ReadId(toast, &itsId);
      // Two cases share this return. A failed read carries its error and stops the walk; a
      // different id carries success and moves on to the next toast. With `id` "a" and scheduled
      // ids "a", "b", "a", the middle one is skipped and `*removed` ends at 2.
      if (FAILED(hr) || itsId != *id) return hr;
    }
    HRESULT hr = Traced(notifier->RemoveFromSchedule(toast.Get()), "IToastNotifier::RemoveFromSchedule");
    // Counted after each success, so when a later removal fails the caller still learns how many
    // are gone.
    if (SUCCEEDED(hr)) ++*removed;
    return hr;
  });
}

}  // namespace bramlith
