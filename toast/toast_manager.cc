/*
 * Supplies the Windows Runtime objects that the toast calls work with: notifiers, the history, XML
 * documents and notification data. Getters that take an Identity refuse one that is not ready,
 * then delegate to or share the path of the unchecked "Any" versions, which start from the toast
 * manager's activation factory. The functions that build a document or data object fill a local
 * one first, so a failure leaves the caller's pointer as it was.
 */
#include "toast/toast_manager.h"

#include "platform/runtime_class_names.h"

namespace bramlith {

// The gate shared by the getters that take an identity. It comes before they dereference or pass
// on the id, so an unready identity yields this error and no Windows object is requested.
HRESULT CheckReadyForToasts(const Identity& identity) {
  if (identity.ReadyForToasts()) return S_OK;
  return Traced(kIllegalMethodCall, "no registerForNotifications has succeeded yet");
}

HRESULT GetReadyToastManager(const Identity& identity,
                             ComPtr<IToastNotificationManagerStatics>* statics) {
  HRESULT hr = CheckReadyForToasts(identity);
  if (FAILED(hr)) return hr;
  return GetActivationFactory(runtime_class::kToastNotificationManager, statics);
}

HRESULT GetToastNotifier(const Identity& identity, ComPtr<IToastNotifier>* notifier) {
  HRESULT hr = CheckReadyForToasts(identity);
  if (FAILED(hr)) return hr;
  // The id is read only after the check above has passed.
  return GetAnyToastNotifier(*identity.appUserModelId, notifier);
}

HRESULT GetAnyToastNotifier(const std::u16string& appUserModelId, ComPtr<IToastNotifier>* notifier) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetActivationFactory(runtime_class::kToastNotificationManager, &statics);
  if (FAILED(hr)) return hr;

  // An empty id means the process's own notifier, which has a separate Windows call; the other
  // call is given the id as text.
  if (appUserModelId.empty()) {
    return Traced(statics->CreateToastNotifier(notifier->Put()), "CreateToastNotifier");
  }
  StringReference id(appUserModelId.c_str());
  return Traced(statics->CreateToastNotifierWithId(id.Get(), notifier->Put()),
                "CreateToastNotifierWithId", appUserModelId);
}

HRESULT GetToastHistory(const Identity& identity, ComPtr<IToastNotificationHistory>* history) {
  HRESULT hr = CheckReadyForToasts(identity);
  if (FAILED(hr)) return hr;
  // The identity serves only for the check: the history object is the same for any id, and callers
  // pass the id to its methods.
  return GetAnyToastHistory(history);
}

HRESULT GetAnyToastHistory(ComPtr<IToastNotificationHistory>* history) {
  ComPtr<IToastNotificationManagerStatics> statics;
  HRESULT hr = GetActivationFactory(runtime_class::kToastNotificationManager, &statics);
  if (FAILED(hr)) return hr;

  // get_History belongs to the second statics interface, so it takes a further query on the
  // factory's object.
  ComPtr<IToastNotificationManagerStatics2> statics2;
  hr = Traced(statics.QueryTo(&statics2), "QueryInterface(IToastNotificationManagerStatics2)");
  if (FAILED(hr)) return hr;
  return Traced(statics2->get_History(history->Put()), "get_History");
}

HRESULT LoadToastXml(const char16_t* xml, ComPtr<IXmlDocument>* document) {
  ComPtr<IXmlDocument> loaded;
  HRESULT hr = ActivateInstance(runtime_class::kXmlDocument, &loaded);
  if (FAILED(hr)) return hr;

  // The document is built empty and parsed through its IO interface; both pointers refer to the
  // same object, so `loaded` holds the result.
  ComPtr<IXmlDocumentIO> io;
  hr = Traced(loaded.QueryTo(&io), "QueryInterface(IXmlDocumentIO)");
  if (FAILED(hr)) return hr;

  // Borrows the caller's text up to its first 0 unit; `xml` has to stay valid until LoadXml
  // returns.
  StringReference text(xml);
  hr = Traced(io->LoadXml(text.Get()), "IXmlDocumentIO::LoadXml");
  if (FAILED(hr)) return hr;  // Windows's parse error for text that is not XML

  *document = std::move(loaded);
  return S_OK;
}

HRESULT ReadToastXml(IXmlDocument* document, std::u16string* xml) {
  ComPtr<IXmlNodeSerializer> serializer;
  HRESULT hr = Traced(document->QueryInterface(IidOf<IXmlNodeSerializer>, serializer.PutVoid()),
                      "QueryInterface(IXmlNodeSerializer)");
  if (FAILED(hr)) return hr;
  ReceivedString text;
  hr = Traced(serializer->GetXml(text.Put()), "IXmlNodeSerializer::GetXml");
  // Copies the text before `text` releases the Windows string; on failure `*xml` is left alone.
  if (SUCCEEDED(hr)) xml->assign(text.View());
  return hr;
}

HRESULT NewNotificationData(const BindingValues& values, uint32_t sequenceNumber,
                            ComPtr<INotificationData>* data) {
  ComPtr<INotificationData> made;
  HRESULT hr = ActivateInstance(runtime_class::kNotificationData, &made);
  if (FAILED(hr)) return hr;

  ComPtr<IMapStringString> map;
  // The map belongs to the data object, so the inserts below fill `made` directly and nothing has
  // to be put back.
  hr = Traced(made->get_Values(map.Put()), "INotificationData::get_Values");
  if (FAILED(hr)) return hr;
  for (const auto& [key, value] : values) {
    // Whole strings: a value may hold any unit, U+0000 too.
    StringReference keyText{std::u16string_view(key)};
    StringReference valueText{std::u16string_view(value)};
    // Insert needs this out parameter to report whether the key was already present. The answer is
    // not used: a repeated key simply takes the later value.
    uint8_t replaced = 0;
    hr = Traced(map->Insert(keyText.Get(), valueText.Get(), &replaced), "IMap::Insert", key);
    if (FAILED(hr)) return hr;
  }
  // For 0 the property is left as the new object has it; another number, say 5, is set explicitly.
  if (sequenceNumber != 0) {
    hr = Traced(made->put_SequenceNumber(sequenceNumber), "INotificationData::put_SequenceNumber");
    if (FAILED(hr)) return hr;
  }
  *data = std::move(made);
  return S_OK;
}

}  // namespace bramlith
