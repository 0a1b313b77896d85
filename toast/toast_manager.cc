#include "toast/toast_manager.h"

#include "platform/runtime_class_names.h"
#include "platform/step_names.h"

namespace bramlith {

// The gate shared by the getters that take an identity. It comes before they dereference or pass
// on the id, so an unready identity yields this error and no Windows object is requested.
HRESULT CheckReadyForToasts(const Identity& identity) {
  if (identity.ReadyForToasts()) return S_OK;
  return Traced(kIllegalMethodCall, "no registerForNotifications has succeeded yet");
}

HRESULT GetReadyToastManager(const Identity& identity,
                             ComPtr<IToastNotificationManagerStatics>* statics) {
  BRAMLITH_RETURN_IF_FAILED(CheckReadyForToasts(identity));
  return GetActivationFactory(runtime_class::kToastNotificationManager, statics);
}

HRESULT GetToastNotifier(const Identity& identity, ComPtr<IToastNotifier>* notifier) {
  BRAMLITH_RETURN_IF_FAILED(CheckReadyForToasts(identity));
  return GetAnyToastNotifier(*identity.appUserModelId, notifier);
}

HRESULT GetAnyToastNotifier(const std::u16string& appUserModelId, ComPtr<IToastNotifier>* notifier) {
  ComPtr<IToastNotificationManagerStatics> statics;
  BRAMLITH_RETURN_IF_FAILED(GetActivationFactory(runtime_class::kToastNotificationManager, &statics));

  if (appUserModelId.empty()) {
    return Traced(statics->CreateToastNotifier(notifier->Put()), step::kCreateToastNotifier);
  }
  StringReference id(appUserModelId.c_str());
  return Traced(statics->CreateToastNotifierWithId(id.Get(), notifier->Put()),
                step::kCreateToastNotifierWithId, appUserModelId);
}

HRESULT GetToastHistory(const Identity& identity, ComPtr<IToastNotificationHistory>* history) {
  BRAMLITH_RETURN_IF_FAILED(CheckReadyForToasts(identity));
  return GetAnyToastHistory(history);
}

HRESULT GetAnyToastHistory(ComPtr<IToastNotificationHistory>* history) {
  ComPtr<IToastNotificationManagerStatics> statics;
  BRAMLITH_RETURN_IF_FAILED(GetActivationFactory(runtime_class::kToastNotificationManager, &statics));

  ComPtr<IToastNotificationManagerStatics2> statics2;
  BRAMLITH_RETURN_IF_FAILED(statics.QueryTo(&statics2),
                            step::kQueryInterface<IToastNotificationManagerStatics2>.c_str());
  return Traced(statics2->get_History(history->Put()), step::kGetHistory);
}

HRESULT LoadToastXml(const char16_t* xml, ComPtr<IXmlDocument>* document) {
  ComPtr<IXmlDocument> loaded;
  BRAMLITH_RETURN_IF_FAILED(ActivateInstance(runtime_class::kXmlDocument, &loaded));

  ComPtr<IXmlDocumentIO> io;
  BRAMLITH_RETURN_IF_FAILED(loaded.QueryTo(&io), step::kQueryInterface<IXmlDocumentIO>.c_str());

  StringReference text(xml);
  // Windows's parse error for text that is not XML.
  BRAMLITH_RETURN_IF_FAILED(io->LoadXml(text.Get()), step::kLoadXml);

  *document = std::move(loaded);
  return S_OK;
}

HRESULT LoadToastFor(const char16_t* xml, const Identity& identity, ComPtr<IXmlDocument>* document,
                     ComPtr<IToastNotifier>* notifier) {
  BRAMLITH_RETURN_IF_FAILED(LoadToastXml(xml, document));
  return GetToastNotifier(identity, notifier);
}

HRESULT ReadToastXml(IXmlDocument* document, std::u16string* xml) {
  ComPtr<IXmlNodeSerializer> serializer;
  BRAMLITH_RETURN_IF_FAILED(document->QueryInterface(IidOf<IXmlNodeSerializer>, serializer.PutVoid()),
                            step::kQueryInterface<IXmlNodeSerializer>.c_str());
  ReceivedString text;
  const HRESULT hr = Traced(serializer->GetXml(text.Put()), step::kGetXml);
  if (SUCCEEDED(hr)) xml->assign(text.View());
  return hr;
}

HRESULT NewNotificationData(const BindingValues& values, uint32_t sequenceNumber,
                            ComPtr<INotificationData>* data) {
  ComPtr<INotificationData> made;
  BRAMLITH_RETURN_IF_FAILED(ActivateInstance(runtime_class::kNotificationData, &made));

  ComPtr<IMapStringString> map;
  BRAMLITH_RETURN_IF_FAILED(made->get_Values(map.Put()), step::kGetValues);
  for (const auto& [key, value] : values) {
    // Whole strings: a value may hold any unit, U+0000 too.
    StringReference keyText{std::u16string_view(key)};
    StringReference valueText{std::u16string_view(value)};
    uint8_t replaced = 0;
    BRAMLITH_RETURN_IF_FAILED(map->Insert(keyText.Get(), valueText.Get(), &replaced), step::kInsert, key);
  }
  if (sequenceNumber != 0) {
    BRAMLITH_RETURN_IF_FAILED(made->put_SequenceNumber(sequenceNumber), step::kPutSequenceNumber);
  }
  *data = std::move(made);
  return S_OK;
}

}  // namespace bramlith
