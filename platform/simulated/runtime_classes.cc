#include "platform/simulated/runtime_classes.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/runtime_class_names.h"

namespace bramlith::simulated {
namespace {

std::atomic<long> liveObjects{0};

struct Centre {
  std::mutex lock;
  std::vector<ShownToast> shown;
  std::vector<HistoryClearing> clearings;
};

Centre& centre() {
  static Centre* instance = new Centre();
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
    if (auto failure = TakeFailure(std::string("QueryInterface:") + InterfaceIdentity<Interface>::name)) {
      *hr = *failure;
    } else {
      *object = static_cast<Interface*>(this);
      *hr = S_OK;
    }
    return true;
  }

  std::atomic<ULONG> references_{1};
};

class XmlDocument final : public RuntimeObject<IXmlDocument, IXmlDocumentIO> {
 public:
  HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) override {
    if (auto failure = TakeFailure("LoadXml")) return *failure;
    std::u16string_view text = StringOf(xml);
    HRESULT hr = CheckWellFormedXml(text);
    if (SUCCEEDED(hr)) xml_ = text;
    return hr;
  }
  const std::u16string& xml() const { return xml_; }

 private:
  std::u16string xml_;
};

class ToastNotification final : public RuntimeObject<IToastNotification> {
 public:
  explicit ToastNotification(std::u16string xml) : xml_(std::move(xml)) {}
  const std::u16string& xml() const { return xml_; }

 private:
  std::u16string xml_;
};

class ToastNotifier final : public RuntimeObject<IToastNotifier> {
 public:
  ToastNotifier(std::u16string applicationId, bool isDefault)
      : applicationId_(std::move(applicationId)), default_(isDefault) {}

  HRESULT STDMETHODCALLTYPE Show(IToastNotification* notification) override {
    if (auto failure = TakeFailure("Show")) return *failure;
    auto* toast = static_cast<ToastNotification*>(notification);
    std::lock_guard guard(centre().lock);
    centre().shown.push_back({applicationId_, default_, toast->xml()});
    return S_OK;
  }

 private:
  std::u16string applicationId_;
  bool default_;
};

// The class factories answer ActivateInstance only where Windows does.
template <typename... Interfaces>
class ActivationFactory : public RuntimeObject<IActivationFactory, Interfaces...> {
 public:
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    *instance = nullptr;
    return E_NOTIMPL;
  }
};

class XmlDocumentFactory final : public RuntimeObject<IActivationFactory> {
 public:
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    *instance = static_cast<IXmlDocument*>(new XmlDocument());
    return S_OK;
  }
};

class ToastNotificationFactory final : public ActivationFactory<IToastNotificationFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content,
                                                    IToastNotification** notification) override {
    *notification = nullptr;
    if (auto failure = TakeFailure("CreateToastNotification")) return *failure;
    *notification = new ToastNotification(static_cast<XmlDocument*>(content)->xml());
    return S_OK;
  }
};

class ToastNotificationHistory final : public RuntimeObject<IToastNotificationHistory> {
 public:
  HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING, HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING, HSTRING, HSTRING) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RemoveGroupedTag(HSTRING, HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return Record("Clear", false, u""); }
  HRESULT STDMETHODCALLTYPE ClearWithId(HSTRING applicationId) override {
    return Record("ClearWithId", true, StringOf(applicationId));
  }

 private:
  static HRESULT Record(const char* method, bool withId, std::u16string_view applicationId) {
    if (auto failure = TakeFailure(method)) return *failure;
    std::lock_guard guard(centre().lock);
    centre().clearings.push_back({withId, std::u16string(applicationId)});
    return S_OK;
  }
};

class ToastNotificationManagerStatics final
    : public ActivationFactory<IToastNotificationManagerStatics, IToastNotificationManagerStatics2> {
 public:
  HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** notifier) override {
    *notifier = nullptr;
    if (auto failure = TakeFailure("CreateToastNotifier")) return *failure;
    *notifier = new ToastNotifier(u"", true);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING applicationId,
                                                      IToastNotifier** notifier) override {
    *notifier = nullptr;
    if (auto failure = TakeFailure("CreateToastNotifierWithId")) return *failure;
    *notifier = new ToastNotifier(std::u16string(StringOf(applicationId)), false);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory** history) override {
    *history = nullptr;
    if (auto failure = TakeFailure("get_History")) return *failure;
    *history = new ToastNotificationHistory();
    return S_OK;
  }
};

}  // namespace

IActivationFactory* CreateActivationFactory(std::u16string_view className) {
  if (className == runtime_class::kXmlDocument) return new XmlDocumentFactory();
  if (className == runtime_class::kToastNotificationManager) {
    return new ToastNotificationManagerStatics();
  }
  if (className == runtime_class::kToastNotification) return new ToastNotificationFactory();
  return nullptr;
}

std::vector<ShownToast> ShownToasts() {
  std::lock_guard guard(centre().lock);
  return centre().shown;
}

std::vector<HistoryClearing> HistoryClearings() {
  std::lock_guard guard(centre().lock);
  return centre().clearings;
}

long LiveRuntimeObjects() { return liveObjects.load(); }

void ResetToasts() {
  std::lock_guard guard(centre().lock);
  centre().shown.clear();
  centre().clearings.clear();
}

}  // namespace bramlith::simulated
