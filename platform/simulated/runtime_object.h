#pragma once
// What the stand-in runtime classes share: the notification centre they
// record into, the base of every runtime object (counted while alive, with a
// failure injectable for each interface it offers), and the small classes
// that both the toasts and the schedule hand out.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "platform/simulated/runtime_classes.h"
#include "platform/step_names.h"

namespace bramlith::simulated {

// Runtime objects alive now, in every file of the classes.
inline std::atomic<long> liveObjects{0};

struct Centre {
  std::mutex lock;
  std::vector<ShownToast> shown;
  std::vector<HistoryClearing> clearings;
  std::vector<HistoryRemoval> removals;
  std::vector<ToastUpdate> updates;
  // The schedule, each with the serial of the object that added it.
  std::vector<std::pair<uint64_t, ScheduledToast>> scheduled;
  int32_t setting = 0;
  // The user's ToastNotificationMode, a failure's HRESULT, or none: an
  // older Windows, which cannot say.
  std::optional<int32_t> notificationMode = 0;
  // The last sequence number applied to each shown toast, by index.
  std::vector<uint32_t> sequenceNumbers;
  // The handlers attached to each shown toast, by index, with the toast
  // they were attached to, while any is.
  struct Handlers {
    ComPtr<IToastNotification> toast;
    ComPtr<IToastDismissedHandler> dismissed;
    ComPtr<IToastFailedHandler> failed;
    ComPtr<IToastActivatedHandler> activated;
    bool Any() const { return dismissed || failed || activated; }
  };
  std::vector<Handlers> handlers;

  // The newest toast shown under each id, tag and group, by index: Windows
  // finds a toast by its name at once, however many are shown.
  std::unordered_map<std::u16string, size_t> named;
  static std::u16string NameKey(std::u16string_view applicationId, std::u16string_view tag,
                                std::u16string_view group) {
    std::u16string key(applicationId);
    key.append(1, u'\0').append(tag).append(1, u'\0').append(group);
    return key;
  }

  // Takes out of the centre the present toasts of the id that `matches`.
  template <typename Matches>
  void Remove(std::u16string_view applicationId, Matches matches) {
    for (ShownToast& toast : shown) {
      if (toast.present && toast.applicationId == applicationId && matches(toast)) TakeAway(toast, "removed");
    }
  }
  // Shows a toast, in the place of a present one of its tag and group; its
  // index. With the lock held.
  size_t Add(ShownToast toast, uint32_t sequenceNumber) {
    toast.present = true;
    if (toast.windowsTag) {
      const std::u16string_view group = toast.group ? std::u16string_view(*toast.group) : u"";
      if (ShownToast* earlier = Find(toast.applicationId, *toast.windowsTag, group)) TakeAway(*earlier, "replaced");
      named.insert_or_assign(NameKey(toast.applicationId, *toast.windowsTag, group), shown.size());
    }
    shown.push_back(std::move(toast));
    sequenceNumbers.push_back(sequenceNumber);
    handlers.emplace_back();
    return shown.size() - 1;
  }
  static void TakeAway(ShownToast& toast, const char* ending) {
    toast.present = false;
    toast.ending = ending;
  }
  // The present toast of that id, tag and group, if any.
  ShownToast* Find(std::u16string_view applicationId, std::u16string_view tag, std::u16string_view group) {
    auto found = named.find(NameKey(applicationId, tag, group));
    if (found == named.end() || !shown[found->second].present) return nullptr;
    return &shown[found->second];
  }
};

inline Centre& centre() {
  static Centre* instance = new Centre();  // outlives every static destructor
  return *instance;
}

// A runtime object implementing the given interfaces, counted while alive.
template <typename First, typename... Rest>
class RuntimeObject : public First, public Rest... {
 public:
  RuntimeObject() { ++liveObjects; }
  virtual ~RuntimeObject() { --liveObjects; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    HRESULT hr = E_NOINTERFACE;
    if (SameGuid(iid, IidOf<IUnknown>) || SameGuid(iid, IidOf<IInspectable>)) {
      *object = static_cast<First*>(this);
      hr = S_OK;
    } else {
      Offer<First>(iid, object, &hr) || (Offer<Rest>(iid, object, &hr) || ...);
    }
    if (SUCCEEDED(hr)) AddRef();
    return hr;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {
    *count = 0;
    *iids = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {
    *name = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {
    *level = BaseTrust;
    return S_OK;
  }

 private:
  // Whether the interface is this one; a failure injected for it is answered.
  template <typename Interface>
  bool Offer(REFIID iid, void** object, HRESULT* hr) {
    if (!SameGuid(iid, InterfaceIdentity<Interface>::iid)) return false;
    if (auto failure = TakeFailure(step::kQueryInterface<Interface>)) {
      *hr = *failure;
    } else {
      *object = static_cast<Interface*>(this);
      *hr = S_OK;
    }
    return true;
  }

  std::atomic<ULONG> references_{1};
};

class XmlDocument final : public RuntimeObject<IXmlDocument, IXmlDocumentIO, IXmlNodeSerializer> {
 public:
  XmlDocument() = default;
  explicit XmlDocument(std::u16string xml) : xml_(std::move(xml)) {}

  HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) override {
    if (auto failure = TakeFailure(step::kLoadXml)) return *failure;
    std::u16string_view text = StringOf(xml);
    HRESULT hr = CheckWellFormedXml(text);
    if (SUCCEEDED(hr)) xml_ = text;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetXml(HSTRING* xml) override {
    *xml = nullptr;
    if (auto failure = TakeFailure(step::kGetXml)) return *failure;
    return NewString(xml_, xml);
  }
  const std::u16string& xml() const { return xml_; }

 private:
  std::u16string xml_;
};

// A boxed DateTime, as the runtime hands one out.
class DateTimeBox final : public RuntimeObject<IReferenceDateTime> {
 public:
  explicit DateTimeBox(int64_t universalTime) : value_{universalTime} {}
  HRESULT STDMETHODCALLTYPE get_Value(DateTime* value) override {
    *value = value_;
    return S_OK;
  }

 private:
  DateTime value_;
};

// A read-only list of runtime objects, as the collections hand them out.
template <typename Item>
class VectorView final : public RuntimeObject<IVectorView<Item>> {
 public:
  explicit VectorView(std::vector<ComPtr<Item>> items) : items_(std::move(items)) {}

  HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, Item** item) override {
    *item = nullptr;
    constexpr HRESULT kOutOfBounds = static_cast<HRESULT>(0x8000000B);  // E_BOUNDS
    if (index >= items_.size()) return kOutOfBounds;
    *item = items_[index].Get();
    (*item)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
    *size = static_cast<UINT32>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IndexOf(Item*, UINT32*, uint8_t*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMany(UINT32, UINT32, Item**, UINT32*) override { return E_NOTIMPL; }

 private:
  std::vector<ComPtr<Item>> items_;
};

template <typename... Interfaces>
class ActivationFactory : public RuntimeObject<IActivationFactory, Interfaces...> {
 public:
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    *instance = nullptr;
    return E_NOTIMPL;
  }
};

// The factory of a class whose instances are made by ActivateInstance.
template <typename Instance, typename DefaultInterface>
class InstanceFactory final : public RuntimeObject<IActivationFactory> {
 public:
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    *instance = static_cast<DefaultInterface*>(new Instance());
    return S_OK;
  }
};

// The schedule, in scheduled_toasts.cc, as the notifier reaches it.
HRESULT AddToSchedule(std::u16string_view applicationId, IScheduledToastNotification* notification);
HRESULT RemoveFromSchedule(IScheduledToastNotification* notification);
HRESULT ListSchedule(std::u16string_view applicationId, IScheduledToastNotificationView** scheduled);
IActivationFactory* NewScheduledToastNotificationFactory();

}  // namespace bramlith::simulated
