#include "platform/windows_operations.h"
#include "platform/fresh_start.h"

#include <roapi.h>

// Exported by kernel32 and combase, but not declared by the cross toolchain.
extern "C" LONG WINAPI GetPackageFamilyName(HANDLE process, UINT32* length, PWSTR familyName);
extern "C" BOOL WINAPI RoOriginateError(HRESULT error, HSTRING message);

namespace bramlith::platform {
namespace {

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

}  // namespace

void SetFreshStartHandler(FreshStartHandler /*handler*/) {}

int32_t GetPackageFamilyName(uint32_t* length, char16_t* familyName) {
  return ::GetPackageFamilyName(::GetCurrentProcess(), length, Wide(familyName));
}

int32_t SetUserRegistryValue(const char16_t* subKey, const char16_t* valueName, DWORD type,
                             const void* data, DWORD size) {
  return ::RegSetKeyValueW(HKEY_CURRENT_USER, Wide(subKey), Wide(valueName), type, data, size);
}

uint32_t GetExecutablePath(char16_t* buffer, uint32_t capacity) {
  return ::GetModuleFileNameW(nullptr, Wide(buffer), capacity);
}

uint32_t GetLastError() { return ::GetLastError(); }

HRESULT StringFromCLSID(REFCLSID clsid, std::u16string* text) {
  LPOLESTR buffer = nullptr;
  HRESULT hr = ::StringFromCLSID(clsid, &buffer);
  if (SUCCEEDED(hr)) text->assign(reinterpret_cast<const char16_t*>(buffer));
  ::CoTaskMemFree(buffer);
  return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags,
                              DWORD* cookie) {
  return ::CoRegisterClassObject(clsid, classObject, context, flags, cookie);
}

HRESULT CoResumeClassObjects() { return ::CoResumeClassObjects(); }
HRESULT CoRevokeClassObject(DWORD cookie) { return ::CoRevokeClassObject(cookie); }
ULONG CoAddRefServerProcess() { return ::CoAddRefServerProcess(); }
ULONG CoReleaseServerProcess() { return ::CoReleaseServerProcess(); }
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler) {
  return ::CoCreateFreeThreadedMarshaler(outer, marshaler);
}

void RoOriginateError(HRESULT error) { ::RoOriginateError(error, nullptr); }

HRESULT WindowsCreateStringReference(const char16_t* text, UINT32 length, HSTRING_HEADER* header,
                                     HSTRING* string) {
  return ::WindowsCreateStringReference(Wide(text), length, header, string);
}

HRESULT RoActivateInstance(HSTRING className, IInspectable** instance) {
  return ::RoActivateInstance(className, instance);
}

HRESULT RoGetActivationFactory(HSTRING className, REFIID iid, void** factory) {
  return ::RoGetActivationFactory(className, iid, factory);
}

void RaiseNoncontinuableException(HRESULT code) {
  ::RaiseException(static_cast<DWORD>(code), EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(code));  // not reached
  for (;;) {}
}

}  // namespace bramlith::platform
