// Test-only Windows Runtime component: serves the toast and XML classes that
// Wine lacks, so that the add-on's own Windows code runs unchanged against
// them. Registered in the test prefix under
// HKLM\Software\Microsoft\WindowsRuntime\ActivatableClassId\<class name>.
#include <msxml2.h>
#include <winstring.h>

#include <string>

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

std::u16string_view StringOf(HSTRING string) {
  UINT32 length = 0;
  const wchar_t* text = ::WindowsGetStringRawBuffer(string, &length);
  return {reinterpret_cast<const char16_t*>(text), length};
}

// Wine's own XML parser, through MSXML.
HRESULT CheckWellFormedXml(std::u16string_view xml) {
  ComPtr<IXMLDOMDocument> document;
  HRESULT hr = ::CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER,
                                  kIidIXmlDomDocument, document.PutVoid());
  if (FAILED(hr)) return hr;
  BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(xml.data()),
                                  static_cast<UINT>(xml.size()));
  VARIANT_BOOL loaded = VARIANT_FALSE;
  hr = document->loadXML(text, &loaded);
  ::SysFreeString(text);
  if (FAILED(hr)) return hr;
  if (loaded == VARIANT_TRUE) return S_OK;
  ComPtr<IXMLDOMParseError> error;
  long code = 0;
  if (SUCCEEDED(document->get_parseError(error.Put())) && error) error->get_errorCode(&code);
  return code < 0 ? static_cast<HRESULT>(code) : E_FAIL;
}

}  // namespace bramlith::simulated

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING classId,
                                                                        IActivationFactory** factory) {
  *factory = bramlith::simulated::CreateActivationFactory(bramlith::simulated::StringOf(classId));
  return *factory != nullptr ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

// What the classes recorded, as JSON, for the host fixture to hand to tests.
extern "C" __declspec(dllexport) const char16_t* BramlithTestRuntimeRecords() {
  using namespace bramlith::simulated;
  static std::u16string json;
  json = u"{\"shownToasts\":[";
  for (const auto& toast : ShownToasts()) {
    if (json.back() != u'[') json.push_back(u',');
    json += u"{\"applicationId\":";
    AppendJsonString(&json, toast.applicationId);
    json += toast.defaultNotifier ? u",\"defaultNotifier\":true" : u",\"defaultNotifier\":false";
    json += u",\"xml\":";
    AppendJsonString(&json, toast.xml);
    json += u"}";
  }
  json += u"],\"historyClearings\":[";
  for (const auto& clearing : HistoryClearings()) {
    if (json.back() != u'[') json.push_back(u',');
    json += clearing.withId ? u"{\"withId\":true" : u"{\"withId\":false";
    json += u",\"applicationId\":";
    AppendJsonString(&json, clearing.applicationId);
    json += u"}";
  }
  std::string live = std::to_string(LiveRuntimeObjects());
  json += u"],\"liveRuntimeObjects\":" + std::u16string(live.begin(), live.end()) + u"}";
  return json.c_str();
}
