// The Windows Runtime operations of the simulated Windows: string references
// and the activation of the classes in runtime_classes.cc.
#include <cstring>

#include "platform/com_ptr.h"
#include "platform/simulated/runtime_classes.h"
#include "platform/windows_operations.h"

namespace bramlith::simulated {
namespace {

// A string reference keeps its text and length in the caller's header.
struct StringReferenceHeader {
  const char16_t* text;
  UINT32 length;
};
static_assert(sizeof(StringReferenceHeader) <= sizeof(HSTRING_HEADER));

}  // namespace

std::u16string_view StringOf(HSTRING string) {
  if (string == nullptr) return {};  // the empty string
  auto* header = reinterpret_cast<const StringReferenceHeader*>(string);
  return {header->text, header->length};
}

}  // namespace bramlith::simulated

namespace bramlith::platform {

HRESULT WindowsCreateStringReference(const char16_t* text, UINT32 length, HSTRING_HEADER* header,
                                     HSTRING* string) {
  *string = nullptr;
  if (auto failure = simulated::TakeFailure("WindowsCreateStringReference")) return *failure;
  // Like Windows: the text must be terminated at its length.
  if (text == nullptr ? length != 0 : text[length] != 0) return E_INVALIDARG;
  if (length == 0) return S_OK;
  std::memset(header, 0, sizeof *header);
  auto* reference = reinterpret_cast<simulated::StringReferenceHeader*>(header);
  reference->text = text;
  reference->length = length;
  *string = reinterpret_cast<HSTRING>(header);
  return S_OK;
}

HRESULT RoGetActivationFactory(HSTRING className, REFIID iid, void** factory) {
  *factory = nullptr;
  if (auto failure = simulated::TakeFailure("RoGetActivationFactory")) return *failure;
  ComPtr<IActivationFactory> classFactory;
  *classFactory.Put() = simulated::CreateActivationFactory(simulated::StringOf(className));
  if (!classFactory) return REGDB_E_CLASSNOTREG;
  return classFactory->QueryInterface(iid, factory);
}

HRESULT RoActivateInstance(HSTRING className, IInspectable** instance) {
  *instance = nullptr;
  if (auto failure = simulated::TakeFailure("RoActivateInstance")) return *failure;
  ComPtr<IActivationFactory> classFactory;
  *classFactory.Put() = simulated::CreateActivationFactory(simulated::StringOf(className));
  if (!classFactory) return REGDB_E_CLASSNOTREG;
  return classFactory->ActivateInstance(instance);
}

}  // namespace bramlith::platform
