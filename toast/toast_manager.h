#pragma once
// The Windows Runtime objects behind every toast call, reached the same way
// by showing, updating, removing and asking whether toasts can show.
#include <string>
#include <string_view>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "registration/registration.h"
#include "text/conversion.h"
#include "toast/string_reference.h"
#include "toast/toast_options.h"

namespace bramlith {

// S_OK once `identity` is ready for toasts, else E_ILLEGAL_METHOD_CALL.
HRESULT CheckReadyForToasts(const Identity& identity);

// The toast manager's statics, once `identity` is ready for toasts (else
// E_ILLEGAL_METHOD_CALL).
HRESULT GetReadyToastManager(const Identity& identity,
                             ComPtr<IToastNotificationManagerStatics>* statics);

// The notifier of the identity's id, or the process's own when it is empty.
HRESULT GetToastNotifier(const Identity& identity, ComPtr<IToastNotifier>* notifier);
// The notifier of any id (empty: the process's own), registered or not.
HRESULT GetAnyToastNotifier(const std::u16string& appUserModelId, ComPtr<IToastNotifier>* notifier);

// The notification history, for the identity's id (empty in a packaged
// process, whose history calls take no id).
HRESULT GetToastHistory(const Identity& identity, ComPtr<IToastNotificationHistory>* history);
// The history whether or not this process has registered: for any id.
HRESULT GetAnyToastHistory(ComPtr<IToastNotificationHistory>* history);

// A new "Windows.UI.Notifications.NotificationData" holding `values`, with
// the sequence number (0: Windows applies it whatever came before).
HRESULT NewNotificationData(const BindingValues& values, uint32_t sequenceNumber,
                            ComPtr<INotificationData>* data);

// The application's XML loaded into a new Windows Runtime XML document;
// Windows' parse error for text that is not XML.
HRESULT LoadToastXml(const char16_t* xml, ComPtr<IXmlDocument>* document);
// The XML loaded and the notifier of the identity, in this order: text that
// is not XML gets its parse error even before the application has
// registered. What showing and scheduling a toast both begin with.
HRESULT LoadToastFor(const char16_t* xml, const Identity& identity, ComPtr<IXmlDocument>* document,
                     ComPtr<IToastNotifier>* notifier);
// A document's XML as text.
HRESULT ReadToastXml(IXmlDocument* document, std::u16string* xml);

// Reads each item of a collection's view with `read(item)`, in order, until
// one fails.
template <typename Item, typename Read>
HRESULT ForEachItem(IVectorView<Item>* view, Read read) {
  UINT32 size = 0;
  HRESULT hr = Traced(view->get_Size(&size), "IVectorView::get_Size");
  for (UINT32 i = 0; SUCCEEDED(hr) && i < size; ++i) {
    ComPtr<Item> item;
    hr = Traced(view->GetAt(i, item.Put()), "IVectorView::GetAt");
    if (SUCCEEDED(hr)) hr = read(item);
  }
  return hr;
}

// A new instance of a runtime class, as the interface asked for.
template <typename Interface>
HRESULT ActivateInstance(std::u16string_view className, ComPtr<Interface>* instance) {
  StringReference name(className);
  ComPtr<IInspectable> made;
  BRAMLITH_RETURN_IF_FAILED(platform::RoActivateInstance(name.Get(), made.Put()), step::kRoActivateInstance, className);
  return Traced(made.QueryTo(instance), step::kQueryInterface<Interface>.c_str());
}

// What a trace of RoGetActivationFactory names: the class, as the interface
// asked for ("Windows.UI.Notifications.ToastNotificationManager as
// IToastNotificationManagerStatics5").
template <typename Factory>
std::u16string FactoryAskedFor(std::u16string_view className) {
  return std::u16string(className) + u" as " + Utf8ToWide(InterfaceIdentity<Factory>::name);
}

// The activation factory of a runtime class, as the interface asked for.
template <typename Factory>
HRESULT GetActivationFactory(std::u16string_view className, ComPtr<Factory>* factory) {
  StringReference name(className);
  const HRESULT hr = platform::RoGetActivationFactory(name.Get(), IidOf<Factory>, factory->PutVoid());
  if (FAILED(hr)) Traced(hr, step::kRoGetActivationFactory, FactoryAskedFor<Factory>(className));
  return hr;
}

}  // namespace bramlith
