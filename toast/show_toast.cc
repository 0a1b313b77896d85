#include "toast/show_toast.h"

#include <new>

#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "toast/string_reference.h"
#include "toast/toast_name.h"
#include "toast/toast_manager.h"

namespace bramlith {
namespace {

// The boxed DateTime that ExpirationTime takes. Immutable, so any thread may
// read it.
class DateTimeReference final : public ComObject<IReferenceDateTime, ServerShare::kNone, Agility::kAgile> {
 public:
  explicit DateTimeReference(int64_t universalTime) : value_{universalTime} {}

  // Hands out a copy of the value, so the caller cannot alter the one held here.
  HRESULT STDMETHODCALLTYPE get_Value(DateTime* value) override {
    if (value == nullptr) return E_POINTER;
    *value = value_;
    return S_OK;
  }
  // The three IInspectable methods give the least a caller can be told: no interface ids, a null
  // HSTRING, which stands for the empty string, and base trust.
  HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) override {
    *count = 0;
    *iids = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING* name) override {
    *name = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel* level) override {
    *level = BaseTrust;
    return S_OK;
  }

 private:
  DateTime value_;
};

// Gives SetToastName the same signature as the two setters below, so that ShowToast can run all
// three in one loop.
HRESULT SetNameAndPopup(const ComPtr<IToastNotification>& toast, const ToastOptions& options) {
  return SetToastName<IToastNotification2>(toast, options.windowsTag, options.group, options.suppressPopup);
}

HRESULT SetDataAndPriority(const ComPtr<IToastNotification>& toast, const ToastOptions& options) {
  if (!options.data && !options.priority) return S_OK;
  ComPtr<IToastNotification4> toast4;
  BRAMLITH_RETURN_IF_FAILED(toast.QueryTo(&toast4), step::kQueryInterface<IToastNotification4>.c_str());
  if (options.data) {
    ComPtr<INotificationData> data;
    BRAMLITH_RETURN_IF_FAILED(NewNotificationData(*options.data, 0, &data));
    BRAMLITH_RETURN_IF_FAILED(toast4->put_Data(data.Get()), step::kPutData);
  }
  if (!options.priority) return S_OK;
  return Traced(toast4->put_Priority(*options.priority), step::kPutPriority);
}

HRESULT SetExpirationTime(const ComPtr<IToastNotification>& toast, const ToastOptions& options) {
  if (!options.expirationTime) return S_OK;
  ComPtr<IReferenceDateTime> time;
  *time.Put() = new (std::nothrow) DateTimeReference(*options.expirationTime);
  if (!time) return E_OUTOFMEMORY;
  return Traced(toast->put_ExpirationTime(time.Get()), step::kPutExpirationTime);
}

}  // namespace

HRESULT ShowToast(const char16_t* xml, const Identity& identity, const ToastOptions& options,
                  const ToastEventHandlers& handlers, ToastEventRegistrations* registrations) {
  ComPtr<IXmlDocument> document;
  ComPtr<IToastNotifier> notifier;
  BRAMLITH_RETURN_IF_FAILED(LoadToastFor(xml, identity, &document, &notifier));

  ComPtr<IToastNotification> toast;
  {
    ComPtr<IToastNotificationFactory> factory;
    BRAMLITH_RETURN_IF_FAILED(GetActivationFactory(runtime_class::kToastNotification, &factory));
    BRAMLITH_RETURN_IF_FAILED(factory->CreateToastNotification(document.Get(), toast.Put()),
                              step::kCreateToastNotification);
  }

  for (auto set : {SetNameAndPopup, SetDataAndPriority, SetExpirationTime}) {
    BRAMLITH_RETURN_IF_FAILED(set(toast, options));
  }
  if (!handlers.Any()) return Traced(notifier->Show(toast.Get()), step::kShow);
  ToastEventRegistrations registered;
  HRESULT hr = RegisterToastEventHandlers(toast.Get(), handlers, &registered);
  if (SUCCEEDED(hr)) hr = Traced(notifier->Show(toast.Get()), step::kShow);
  // Not shown: the registrations go, and remove the handlers.
  if (SUCCEEDED(hr)) *registrations = std::move(registered);
  return hr;
}

}  // namespace bramlith
