// The stand-in of "Windows.UI.Notifications.ScheduledToastNotification",
// and the schedule that the notifier keeps in the centre.
#include <atomic>

#include "platform/simulated/runtime_object.h"
#include "platform/step_names.h"

namespace bramlith::simulated {
namespace {

// Each instance works on its own copy of a record. The setters change only that copy, so a
// property put after AddToSchedule does not reach the entry in the centre. The serial ties the
// object to its entry.
class ScheduledToastNotification final
    : public RuntimeObject<IScheduledToastNotification, IScheduledToastNotification2> {
 public:
  ScheduledToastNotification(std::u16string xml, int64_t deliveryTime) : serial_(NextSerial()) {
    record_.xml = std::move(xml);
    record_.deliveryTime = deliveryTime;
  }
  // One of the schedule's, as the notifier hands it out.
  ScheduledToastNotification(uint64_t serial, ScheduledToast record) : serial_(serial), record_(std::move(record)) {}

  // Every call makes a fresh document that the caller must release. Loading other XML into it
  // leaves the toast's own text as it was.
  HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument** content) override {
    *content = new XmlDocument(record_.xml);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_DeliveryTime(DateTime* value) override {
    value->UniversalTime = record_.deliveryTime;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SnoozeInterval(IInspectable** value) override {
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_MaximumSnoozeCount(UINT32* value) override {
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Id(HSTRING value) override {
    if (auto failure = TakeFailure(step::kPutId)) return *failure;
    record_.id = StringOf(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Id(HSTRING* value) override { return NewString(record_.id, value); }
  HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) override {
    if (auto failure = TakeFailure(step::OfNamed<IScheduledToastNotification2>::kPutTag)) return *failure;
    // A null HSTRING still sets the tag, to empty text. On delivery Centre::Add then names the
    // toast by that empty tag, whereas a toast whose tag was never put is not named at all.
    record_.windowsTag = StringOf(value);
    return S_OK;
  }
  // An unset tag and an empty one read alike here, since NewString gives a null HSTRING for both.
  HRESULT STDMETHODCALLTYPE get_Tag(HSTRING* value) override { return NewString(record_.windowsTag.value_or(u""), value); }
  HRESULT STDMETHODCALLTYPE put_Group(HSTRING value) override {
    if (auto failure = TakeFailure(step::OfNamed<IScheduledToastNotification2>::kPutGroup)) return *failure;
    record_.group = StringOf(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Group(HSTRING* value) override { return NewString(record_.group.value_or(u""), value); }
  HRESULT STDMETHODCALLTYPE put_SuppressPopup(uint8_t value) override {
    if (auto failure = TakeFailure(step::OfNamed<IScheduledToastNotification2>::kPutSuppressPopup)) return *failure;
    record_.suppressPopup = value != 0;
    return S_OK;
  }

  uint64_t serial() const { return serial_; }
  const ScheduledToast& record() const { return record_; }

 private:
  static uint64_t NextSerial() {
    // Atomic, so objects made on several threads at once still get different serials.
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  uint64_t serial_;
  ScheduledToast record_{};
};

class ScheduledToastNotificationFactory final : public ActivationFactory<IScheduledToastNotificationFactory> {
 public:
  // The content must be this component's own XmlDocument, as the cast does not check it. Its text
  // is copied now, so a later LoadXml on the document does not alter the toast.
  HRESULT STDMETHODCALLTYPE CreateScheduledToastNotification(IXmlDocument* content, DateTime deliveryTime,
                                                             IScheduledToastNotification** made) override {
    *made = nullptr;
    if (auto failure = TakeFailure(step::kCreateScheduledToastNotification)) return *failure;
    *made = new ScheduledToastNotification(static_cast<XmlDocument*>(content)->xml(), deliveryTime.UniversalTime);
    return S_OK;
  }
};

}  // namespace

HRESULT AddToSchedule(std::u16string_view applicationId, IScheduledToastNotification* notification) {
  if (auto failure = TakeFailure(step::kAddToSchedule)) return *failure;
  auto* scheduled = static_cast<ScheduledToastNotification*>(notification);
  // The id goes on a copy, so the caller's object can be added again under another id. Both
  // entries then carry one serial, and a single removal takes both out.
  ScheduledToast record = scheduled->record();
  record.applicationId = applicationId;
  std::lock_guard guard(centre().lock);
  centre().scheduled.emplace_back(scheduled->serial(), std::move(record));
  return S_OK;
}

// Succeeds even when nothing matches, as for a toast already delivered.
HRESULT RemoveFromSchedule(IScheduledToastNotification* notification) {
  if (auto failure = TakeFailure(step::kRemoveFromSchedule)) return *failure;
  const uint64_t serial = static_cast<ScheduledToastNotification*>(notification)->serial();
  std::lock_guard guard(centre().lock);
  std::erase_if(centre().scheduled, [&](const auto& entry) { return entry.first == serial; });
  return S_OK;
}

// Each listed toast is a new object bearing its entry's serial. That is how RemoveFromSchedule
// finds the entry when given an object from this list rather than the one first added. The list is
// a snapshot: later changes to the schedule do not show in it.
HRESULT ListSchedule(std::u16string_view applicationId, IScheduledToastNotificationView** scheduled) {
  *scheduled = nullptr;
  if (auto failure = TakeFailure(step::kGetScheduledToastNotifications)) return *failure;
  std::vector<ComPtr<IScheduledToastNotification>> items;
  {
    std::lock_guard guard(centre().lock);
    for (const auto& [serial, record] : centre().scheduled) {
      if (record.applicationId != applicationId) continue;
      *items.emplace_back().Put() = new ScheduledToastNotification(serial, record);
    }
  }
  *scheduled = new VectorView<IScheduledToastNotification>(std::move(items));
  return S_OK;
}

IActivationFactory* NewScheduledToastNotificationFactory() { return new ScheduledToastNotificationFactory(); }

std::vector<ScheduledToast> ScheduledToasts() {
  std::lock_guard guard(centre().lock);
  std::vector<ScheduledToast> scheduled;
  for (const auto& entry : centre().scheduled) scheduled.push_back(entry.second);
  return scheduled;
}

// The delivery time is not compared with any clock; the caller decides when it has come.
HRESULT DeliverScheduled(size_t index) {
  std::lock_guard guard(centre().lock);
  if (index >= centre().scheduled.size()) return E_INVALIDARG;
  // Moved out before the erase, which destroys the entry and shifts the later ones down: after
  // delivering index 0 of three, the old index 1 is the new 0.
  ScheduledToast scheduled = std::move(centre().scheduled[index].second);
  centre().scheduled.erase(centre().scheduled.begin() + static_cast<ptrdiff_t>(index));
  ShownToast shown{};
  shown.applicationId = std::move(scheduled.applicationId);
  shown.defaultNotifier = shown.applicationId.empty();
  shown.xml = std::move(scheduled.xml);
  shown.windowsTag = std::move(scheduled.windowsTag);
  shown.group = std::move(scheduled.group);
  shown.suppressPopup = scheduled.suppressPopup;
  // Add needs the lock, which the guard above still holds. It may take away a present toast of the
  // same id, tag and group.
  centre().Add(std::move(shown), 0);
  return S_OK;
}

}  // namespace bramlith::simulated
