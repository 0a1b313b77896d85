/*
 * Answers the Windows toast interfaces within the process and keeps what callers do in one shared
 * centre, which the functions at the end read and steer. CreateActivationFactory starts the path:
 * a factory makes a toast from XML, a notifier's Show copies the toast's record into the centre,
 * and the toast then gives its handlers to the centre's slot of the same index. RaiseEvent later
 * finds the handlers in that slot. Many methods ask TakeFailure first, so that a chosen step can
 * fail before it changes anything. The centre is used under its lock, but handlers are invoked
 * outside it.
 */
#include "platform/simulated/runtime_classes.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "platform/runtime_class_names.h"
#include "platform/simulated/runtime_object.h"
#include "platform/step_names.h"

namespace bramlith::simulated {
namespace {

// NotificationData's values in order, with each key's place, shared by the
// data object and the map it hands out.
struct IndexedValues {
  BindingValues values;
  // Maps a key to its index in `values`. Nothing removes an entry, so an index once given stays
  // right; a removal would have to renumber the places behind it.
  std::unordered_map<std::u16string, size_t> places;
};
using SharedValues = std::shared_ptr<IndexedValues>;

// Works on the values of a NotificationData through a shared pointer, not on a copy: an Insert
// here shows in the data object at once, and the map stays usable after the data object is gone.
class ValueMap final : public RuntimeObject<IMapStringString> {
 public:
  explicit ValueMap(SharedValues values) : values_(std::move(values)) {}

  HRESULT STDMETHODCALLTYPE Lookup(HSTRING, HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
    *size = static_cast<UINT32>(values_->values.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HasKey(HSTRING key, uint8_t* found) override {
    *found = values_->places.count(std::u16string(StringOf(key))) != 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetView(IInspectable** view) override {
    *view = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Insert(HSTRING key, HSTRING value, uint8_t* replaced) override {
    if (auto failure = TakeFailure(step::kInsert)) return *failure;
    // The size before the append is the index the new pair will get. On empty values, inserting
    // "a" gives place 0 and appends; inserting "a" again finds place 0, overwrites the text there
    // and reports `replaced`, so the order of first insertion is kept.
    auto [place, added] = values_->places.try_emplace(std::u16string(StringOf(key)), values_->values.size());
    *replaced = !added;
    if (added) {
      values_->values.emplace_back(StringOf(key), StringOf(value));
    } else {
      values_->values[place->second].second = StringOf(value);
    }
    return S_OK;
  }

 private:
  SharedValues values_;
};

// Holds the values and sequence number for a toast's data. The maps that get_Values makes are new
// objects, but they write to the same values.
class NotificationData final : public RuntimeObject<INotificationData> {
 public:
  HRESULT STDMETHODCALLTYPE get_Values(IMapStringString** values) override {
    *values = nullptr;
    // The result is already null here, so a failing call leaves no stale pointer with the caller.
    if (auto failure = TakeFailure(step::kGetValues)) return *failure;
    *values = new ValueMap(values_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SequenceNumber(UINT32* value) override {
    *value = sequenceNumber_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SequenceNumber(UINT32 value) override {
    if (auto failure = TakeFailure(step::kPutSequenceNumber)) return *failure;
    sequenceNumber_ = value;
    return S_OK;
  }

  // Refers to the live values. put_Data and UpdateWithTagAndGroup copy them, because a later
  // Insert may change them or move their storage.
  const BindingValues& values() const { return values_->values; }
  uint32_t sequenceNumber() const { return sequenceNumber_; }

 private:
  SharedValues values_ = std::make_shared<IndexedValues>();
  uint32_t sequenceNumber_ = 0;
};

// A toast as the application builds it: the setters fill a record, which Show copies, and the
// handlers wait here until ShownAt hands them to the centre. One made from the centre's record has
// no handlers and sequence number 0.
class ToastNotification final
    : public RuntimeObject<IToastNotification, IToastNotification2, IToastNotification4> {
  using NamedSteps = step::OfNamed<IToastNotification2>;

 public:
  explicit ToastNotification(std::u16string xml) { record_.xml = std::move(xml); }
  // One of the notification centre's, as its history hands it out.
  explicit ToastNotification(ShownToast shown) : record_(std::move(shown)) {}

  // Builds a new document from the stored text at each call, so edits to the returned document do
  // not reach the toast.
  HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument** content) override {
    *content = new XmlDocument(record_.xml);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ExpirationTime(IReferenceDateTime* value) override {
    if (auto failure = TakeFailure(step::kPutExpirationTime)) return *failure;
    // Null means no expiration, which clears an earlier time and counts as success.
    if (value == nullptr) {
      record_.expirationTime.reset();
      return S_OK;
    }
    DateTime time{};
    HRESULT hr = value->get_Value(&time);
    // When the value cannot be read, the earlier time stays and the caller gets the error.
    if (SUCCEEDED(hr)) record_.expirationTime = time.UniversalTime;
    return hr;
  }

  // A toast without an expiration time answers with null and S_OK, mirroring what
  // put_ExpirationTime accepts.
  HRESULT STDMETHODCALLTYPE get_ExpirationTime(IReferenceDateTime** value) override {
    *value = record_.expirationTime ? new DateTimeBox(*record_.expirationTime) : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_Dismissed(IToastDismissedHandler* handler, EventToken* token) override {
    return Attach(step::kAddDismissed, handler, &dismissed_, token, kDismissedToken);
  }
  HRESULT STDMETHODCALLTYPE remove_Dismissed(EventToken token) override {
    return Detach(step::kRemoveDismissed, token, kDismissedToken, &dismissed_, &Centre::Handlers::dismissed);
  }
  HRESULT STDMETHODCALLTYPE add_Activated(IToastActivatedHandler* handler, EventToken* token) override {
    return Attach(step::kAddActivated, handler, &activated_, token, kActivatedToken);
  }
  HRESULT STDMETHODCALLTYPE remove_Activated(EventToken token) override {
    return Detach(step::kRemoveActivated, token, kActivatedToken, &activated_, &Centre::Handlers::activated);
  }
  HRESULT STDMETHODCALLTYPE add_Failed(IToastFailedHandler* handler, EventToken* token) override {
    return Attach(step::kAddFailed, handler, &failed_, token, kFailedToken);
  }
  HRESULT STDMETHODCALLTYPE remove_Failed(EventToken token) override {
    return Detach(step::kRemoveFailed, token, kFailedToken, &failed_, &Centre::Handlers::failed);
  }

  HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) override {
    return Set(NamedSteps::kPutTag.c_str(), &record_.windowsTag, std::u16string(StringOf(value)));
  }
  // A tag never set reads as an empty string, so callers cannot tell it from one set to empty; the
  // record keeps the two apart.
  HRESULT STDMETHODCALLTYPE get_Tag(HSTRING* value) override { return NewString(record_.windowsTag.value_or(u""), value); }
  HRESULT STDMETHODCALLTYPE put_Group(HSTRING value) override {
    return Set(NamedSteps::kPutGroup.c_str(), &record_.group, std::u16string(StringOf(value)));
  }
  HRESULT STDMETHODCALLTYPE get_Group(HSTRING* value) override { return NewString(record_.group.value_or(u""), value); }
  HRESULT STDMETHODCALLTYPE put_SuppressPopup(uint8_t value) override {
    return Set(NamedSteps::kPutSuppressPopup.c_str(), &record_.suppressPopup, value != 0);
  }

  HRESULT STDMETHODCALLTYPE get_Data(INotificationData** value) override {
    *value = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_Data(INotificationData* value) override {
    if (auto failure = TakeFailure(step::kPutData)) return *failure;
    // The cast is unchecked: `value` has to be a NotificationData made by this file's factory.
    auto* data = static_cast<NotificationData*>(value);
    // Takes a copy, so values inserted or a sequence number set after this call do not reach the
    // toast until put_Data is called again.
    record_.data = data->values();
    sequenceNumber_ = data->sequenceNumber();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Priority(ToastNotificationPriority* value) override {
    *value = ToastNotificationPriority::kDefault;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_Priority(ToastNotificationPriority value) override {
    return Set(step::kPutPriority, &record_.priority, static_cast<int32_t>(value));
  }

  const ShownToast& record() const { return record_; }
  uint32_t sequenceNumber() const { return sequenceNumber_; }

  // Shown at `index`: the centre holds the handlers from now on, for
  // dismissals and failures; called with the centre's lock held.
  void ShownAt(size_t index) {
    // Noted even when no handler is attached, before the early return below.
    shownAt_ = index;
    // The slot has to exist already, so the toast must have been added to the centre first, as
    // Show does.
    Centre::Handlers& slot = centre().handlers[index];
    // With no handler there is no event to raise, so the centre does not keep the toast alive.
    if (!dismissed_ && !failed_ && !activated_) return;
    // Put takes a plain pointer without counting it, so the slot's reference is added first. The
    // handlers below follow the same pattern, and toast and centre each hold a reference of their
    // own.
    AddRef();
    *slot.toast.Put() = this;
    if (activated_) {
      activated_->AddRef();
      *slot.activated.Put() = activated_.Get();
    }
    if (dismissed_) {
      dismissed_->AddRef();
      *slot.dismissed.Put() = dismissed_.Get();
    }
    if (failed_) {
      failed_->AddRef();
      *slot.failed.Put() = failed_.Get();
    }
  }

 private:
  // One handler of each event; the token names the event.
  static constexpr int64_t kDismissedToken = 1;
  // The values differ so that a token given to the wrong remove method is refused: remove_Failed
  // expects 2 and answers 1, the token of Dismissed, with E_INVALIDARG.
  static constexpr int64_t kFailedToken = 2;
  static constexpr int64_t kActivatedToken = 3;

  // Windows calls handlers on threads of its own: an application's handler
  // must be agile (or marshalled), and the add-on's are agile and marshal as
  // free-threaded.
  template <typename Handler>
  static HRESULT Attach(const char* method, Handler* handler, ComPtr<Handler>* slot, EventToken* token,
                        int64_t value) {
    // Stores the handler in the toast alone. The centre gets it in ShownAt, so a handler added
    // after Show is not called for the toast already shown.
    if (auto failure = TakeFailure(method)) return *failure;
    ComPtr<IAgileObject> agile;
    // Only the answer matters here; the pointer obtained is released on return. The null test
    // comes first because the query goes through the handler.
    if (handler == nullptr || FAILED(handler->QueryInterface(IidOf<IAgileObject>, agile.PutVoid()))) {
      return E_INVALIDARG;
    }
    // Windows may marshal a handler it is given: the add-on's marshal as
    // free-threaded, so that no proxy leads back to the registering apartment.
    ComPtr<IMarshal> marshal;
    CLSID unmarshalClass{};
    // Asks the handler's marshaler which class would unmarshal it within the process. A class
    // other than the free-threaded marshaler's means a proxy could be used, and the handler is
    // refused.
    if (FAILED(handler->QueryInterface(IidOf<IMarshal>, marshal.PutVoid())) ||
        FAILED(marshal->GetUnmarshalClass(IidOf<Handler>, handler, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL,
                                          &unmarshalClass)) ||
        !SameGuid(unmarshalClass, kClsidInProcFreeMarshaler)) {
      return E_INVALIDARG;
    }
    if (*slot) return E_FAIL;  // one of each is all the add-on adds
    // Reached only after the checks, so a refused handler is neither counted nor stored and its
    // token is left unwritten.
    handler->AddRef();
    *slot->Put() = handler;
    token->value = value;
    return S_OK;
  }
  template <typename Handler>
  HRESULT Detach(const char* method, EventToken token, int64_t value, ComPtr<Handler>* slot,
                 ComPtr<Handler> Centre::Handlers::*shown) {
    if (auto failure = TakeFailure(method)) return *failure;
    // Covers a token of another event, a handler never added and one already removed. Toasts
    // handed out by the history end here too, since they have no handlers.
    if (token.value != value || !*slot) return E_INVALIDARG;
    slot->Reset();
    // Declared outside the locked block so that these references are dropped after the guard.
    // Dropping the last one runs the handler's own destruction, which must not happen while the
    // centre is locked.
    ComPtr<Handler> taken;
    ComPtr<IToastNotification> self;
    // A toast not yet shown has its handlers only here, and the Reset above was all there was to
    // do.
    if (shownAt_) {
      std::lock_guard guard(centre().lock);
      Centre::Handlers& entry = centre().handlers[*shownAt_];
      taken = std::move(entry.*shown);
      // The centre keeps the toast only for its handlers' sake, so the last one to go takes that
      // reference along.
      if (!entry.Any()) self = std::move(entry.toast);
    }
    return S_OK;  // what the centre held is let go outside its lock
  }

  ComPtr<IToastDismissedHandler> dismissed_;
  ComPtr<IToastFailedHandler> failed_;
  ComPtr<IToastActivatedHandler> activated_;
  // Index of this toast in the centre, empty until Show. Detach uses it to find the centre's
  // references to the handlers.
  std::optional<size_t> shownAt_;
  template <typename Value>
  static HRESULT Set(const char* method, std::optional<Value>* field, Value value) {
    // A step that fails leaves the field as it was, unset or with its earlier value.
    if (auto failure = TakeFailure(method)) return *failure;
    *field = std::move(value);
    return S_OK;
  }

  // Show copies this, so setters called afterwards do not alter the toast in the centre.
  ShownToast record_{};
  // Kept beside the record because the centre stores sequence numbers in a vector of their own.
  uint32_t sequenceNumber_ = 0;
};

// Shows and updates toasts under one application id. The id is empty for the default notifier, and
// the history matches toasts by that same id.
class ToastNotifier final : public RuntimeObject<IToastNotifier, IToastNotifier2> {
 public:
  ToastNotifier(std::u16string applicationId, bool isDefault)
      : applicationId_(std::move(applicationId)), default_(isDefault) {}

  HRESULT STDMETHODCALLTYPE Show(IToastNotification* notification) override {
    if (auto failure = TakeFailure(step::kShow)) return *failure;
    // Unchecked, so the notification has to be a ToastNotification of this file.
    auto* toast = static_cast<ToastNotification*>(notification);
    ShownToast shown = toast->record();
    // Windows refuses a payload over 5 KB; counted as the package's check
    // counts it, in UTF-16 units of the XML.
    constexpr size_t kLargestPayload = 5120;
    constexpr HRESULT kNotificationSize = static_cast<HRESULT>(0x803E0115);  // WPN_E_NOTIFICATION_SIZE
    // A payload of 5120 units passes and one of 5121 is refused. This comes before Add, so a
    // refused toast leaves no trace in the centre.
    if (shown.xml.size() > kLargestPayload) return kNotificationSize;
    shown.applicationId = applicationId_;
    shown.defaultNotifier = default_;
    // Adding the toast and linking its handlers happen under one lock, so no event can be raised
    // between them and find the slot still empty.
    std::lock_guard guard(centre().lock);
    toast->ShownAt(centre().Add(std::move(shown), toast->sequenceNumber()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Hide(IToastNotification*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddToSchedule(IScheduledToastNotification* notification) override {
    return simulated::AddToSchedule(applicationId_, notification);
  }
  HRESULT STDMETHODCALLTYPE RemoveFromSchedule(IScheduledToastNotification* notification) override {
    return simulated::RemoveFromSchedule(notification);
  }
  HRESULT STDMETHODCALLTYPE GetScheduledToastNotifications(IScheduledToastNotificationView** scheduled) override {
    return ListSchedule(applicationId_, scheduled);
  }
  HRESULT STDMETHODCALLTYPE get_Setting(NotificationSetting* value) override {
    if (auto failure = TakeFailure(step::kGetSetting)) return *failure;
    std::lock_guard guard(centre().lock);
    // One number serves for both answers: a negative one is a failure HRESULT, returned as it is,
    // and the others are the setting. E_FAIL, for example, is -2147467259 as an int32_t.
    if (centre().setting < 0) return centre().setting;
    *value = static_cast<NotificationSetting>(centre().setting);
    return S_OK;
  }

  // Merges new values into a toast already in the centre and records the attempt. The caller
  // learns only whether the toast was found; whether the values were applied stands in the
  // recorded outcome.
  HRESULT STDMETHODCALLTYPE UpdateWithTagAndGroup(INotificationData* value, HSTRING tag, HSTRING group,
                                                  NotificationUpdateResult* result) override {
    if (auto failure = TakeFailure(step::kUpdateWithTagAndGroup)) return *failure;
    auto* data = static_cast<NotificationData*>(value);
    // Starts as not found, which stays true unless Find gives a toast below.
    ToastUpdate update{applicationId_, std::u16string(StringOf(tag)), std::u16string(StringOf(group)),
                       data->values(), data->sequenceNumber(), ToastUpdate::Outcome::kNotFound};
    std::lock_guard guard(centre().lock);
    *result = NotificationUpdateResult::kNotificationNotFound;
    if (ShownToast* toast = centre().Find(applicationId_, update.windowsTag, update.group)) {
      *result = NotificationUpdateResult::kSucceeded;
      // The toast's distance from the start of `shown` is its index, and `sequenceNumbers` is
      // indexed alike.
      uint32_t& last = centre().sequenceNumbers[toast - centre().shown.data()];
      // Windows drops an update older than the one it shows; 0 always applies.
      if (update.sequenceNumber != 0 && update.sequenceNumber < last) {
        update.outcome = ToastUpdate::Outcome::kIgnoredAsOlder;
      } else {
        update.outcome = ToastUpdate::Outcome::kApplied;
        if (update.sequenceNumber != 0) last = update.sequenceNumber;
        // A toast shown without data starts from an empty list, so the whole update is appended.
        if (!toast->data) toast->data.emplace();
        BindingValues& data = *toast->data;
        data.reserve(data.size() + update.data.size());  // the keys' views below stay valid
        // Views the keys inside `data`. A short key can lie within its string object, so growing
        // the vector would leave the views dangling. With "title" and "body" present and "body"
        // and "count" in the update, room for 4 is reserved, "body" is replaced at 1 and "count"
        // is appended at 2.
        std::unordered_map<std::u16string_view, size_t> places;
        for (size_t i = 0; i < data.size(); ++i) places.emplace(data[i].first, i);
        for (const auto& [key, text] : update.data) {
          if (auto found = places.find(key); found != places.end()) {
            data[found->second].second = text;
          } else {
            data.emplace_back(key, text);
            places.emplace(data.back().first, data.size() - 1);
          }
        }
      }
    }
    // Recorded for all three outcomes; moving is fine here because the merge above has finished
    // reading the update.
    centre().updates.push_back(std::move(update));
    return S_OK;
  }

 private:
  std::u16string applicationId_;
  // Passed on to the toasts shown, so a default notifier can be told from one created with an
  // empty id.
  bool default_;
};

class DismissedEventArgs final : public RuntimeObject<IToastDismissedEventArgs> {
 public:
  explicit DismissedEventArgs(ToastDismissalReason reason) : reason_(reason) {}
  HRESULT STDMETHODCALLTYPE get_Reason(ToastDismissalReason* reason) override {
    *reason = reason_;
    return S_OK;
  }

 private:
  ToastDismissalReason reason_;
};

class FailedEventArgs final : public RuntimeObject<IToastFailedEventArgs> {
 public:
  explicit FailedEventArgs(HRESULT error) : error_(error) {}
  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) override {
    *error = error_;
    return S_OK;
  }

 private:
  HRESULT error_;
};

// Calls the handler of shown toast `index` that `pick` chooses with
// `args`, on a thread of its own, as Windows raises toast events.
template <typename Handler, typename Args>
HRESULT RaiseEvent(size_t index, ComPtr<Handler> Centre::Handlers::*pick, Args* made, bool onCallingThread = false) {
  // Takes over the arguments before anything can return, so they are released on the early exits
  // as well.
  ComPtr<Args> args;
  *args.Put() = made;  // null for Activated, whose arguments the add-on does not read
  ComPtr<IToastNotification> toast;
  ComPtr<Handler> handler;
  {
    std::lock_guard guard(centre().lock);
    if (index >= centre().handlers.size()) return E_INVALIDARG;
    Centre::Handlers& slot = centre().handlers[index];
    // Success without a call, so a caller can tell an event nobody listens to from one that was
    // handled.
    if (!(slot.*pick)) return S_FALSE;  // none attached
    // Own references keep toast and handler alive through the call, even if the handler removes
    // itself or the centre is reset meanwhile.
    slot.toast->AddRef();
    *toast.Put() = slot.toast.Get();
    (slot.*pick)->AddRef();
    *handler.Put() = (slot.*pick).Get();
  }
  // The lock is free by now, so the handler may call back into the toast or the centre.
  if (onCallingThread) return handler->Invoke(toast.Get(), args.Get());
  HRESULT result = S_OK;
  // Joining makes the call synchronous. It also keeps `result` and the other captured locals alive
  // until the thread is done with them.
  std::thread([&] { result = handler->Invoke(toast.Get(), args.Get()); }).join();
  return result;
}

// The class factories answer ActivateInstance only where Windows does.
class ToastNotificationFactory final : public ActivationFactory<IToastNotificationFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content,
                                                    IToastNotification** notification) override {
    *notification = nullptr;
    if (auto failure = TakeFailure(step::kCreateToastNotification)) return *failure;
    *notification = new ToastNotification(static_cast<XmlDocument*>(content)->xml());
    return S_OK;
  }
};

class ToastNotificationHistory final : public RuntimeObject<IToastNotificationHistory, IToastNotificationHistory2> {
 public:
  // The toasts still in the centre, oldest first: those of the process's own
  // (packaged) notifier, or of an id.
  HRESULT STDMETHODCALLTYPE GetHistory(IToastNotificationView** toasts) override {
    // The default notifier shows toasts under the empty id, so that id finds them.
    return ListHistory(step::kListHistory, u"", toasts);
  }
  HRESULT STDMETHODCALLTYPE GetHistoryWithId(HSTRING applicationId, IToastNotificationView** toasts) override {
    return ListHistory(step::kListHistoryWithId, StringOf(applicationId), toasts);
  }

  HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING group) override {
    // No tag stands for the whole group, whereas the grouped-tag methods below pass one and take
    // away at most one toast.
    return RecordRemoval(step::kRemoveGroup, false, u"", std::nullopt, StringOf(group));
  }
  HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING group, HSTRING applicationId) override {
    return RecordRemoval(step::kRemoveGroupWithId, true, StringOf(applicationId), std::nullopt, StringOf(group));
  }
  HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING tag, HSTRING group, HSTRING applicationId) override {
    return RecordRemoval(step::kRemoveGroupedTagWithId, true, StringOf(applicationId),
                         std::u16string(StringOf(tag)), StringOf(group));
  }
  HRESULT STDMETHODCALLTYPE RemoveGroupedTag(HSTRING tag, HSTRING group) override {
    return RecordRemoval(step::kRemoveGroupedTag, false, u"", std::u16string(StringOf(tag)), StringOf(group));
  }
  HRESULT STDMETHODCALLTYPE Remove(HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return RecordClearing(step::kClear, false, u""); }
  HRESULT STDMETHODCALLTYPE ClearWithId(HSTRING applicationId) override {
    return RecordClearing(step::kClearWithId, true, StringOf(applicationId));
  }

 private:
  static HRESULT ListHistory(const char* method, std::u16string_view applicationId, IToastNotificationView** toasts) {
    *toasts = nullptr;
    if (auto failure = TakeFailure(method)) return *failure;
    std::vector<ComPtr<IToastNotification>> present;
    {
      std::lock_guard guard(centre().lock);
      for (const ShownToast& toast : centre().shown) {
        // Toasts taken away stay in `shown` with `present` off, which keeps the indexes of the
        // others stable; they are only skipped here.
        if (!toast.present || toast.applicationId != applicationId) continue;
        *present.emplace_back().Put() = new ToastNotification(toast);
      }
    }
    *toasts = new VectorView<IToastNotification>(std::move(present));
    return S_OK;
  }
  static HRESULT RecordClearing(const char* method, bool withId, std::u16string_view applicationId) {
    if (auto failure = TakeFailure(method)) return *failure;
    std::lock_guard guard(centre().lock);
    // `withId` tells which of the two methods was called, which an empty id alone would not.
    centre().clearings.push_back({withId, std::u16string(applicationId)});
    centre().Remove(applicationId, [](const ShownToast&) { return true; });
    return S_OK;
  }
  static HRESULT RecordRemoval(const char* method, bool withId, std::u16string_view applicationId,
                               std::optional<std::u16string> tag, std::u16string_view group) {
    if (auto failure = TakeFailure(method)) return *failure;
    std::lock_guard guard(centre().lock);
    if (tag) {
      // Finding no such toast is no error: the removal is still recorded below and the call
      // succeeds.
      if (ShownToast* toast = centre().Find(applicationId, *tag, group)) Centre::TakeAway(*toast, "removed");
    } else {
      // An unset group equals nothing, not even an empty string, so toasts without a group are
      // left alone.
      centre().Remove(applicationId, [&](const ShownToast& toast) { return toast.group == group; });
    }
    // Last, because `tag` is moved away here and the search above still needs it.
    centre().removals.push_back({withId, std::u16string(applicationId), std::move(tag), std::u16string(group)});
    return S_OK;
  }
};

// The signed-in user's manager, as GetDefault hands it out. Where the
// simulated Windows has no notification mode (an older Windows), it lacks
// the interface that tells it.
class ToastNotificationManagerForUser final : public RuntimeObject<IToastNotificationManagerForUser3> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    // Only this interface depends on the mode. The guard ends with this block, so the base class
    // answers without the lock.
    if (SameGuid(iid, kIidIToastNotificationManagerForUser3)) {
      std::lock_guard guard(centre().lock);
      if (!centre().notificationMode) {
        *object = nullptr;
        return E_NOINTERFACE;
      }
    }
    return RuntimeObject::QueryInterface(iid, object);
  }
  HRESULT STDMETHODCALLTYPE get_NotificationMode(ToastNotificationMode* mode) override {
    if (auto failure = TakeFailure(step::kGetNotificationMode)) return *failure;
    std::lock_guard guard(centre().lock);
    const int32_t value = centre().notificationMode.value_or(0);
    // As with the setting, a negative number is a failure to return and not a mode.
    if (value < 0) return value;
    *mode = static_cast<ToastNotificationMode>(value);
    return S_OK;
  }
};

class ToastNotificationManagerStatics final
    : public ActivationFactory<IToastNotificationManagerStatics, IToastNotificationManagerStatics2,
                               IToastNotificationManagerStatics5> {
 public:
  HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) override {
    *manager = nullptr;
    // The manager is handed out even when the mode interface is lacking; callers find that out
    // through QueryInterface.
    if (auto failure = TakeFailure(step::kGetDefault)) return *failure;
    *manager = static_cast<IToastNotificationManagerForUser3*>(new ToastNotificationManagerForUser());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** notifier) override {
    *notifier = nullptr;
    if (auto failure = TakeFailure(step::kCreateToastNotifier)) return *failure;
    *notifier = new ToastNotifier(u"", true);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING applicationId,
                                                      IToastNotifier** notifier) override {
    *notifier = nullptr;
    if (auto failure = TakeFailure(step::kCreateToastNotifierWithId)) return *failure;
    *notifier = new ToastNotifier(std::u16string(StringOf(applicationId)), false);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory** history) override {
    *history = nullptr;
    if (auto failure = TakeFailure(step::kGetHistory)) return *failure;
    *history = new ToastNotificationHistory();
    return S_OK;
  }
};

}  // namespace

// Chooses the factory by exact class name. The caller receives a new factory at each call, or null
// for a name not listed.
IActivationFactory* CreateActivationFactory(std::u16string_view className) {
  if (className == runtime_class::kXmlDocument) return new InstanceFactory<XmlDocument, IXmlDocument>();
  if (className == runtime_class::kNotificationData) {
    return new InstanceFactory<NotificationData, INotificationData>();
  }
  if (className == runtime_class::kToastNotificationManager) {
    return new ToastNotificationManagerStatics();
  }
  if (className == runtime_class::kToastNotification) return new ToastNotificationFactory();
  if (className == runtime_class::kScheduledToastNotification) return NewScheduledToastNotificationFactory();
  return nullptr;
}

// Returns a copy made under the lock, as do the other readers below; a reference would be open to
// changes by other threads once the lock is released.
std::vector<ShownToast> ShownToasts() {
  std::lock_guard guard(centre().lock);
  return centre().shown;
}

size_t ShownToastCount() {
  std::lock_guard guard(centre().lock);
  return centre().shown.size();
}

// Copies a single toast, or gives nothing for an index past the end, so a caller need not check
// the count under a separate lock.
std::optional<ShownToast> ShownToastAt(size_t index) {
  std::lock_guard guard(centre().lock);
  if (index >= centre().shown.size()) return std::nullopt;
  return centre().shown[index];
}

std::vector<HistoryClearing> HistoryClearings() {
  std::lock_guard guard(centre().lock);
  return centre().clearings;
}

HRESULT DismissShown(size_t index, int32_t reason, bool onCallingThread) {
  {
    std::lock_guard guard(centre().lock);
    // Only the ending is noted and `present` is not touched here, unlike a failure or a click,
    // which go through TakeAway. The ending is set before the event, so a handler that looks sees
    // it.
    if (index < centre().shown.size()) centre().shown[index].ending = "dismissed";  // into the centre, or gone
  }
  return RaiseEvent(index, &Centre::Handlers::dismissed,
                    new DismissedEventArgs(static_cast<ToastDismissalReason>(reason)), onCallingThread);
}

HRESULT FailShown(size_t index, HRESULT error) {
  {
    std::lock_guard guard(centre().lock);
    if (index < centre().shown.size()) Centre::TakeAway(centre().shown[index], "failed");
  }
  // The event follows even if the toast had been taken away before, since its handlers stay in
  // their slot until detached or reset.
  return RaiseEvent(index, &Centre::Handlers::failed, new FailedEventArgs(error));
}

HRESULT ActivateShown(size_t index) {
  {
    std::lock_guard guard(centre().lock);
    if (index < centre().shown.size()) Centre::TakeAway(centre().shown[index], "activated");  // a click takes it away
  }
  return RaiseEvent(index, &Centre::Handlers::activated, static_cast<IInspectable*>(nullptr));
}

std::vector<HistoryRemoval> HistoryRemovals() {
  std::lock_guard guard(centre().lock);
  return centre().removals;
}

std::vector<ToastUpdate> ToastUpdates() {
  std::lock_guard guard(centre().lock);
  return centre().updates;
}

// Takes a setting from 0 up or a negative HRESULT, which get_Setting then returns as its failure.
void SetNotificationSetting(int32_t settingOrFailure) {
  std::lock_guard guard(centre().lock);
  centre().setting = settingOrFailure;
}

// An empty value makes the manager deny the mode interface, while a negative one keeps the
// interface and makes reading the mode fail.
void SetNotificationMode(std::optional<int32_t> modeOrFailure) {
  std::lock_guard guard(centre().lock);
  centre().notificationMode = modeOrFailure;
}

long LiveRuntimeObjects() { return liveObjects.load(); }

void ResetToasts(bool keepCentre) {
  // Declared before the guard and so destroyed after it: the handlers and toasts swapped in here
  // are released once the lock is free.
  std::vector<Centre::Handlers> released;  // let go outside the lock
  std::lock_guard guard(centre().lock);
  released.swap(centre().handlers);
  // Setting and mode go back to 0 in both cases. For the mode this is a value and not an empty
  // one, so the interface is available again.
  centre().setting = 0;
  centre().notificationMode = 0;
  if (keepCentre) {
    // Slots and toasts share their indexes, so the kept toasts need a slot each, now empty:
    // raising an event for one of them gives S_FALSE.
    centre().handlers.resize(centre().shown.size());
    return;
  }
  // These go together, since an index into `shown` left behind in another list would point at a
  // different toast after the next Show.
  centre().shown.clear();
  centre().named.clear();
  centre().sequenceNumbers.clear();
  centre().clearings.clear();
  centre().removals.clear();
  centre().updates.clear();
  centre().scheduled.clear();
}

}  // namespace bramlith::simulated
