#include "registration/identity.h"

#include <string>

#include "platform/trace.h"
#include "platform/windows_operations.h"

namespace bramlith {
namespace {

// PACKAGE_FAMILY_NAME_MAX_LENGTH plus the terminator.
constexpr uint32_t kPackageFamilyNameCapacity = 64 + 1;

bool packageQuestionAsked = false;
bool packagedProcess = false;

}  // namespace

std::u16string appUserModelId;
bool identityReady = false;
bool activatorRegistered = false;

void ForgetIdentity() {
  appUserModelId.clear();
  identityReady = false;
  activatorRegistered = false;
  packageQuestionAsked = false;
}

bool IsPackagedProcess() {
  if (!packageQuestionAsked) {
    char16_t familyName[kPackageFamilyNameCapacity];
    uint32_t length = kPackageFamilyNameCapacity;
    packagedProcess = platform::GetPackageFamilyName(&length, familyName) == ERROR_SUCCESS;
    packageQuestionAsked = true;
  }
  return packagedProcess;
}

std::u16string AppUserModelIdKey(const std::u16string& appId) {
  return u"SOFTWARE\\Classes\\AppUserModelId\\" + appId;
}

HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text) {
  std::u16string_view data(text);
  auto size = static_cast<DWORD>((data.size() + 1) * sizeof(char16_t));
  HRESULT hr = FoldWin32Error(
      platform::SetUserRegistryValue(subKey.c_str(), valueName, REG_SZ, data.data(), size));
  return Traced(hr, "RegSetKeyValueW",
                subKey + u"\\" + (valueName != nullptr ? valueName : u"(default)"));
}

HRESULT RegisterAppUserModelId(const std::u16string& appId, const char16_t* displayName,
                               const char16_t* iconUri) {
  if (IsPackagedProcess()) {
    identityReady = true;
    return S_OK;
  }
  const std::u16string key = AppUserModelIdKey(appId);
  const struct {
    const char16_t* name;
    const char16_t* data;
  } values[] = {
      {u"DisplayName", displayName},
      {u"IconUri", iconUri},
      {u"IconBackgroundColor", u"FFDDDDDD"},
  };
  for (const auto& value : values) {
    HRESULT hr = WriteRegistryString(key, value.name, value.data);
    if (FAILED(hr)) return hr;
  }
  identityReady = true;
  return S_OK;
}

}  // namespace bramlith
