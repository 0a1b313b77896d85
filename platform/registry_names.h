#pragma once
// Where Windows looks, under HKEY_CURRENT_USER, for what an application
// without package identity registers: written by registration/, read by the
// simulated Windows and, through its controls, by the simulated centre.
#include <string>
#include <string_view>

namespace bramlith::registry_name {

// The key of every application user model id; that of one id, and its values.
inline constexpr std::u16string_view kAppUserModelIdsKey = u"SOFTWARE\\Classes\\AppUserModelId";
inline constexpr std::u16string_view kAppUserModelIdKeyPrefix = u"SOFTWARE\\Classes\\AppUserModelId\\";
inline constexpr char16_t kDisplayName[] = u"DisplayName";
inline constexpr char16_t kIconUri[] = u"IconUri";
inline constexpr char16_t kIconBackgroundColor[] = u"IconBackgroundColor";
inline constexpr char16_t kCustomActivator[] = u"CustomActivator";

inline std::u16string AppUserModelIdKey(std::u16string_view appId) {
  return std::u16string(kAppUserModelIdKeyPrefix).append(appId);
}

// A class's key, by its CLSID as text, in braces; under it, the key whose
// default value is the command line that COM starts for the class.
inline std::u16string ClsidKey(std::u16string_view clsidText) {
  return std::u16string(u"SOFTWARE\\Classes\\CLSID\\").append(clsidText);
}
inline std::u16string LocalServerKey(std::u16string_view clsidText) {
  return ClsidKey(clsidText).append(u"\\LocalServer32");
}

}  // namespace bramlith::registry_name
