// The Windows Runtime operations of the simulated Windows: string references
// and the activation of the classes in runtime_classes.cc.
#include <atomic>
#include <cstring>
#include <new>

#include "platform/com_ptr.h"
#include "platform/simulated/runtime_classes.h"
#include "platform/step_names.h"
#include "platform/windows_operations.h"

namespace bramlith::simulated {
namespace {

// A string reference keeps its text and length in the caller's header; a
// string the runtime makes, in a header of its own, over its own copy.
struct StringHeader {
  const char16_t* text;
  UINT32 length;
  bool owned;
};
static_assert(sizeof(StringHeader) <= sizeof(HSTRING_HEADER));

struct OwnedString {
  StringHeader header;  // first: the HSTRING points at it
  std::u16string text;
};

std::atomic<long> liveStrings{0};

}  // namespace

std::u16string_view StringOf(HSTRING string) {
  if (string == nullptr) return {};  // the empty string
  auto* header = reinterpret_cast<const StringHeader*>(string);
  return {header->text, header->length};
}

HRESULT NewString(std::u16string_view text, HSTRING* string) {
  *string = nullptr;
  if (text.empty()) return S_OK;
  auto* made = new (std::nothrow) OwnedString{{nullptr, static_cast<UINT32>(text.size()), true}, std::u16string(text)};
  if (made == nullptr) return E_OUTOFMEMORY;
  made->header.text = made->text.c_str();
  ++liveStrings;
  *string = reinterpret_cast<HSTRING>(&made->header);
  return S_OK;
}

long LiveStrings() { return liveStrings.load(); }

}  // namespace bramlith::simulated

namespace bramlith::platform {

HRESULT WindowsCreateStringReference(const char16_t* text, UINT32 length, HSTRING_HEADER* header,
                                     HSTRING* string) {
  *string = nullptr;
  if (auto failure = simulated::TakeFailure(step::kWindowsCreateStringReference)) return *failure;
  // Like Windows: the text must be terminated at its length.
  if (text == nullptr ? length != 0 : text[length] != 0) return E_INVALIDARG;
  if (length == 0) return S_OK;
  std::memset(header, 0, sizeof *header);
  auto* reference = reinterpret_cast<simulated::StringHeader*>(header);
  reference->text = text;
  reference->length = length;
  reference->owned = false;
  *string = reinterpret_cast<HSTRING>(header);
  return S_OK;
}

std::u16string_view WindowsStringText(HSTRING string) { return simulated::StringOf(string); }

void WindowsDeleteString(HSTRING string) {
  auto* header = reinterpret_cast<simulated::StringHeader*>(string);
  if (header == nullptr || !header->owned) return;  // a reference is its owner's
  --simulated::liveStrings;
  delete reinterpret_cast<simulated::OwnedString*>(header);
}

HRESULT RoGetActivationFactory(HSTRING className, REFIID iid, void** factory) {
  *factory = nullptr;
  if (auto failure = simulated::TakeFailure(step::kRoGetActivationFactory)) return *failure;
  if (HRESULT refused = simulated::ApartmentRefusal(); FAILED(refused)) return refused;
  ComPtr<IActivationFactory> classFactory;
  *classFactory.Put() = simulated::CreateActivationFactory(simulated::StringOf(className));
  if (!classFactory) return REGDB_E_CLASSNOTREG;
  return classFactory->QueryInterface(iid, factory);
}

HRESULT RoActivateInstance(HSTRING className, IInspectable** instance) {
  *instance = nullptr;
  if (auto failure = simulated::TakeFailure(step::kRoActivateInstance)) return *failure;
  if (HRESULT refused = simulated::ApartmentRefusal(); FAILED(refused)) return refused;
  ComPtr<IActivationFactory> classFactory;
  *classFactory.Put() = simulated::CreateActivationFactory(simulated::StringOf(className));
  if (!classFactory) return REGDB_E_CLASSNOTREG;
  return classFactory->ActivateInstance(instance);
}

}  // namespace bramlith::platform
