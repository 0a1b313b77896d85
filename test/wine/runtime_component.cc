// Test-only Windows Runtime component: serves the toast and XML classes that
// Wine lacks, so that the add-on's own Windows code runs unchanged against
// them. Registered in the test prefix under
// HKLM\Software\Microsoft\WindowsRuntime\ActivatableClassId\<class name>.
#include <msxml2.h>
#include <winstring.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/simulated/runtime_classes.h"

namespace bramlith::simulated {
namespace {

constexpr CLSID kClsidDomDocument60 = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
constexpr IID kIidIXmlDomDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

void AppendJsonString(std::u16string* json, std::u16string_view text) {
  static const char16_t kHex[] = u"0123456789abcdef";
  json->push_back(u'"');
  for (char16_t unit : text) {
    if (unit == u'"' || unit == u'\\') {
      json->push_back(u'\\');
      json->push_back(unit);
    } else if (unit < 0x20) {
      json->append(u"\\u00");
      json->push_back(kHex[unit >> 4]);
      json->push_back(kHex[unit & 0xF]);
    } else {
      json->push_back(unit);
    }
  }
  json->push_back(u'"');
}

}  // namespace

// No failures are injected under Wine.
std::optional<int32_t> TakeFailure(const std::string&) { return std::nullopt; }

// The view borrows the HSTRING's own buffer, so it must not outlive the string. A null HSTRING is
// Windows' empty string and gives a view of length 0.
std::u16string_view StringOf(HSTRING string) {
  UINT32 length = 0;
  const wchar_t* text = ::WindowsGetStringRawBuffer(string, &length);
  return {reinterpret_cast<const char16_t*>(text), length};
}

// The length is passed along, so `text` needs no terminator. On success the caller owns the new
// string and must release it with WindowsDeleteString.
HRESULT NewString(std::u16string_view text, HSTRING* string) {
  return ::WindowsCreateString(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT32>(text.size()),
                               string);
}

// Wine's own XML parser, through MSXML.
HRESULT CheckWellFormedXml(std::u16string_view xml) {
  ComPtr<IXMLDOMDocument> document;
  // Needs COM initialised on the calling thread; otherwise creation fails and that failure is
  // returned in place of a verdict on the XML.
  HRESULT hr = ::CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                  kIidIXmlDomDocument, document.PutVoid());
  if (FAILED(hr)) return hr;
  // loadXML takes a BSTR, which carries its own length, so the text is copied into one and freed
  // as soon as the call returns.
  BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(xml.data()),
                                  static_cast<UINT>(xml.size()));
  VARIANT_BOOL loaded = VARIANT_FALSE;
  hr = document->loadXML(text, &loaded);
  ::SysFreeString(text);
  if (FAILED(hr)) return hr;
  // Malformed XML is no failed call: loadXML then returns S_FALSE, which FAILED lets through, so
  // only this flag tells whether the text was parsed.
  if (loaded == VARIANT_TRUE) return S_OK;
  ComPtr<IXMLDOMParseError> error;
  long code = 0;
  if (SUCCEEDED(document->get_parseError(error.Put())) && error) error->get_errorCode(&code);
  // Parse error codes are failure HRESULTs, negative as a long. If none could be read, `code` is
  // still 0, which would pass for S_OK, so E_FAIL stands in and malformed XML never counts as
  // well-formed.
  return code < 0 ? static_cast<HRESULT>(code) : E_FAIL;
}

}  // namespace bramlith::simulated

// The entry point through which the Windows Runtime asks a component for the factory of a class,
// by name. The static's initialiser sets the notification mode once, at the first request and
// before any factory is made; later requests leave the mode as it is.
extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING classId,
                                                                        IActivationFactory** factory) {
  // The prefix is Windows 10, before 10.0.23504: its manager cannot say what
  // the user lets through.
  static const bool olderWindows = (bramlith::simulated::SetNotificationMode(std::nullopt), true);
  (void)olderWindows;
  *factory = bramlith::simulated::CreateActivationFactory(bramlith::simulated::StringOf(classId));
  // A null factory means that the class name is not one served here.
  return *factory != nullptr ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

namespace {

using bramlith::simulated::AppendJsonString;

// Keeps an absent text apart from an empty one: null against "".
void AppendOptionalString(std::u16string* json, const std::optional<std::u16string>& text) {
  if (text) {
    AppendJsonString(json, *text);
  } else {
    *json += u"null";
  }
}

// std::to_string writes six decimals, so 3 comes out as 3.000000, still a JSON number. Its
// characters are ASCII, so each byte widens to one UTF-16 unit.
void AppendNumber(std::u16string* json, double number) {
  std::string text = std::to_string(number);
  json->append(text.begin(), text.end());
}

void AppendValues(std::u16string* json, const bramlith::simulated::BindingValues& values) {
  json->push_back(u'{');
  for (const auto& [key, value] : values) {
    // The opening brace is the last unit only before the first pair; after that it is a closing
    // quote. Two pairs thus give {"a":"1","b":"2"}, and no pairs give {}.
    if (json->back() != u'{') json->push_back(u',');
    AppendJsonString(json, key);
    json->push_back(u':');
    AppendJsonString(json, value);
  }
  json->push_back(u'}');
}

// Each item as an object, between brackets.
template <typename Item, typename Append>
void AppendList(std::u16string* json, const char16_t* name, const std::vector<Item>& items, Append append) {
  *json += u"\"";
  *json += name;
  *json += u"\":[";
  for (const Item& item : items) {
    // Same test as in AppendValues: the bracket comes last only before the first item, since each
    // item ends in a brace.
    if (json->back() != u'[') json->push_back(u',');
    json->push_back(u'{');
    append(item);
    json->push_back(u'}');
  }
  *json += u"],";
}

}  // namespace

// What the classes recorded, as JSON, for the host fixture to hand to tests:
// the simulated centre's records, with times in milliseconds since 1970.
extern "C" __declspec(dllexport) const char16_t* BramlithTestRuntimeRecords() {
  using namespace bramlith::simulated;
  // Static so that the returned pointer outlives the call, and so that the lambdas below can use
  // it without capturing it. The next call rewrites the text, so a caller must copy what it wants
  // to keep.
  static std::u16string json;
  json = u"{";
  AppendList(&json, u"shownToasts", ShownToasts(), [](const ShownToast& toast) {
    // The first key has no comma, as AppendList has just written the opening brace; the later ones
    // bring their own.
    json += u"\"applicationId\":";
    AppendJsonString(&json, toast.applicationId);
    json += toast.defaultNotifier ? u",\"defaultNotifier\":true" : u",\"defaultNotifier\":false";
    json += u",\"xml\":";
    AppendJsonString(&json, toast.xml);
    json += u",\"windowsTag\":";
    AppendOptionalString(&json, toast.windowsTag);
    json += u",\"group\":";
    AppendOptionalString(&json, toast.group);
    json += u",\"data\":";
    if (toast.data) {
      AppendValues(&json, *toast.data);
    } else {
      json += u"null";
    }
    json += u",\"suppressPopup\":";
    // Three states: null when never set, otherwise the value that was set.
    json += !toast.suppressPopup ? u"null" : *toast.suppressPopup ? u"true" : u"false";
    json += u",\"expirationTime\":";
    if (toast.expirationTime) {
      // From 100-nanosecond ticks since 1601 to milliseconds since 1970: divide by 10000, then
      // subtract the milliseconds between the two years. 116444736000000000 ticks give
      // 11644473600000 and so 0, the start of 1970. Dividing as a double keeps fractions of a
      // millisecond.
      AppendNumber(&json, static_cast<double>(*toast.expirationTime) / 10000 - 11644473600000.0);
    } else {
      json += u"null";
    }
    json += u",\"priority\":";
    // Only 1 reads as "high"; any other value that was set reads as "default", and none as null.
    json += !toast.priority ? u"null" : *toast.priority == 1 ? u"\"high\"" : u"\"default\"";
    json += toast.present ? u",\"present\":true" : u",\"present\":false";
  });
  AppendList(&json, u"historyClearings", HistoryClearings(), [](const HistoryClearing& clearing) {
    json += clearing.withId ? u"\"withId\":true" : u"\"withId\":false";
    json += u",\"applicationId\":";
    AppendJsonString(&json, clearing.applicationId);
  });
  AppendList(&json, u"removals", HistoryRemovals(), [](const HistoryRemoval& removal) {
    json += removal.withId ? u"\"withId\":true" : u"\"withId\":false";
    json += u",\"applicationId\":";
    AppendJsonString(&json, removal.applicationId);
    json += u",\"windowsTag\":";
    AppendOptionalString(&json, removal.windowsTag);
    json += u",\"group\":";
    // Not optional, unlike the tag: a removal without a group shows "" here, never null.
    AppendJsonString(&json, removal.group);
  });
  AppendList(&json, u"updates", ToastUpdates(), [](const ToastUpdate& update) {
    // Indexed by the outcome's numeric value, so the order must match the enumerators: value 1
    // gives "ignoredAsOlder". A new outcome needs its name here too, or the lookup below runs past
    // the end.
    static constexpr const char16_t* kOutcomes[] = {u"applied", u"ignoredAsOlder", u"notFound"};
    json += u"\"applicationId\":";
    AppendJsonString(&json, update.applicationId);
    json += u",\"windowsTag\":";
    AppendJsonString(&json, update.windowsTag);
    json += u",\"group\":";
    AppendJsonString(&json, update.group);
    json += u",\"data\":";
    AppendValues(&json, update.data);
    json += u",\"sequenceNumber\":";
    AppendNumber(&json, update.sequenceNumber);
    json += u",\"outcome\":";
    AppendJsonString(&json, kOutcomes[static_cast<int>(update.outcome)]);
  });
  AppendList(&json, u"scheduled", ScheduledToasts(), [](const ScheduledToast& toast) {
    json += u"\"applicationId\":";
    AppendJsonString(&json, toast.applicationId);
    json += u",\"xml\":";
    AppendJsonString(&json, toast.xml);
    json += u",\"deliveryTime\":";
    // The conversion used for expirationTime above, but without a null case, since a scheduled
    // toast always has a delivery time.
    AppendNumber(&json, static_cast<double>(toast.deliveryTime) / 10000 - 11644473600000.0);
    json += u",\"id\":";
    AppendJsonString(&json, toast.id);
    json += u",\"windowsTag\":";
    AppendOptionalString(&json, toast.windowsTag);
    json += u",\"group\":";
    AppendOptionalString(&json, toast.group);
    json += u",\"suppressPopup\":";
    json += !toast.suppressPopup ? u"null" : *toast.suppressPopup ? u"true" : u"false";
  });
  // AppendList ends every list with a comma, so a plain member has to come last to keep the JSON
  // valid.
  json += u"\"liveRuntimeObjects\":";
  AppendNumber(&json, LiveRuntimeObjects());
  json += u"}";
  return json.c_str();
}

// A shown toast's Dismissed, Failed or Activated event, as on the simulated Windows.
extern "C" __declspec(dllexport) HRESULT BramlithTestDismiss(uint32_t index, int32_t reason) {
  return bramlith::simulated::DismissShown(index, reason);
}
extern "C" __declspec(dllexport) HRESULT BramlithTestFail(uint32_t index, HRESULT error) {
  return bramlith::simulated::FailShown(index, error);
}
// Differs from BramlithTestDismiss only in the third argument, which that one leaves out.
extern "C" __declspec(dllexport) HRESULT BramlithTestDismissHere(uint32_t index, int32_t reason) {
  return bramlith::simulated::DismissShown(index, reason, true);
}
extern "C" __declspec(dllexport) HRESULT BramlithTestActivated(uint32_t index) {
  return bramlith::simulated::ActivateShown(index);
}

// A scheduled toast shown now, as Windows shows it at its time.
extern "C" __declspec(dllexport) HRESULT BramlithTestDeliverScheduled(uint32_t index) {
  return bramlith::simulated::DeliverScheduled(index);
}

// What get_Setting answers from now on, as on the simulated Windows.
extern "C" __declspec(dllexport) void BramlithTestSetNotificationSetting(int32_t settingOrFailure) {
  bramlith::simulated::SetNotificationSetting(settingOrFailure);
}
