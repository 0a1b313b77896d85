#include "toast/show_toast.h"

#include "platform/com_ptr.h"
#include "platform/runtime_class_names.h"
#include "platform/windows_operations.h"
#include "registration/identity.h"
#include "toast/string_reference.h"

namespace bramlith {

HRESULT CheckToastReadiness() {
  if (!identityReady) {
    if (!IsPackagedProcess()) return kIllegalMethodCall;
    identityReady = true;
  }
  return activatorRegistered ? S_OK : kIllegalMethodCall;
}

HRESULT LoadToastXml(const char16_t* xml, IXmlDocument** document) {
  StringReference className(runtime_class::kXmlDocument);
  ComPtr<IInspectable> instance;
  HRESULT hr = platform::RoActivateInstance(className.Get(), instance.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IXmlDocument> loaded;
  hr = instance->QueryInterface(kIidIXmlDocument, loaded.PutVoid());
  instance.Reset();
  if (FAILED(hr)) return hr;

  ComPtr<IXmlDocumentIO> io;
  hr = loaded->QueryInterface(kIidIXmlDocumentIO, io.PutVoid());
  if (FAILED(hr)) return hr;

  StringReference text(xml);
  hr = io->LoadXml(text.Get());
  if (FAILED(hr)) return hr;  // Windows's parse error for text that is not XML

  *document = loaded.Detach();
  return S_OK;
}

HRESULT GetReadyToastManager(IToastNotificationManagerStatics** statics) {
  if (FAILED(CheckToastReadiness())) return kIllegalMethodCall;
  StringReference className(runtime_class::kToastNotificationManager);
  return platform::RoGetActivationFactory(className.Get(), kIidIToastNotificationManagerStatics,
                                          reinterpret_cast<void**>(statics));
}

HRESULT GetToastNotifier(IToastNotifier** notifier) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetReadyToastManager(statics.Put());
  if (FAILED(hr)) return hr;

  if (appUserModelId.empty()) return statics->CreateToastNotifier(notifier);
  StringReference id(appUserModelId.c_str());
  return statics->CreateToastNotifierWithId(id.Get(), notifier);
}

HRESULT ShowToast(const char16_t* xml) {
  // The XML is loaded first: text that is not XML gets its parse error even
  // before the application has registered.
  ComPtr<IXmlDocument> document;
  HRESULT hr = LoadToastXml(xml, document.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotifier> notifier;
  hr = GetToastNotifier(notifier.Put());
  if (FAILED(hr)) return hr;

  ComPtr<IToastNotification> toast;
  {
    StringReference className(runtime_class::kToastNotification);
    ComPtr<IToastNotificationFactory> factory;
    hr = platform::RoGetActivationFactory(className.Get(), kIidIToastNotificationFactory,
                                          factory.PutVoid());
    if (FAILED(hr)) return hr;
    hr = factory->CreateToastNotification(document.Get(), toast.Put());
  }
  if (FAILED(hr)) return hr;

  return notifier->Show(toast.Get());
}

}  // namespace bramlith
