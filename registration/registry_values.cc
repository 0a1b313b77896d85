#include "registration/registry_values.h"

#include <string_view>

#include "platform/registry_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"

namespace bramlith {
namespace {

std::u16string ValuePath(const std::u16string& subKey, const char16_t* valueName) {
  return subKey + u"\\" + (valueName != nullptr ? valueName : u"(default)");
}

// Writes a REG_SZ value under HKEY_CURRENT_USER, up to the text's first NUL.
HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text) {
  std::u16string_view data(text);
  auto size = static_cast<DWORD>((data.size() + 1) * sizeof(char16_t));
  HRESULT hr = FoldWin32Error(
      platform::SetUserRegistryValue(subKey.c_str(), valueName, REG_SZ, data.data(), size));
  return Traced(hr, "RegSetKeyValueW", ValuePath(subKey, valueName));
}

}  // namespace

HRESULT ReadRegistryText(const std::u16string& subKey, const char16_t* valueName, std::u16string* text) {
  HRESULT hr = FoldWin32Error(platform::ReadUserRegistryText(subKey.c_str(), valueName, text));
  return Traced(hr, "RegGetValueW", ValuePath(subKey, valueName));
}

HRESULT WriteIdentityValues(const std::u16string& appId, const char16_t* displayName,
                            const char16_t* iconUri) {
  const std::u16string key = registry_name::AppUserModelIdKey(appId);
  const struct {
    const char16_t* name;
    const char16_t* data;
  } values[] = {
      {registry_name::kDisplayName, displayName},
      {registry_name::kIconUri, iconUri},
      {registry_name::kIconBackgroundColor, u"FFDDDDDD"},
  };
  for (const auto& value : values) {
    HRESULT hr = WriteRegistryString(key, value.name, value.data);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT WriteActivatorValues(const std::u16string& appId, const std::u16string& clsidText,
                             const std::u16string& commandLine) {
  HRESULT hr = WriteRegistryString(registry_name::LocalServerKey(clsidText), nullptr, commandLine.c_str());
  if (FAILED(hr)) return hr;
  return WriteRegistryString(registry_name::AppUserModelIdKey(appId), registry_name::kCustomActivator,
                             clsidText.c_str());
}

}  // namespace bramlith
