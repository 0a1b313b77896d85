#include "toast/show_toast.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "registration/registration.h"
#include "toast/string_reference.h"

namespace bramlith {
namespace {

// The activation factory of a runtime class, as the interface asked for.
template <typename Factory>
HRESULT GetActivationFactory(std::u16string_view className, ComPtr<Factory>* factory) {
  StringReference name(className);
  return Traced(platform::RoGetActivationFactory(name.Get(), IidOf<Factory>, factory->PutVoid()),
                "RoGetActivationFactory", className);
}

// Loads the XML into a new Windows Runtime XML document owned by the caller.
HRESULT LoadToastXml(const char16_t* xml, IXmlDocument** document) {
  StringReference className(runtime_class::kXmlDocument);
  ComPtr<IInspectable> instance;
  HRESULT hr = Traced(platform::RoActivateInstance(className.Get(), instance.Put()),
                      "RoActivateInstance", runtime_class::kXmlDocument);
  if (FAILED(hr)) return hr;

  ComPtr<IXmlDocument> loaded;
  hr = Traced(instance.QueryTo(&loaded),
              "QueryInterface(IXmlDocument)");
  instance.Reset();
  if (FAILED(hr)) return hr;

  ComPtr<IXmlDocumentIO> io;
  hr = Traced(loaded.QueryTo(&io),
              "QueryInterface(IXmlDocumentIO)");
  if (FAILED(hr)) return hr;

  StringReference text(xml);
  hr = Traced(io->LoadXml(text.Get()), "IXmlDocumentIO::LoadXml");
  if (FAILED(hr)) return hr;  // Windows's parse error for text that is not XML

  *document = loaded.Detach();
  return S_OK;
}

// The notifier of the identity's id, or the process's own when it is empty.
HRESULT GetToastNotifier(const Identity& identity, IToastNotifier** notifier) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetReadyToastManager(identity, &statics);
  if (FAILED(hr)) return hr;

  const std::u16string& appUserModelId = *identity.appUserModelId;
  if (appUserModelId.empty()) {
    return Traced(statics->CreateToastNotifier(notifier), "CreateToastNotifier");
  }
  StringReference id(appUserModelId.c_str());
  return Traced(statics->CreateToastNotifierWithId(id.Get(), notifier), "CreateToastNotifierWithId",
                appUserModelId);
}

}  // namespace

HRESULT GetReadyToastManager(const Identity& identity,
                             ComPtr<IToastNotificationManagerStatics>* statics) {
  if (!identity.ReadyForToasts()) {
    return Traced(kIllegalMethodCall, "readiness check: no successful registerForNotifications");
  }
  return GetActivationFactory(runtime_class::kToastNotificationManager, statics);
}

HRESULT ShowToast(const char16_t* xml, const Identity& identity) {
  // The XML is loaded first: text that is not XML gets its parse error even
  // before the application has registered.
  ComPtr<IXmlDocument> document;
  HRESULT hr = LoadToastXml(xml, document.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotifier> notifier;
  hr = GetToastNotifier(identity, notifier.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotification> toast;
  {
    ComPtr<IToastNotificationFactory> factory;
    hr = GetActivationFactory(runtime_class::kToastNotification, &factory);
    if (FAILED(hr)) return hr;
    hr = Traced(factory->CreateToastNotification(document.Get(), toast.Put()),
                "CreateToastNotification");
  }
  if (FAILED(hr)) return hr;

  return Traced(notifier->Show(toast.Get()), "IToastNotifier::Show");
}

}  // namespace bramlith
