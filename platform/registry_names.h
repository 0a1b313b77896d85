#pragma once
// Where Windows looks, under HKEY_CURRENT_USER, for what an application
// without package identity registers: written by registration/, read by the
// simulated Windows and, through its controls, by the simulated centre.
#include <string>
#include <string_view>

namespace bramlith::registry_name {

// The key of an application user model id, and its values.
inline constexpr std::u16string_view kAppUserModelIdKeyPrefix = u"SOFTWARE\\Classes\\AppUserModelId\\";
inline constexpr char16_t kDisplayName[] = u"DisplayName";
inline constexpr char16_t kIconUri[] = u"IconUri";
inline constexpr char16_t kIconBackgroundColor[] = u"IconBackgroundColor";
inline constexpr char16_t kCustomActivator[] = u"CustomActivator";

inline std::u16string AppUserModelIdKey(std::u16string_view appId) {
  return std::u16string(kAppUserModelIdKeyPrefix).append(appId);
}

// The key whose default value is the command line that COM starts for a
// class: the CLSID as text, in braces.
inline std::u16string LocalServerKey(std::u16string_view clsidText) {
  return std::u16string(u"SOFTWARE\\Classes\\CLSID\\").append(clsidText).append(u"\\LocalServer32");
}

}  // namespace bramlith::registry_name
