#include "toast/schedule.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_manager.h"
#include "toast/toast_name.h"

namespace bramlith {
namespace {

HRESULT SetScheduleOptions(const ComPtr<IScheduledToastNotification>& toast, const ScheduleOptions& options) {
  if (options.id) {
    StringReference id{std::u16string_view(*options.id)};
    BRAMLITH_RETURN_IF_FAILED(toast->put_Id(id.Get()), step::kPutId, *options.id);
  }
  return SetToastName<IScheduledToastNotification2>(toast, options.windowsTag, options.group, options.suppressPopup);
}

// The scheduled toasts of the notifier, each read by `read(toast)`.
template <typename Read>
HRESULT ForEachScheduled(const ComPtr<IToastNotifier>& notifier, Read read) {
  ComPtr<IScheduledToastNotificationView> view;
  BRAMLITH_RETURN_IF_FAILED(notifier->GetScheduledToastNotifications(view.Put()),
                            step::kGetScheduledToastNotifications);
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

HRESULT ReadEntry(const ComPtr<IScheduledToastNotification>& toast, ScheduledEntry* entry) {
  BRAMLITH_RETURN_IF_FAILED(ReadId(toast, &entry->id));
  DateTime time{};
  BRAMLITH_RETURN_IF_FAILED(toast->get_DeliveryTime(&time), "IScheduledToastNotification::get_DeliveryTime");
  entry->deliveryTime = time.UniversalTime;
  ComPtr<IXmlDocument> content;
  BRAMLITH_RETURN_IF_FAILED(toast->get_Content(content.Put()), "IScheduledToastNotification::get_Content");
  BRAMLITH_RETURN_IF_FAILED(ReadToastXml(content.Get(), &entry->xml));

  return ReadToastName<IScheduledToastNotification2>(toast, &entry->windowsTag, &entry->group);
}

}  // namespace

HRESULT ScheduleToast(const char16_t* xml, const Identity& identity, int64_t deliveryTime,
                      const ScheduleOptions& options) {
  ComPtr<IXmlDocument> document;
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(LoadToastFor(xml, identity, &document, &notifier));

  ComPtr<IScheduledToastNotification> toast;
  {
    ComPtr<IScheduledToastNotificationFactory> factory;
    BRAMLITH_RETURN_IF_FAILED(GetActivationFactory(runtime_class::kScheduledToastNotification, &factory));
    BRAMLITH_RETURN_IF_FAILED(
        factory->CreateScheduledToastNotification(document.Get(), DateTime{deliveryTime}, toast.Put()),
        step::kCreateScheduledToastNotification);
  }
  BRAMLITH_RETURN_IF_FAILED(SetScheduleOptions(toast, options));
  return Traced(notifier->AddToSchedule(toast.Get()), step::kAddToSchedule);
}

HRESULT ReadSchedule(const Identity& identity, std::vector<ScheduledEntry>* scheduled) {
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(GetToastNotifier(identity, &notifier));
  return ForEachScheduled(notifier, [scheduled](const ComPtr<IScheduledToastNotification>& toast) {
    ScheduledEntry entry;
    HRESULT hr = ReadEntry(toast, &entry);
    if (SUCCEEDED(hr)) scheduled->push_back(std::move(entry));
    return hr;
  });
}

HRESULT Unschedule(const std::u16string& appUserModelId, const std::optional<std::u16string>& id,
                   size_t* removed) {
  *removed = 0;
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(GetAnyToastNotifier(appUserModelId, &notifier));
  return ForEachScheduled(notifier, [&](const ComPtr<IScheduledToastNotification>& toast) {
    if (id) {
      std::u16string itsId;
      HRESULT hr = ReadId(toast, &itsId);
      if (FAILED(hr) || itsId != *id) return hr;
    }
    HRESULT hr = Traced(notifier->RemoveFromSchedule(toast.Get()), step::kRemoveFromSchedule);
    if (SUCCEEDED(hr)) ++*removed;
    return hr;
  });
}

}  // namespace bramlith
