#pragma once
#include <string>

#include "platform/sdk.h"

namespace bramlith {

// Whether the process runs with package identity; asked once per process.
bool IsPackagedProcess();

// Remembers the id and, for an unpackaged process, writes the per-user values
// under which Windows finds the application's name and icon.
HRESULT RegisterAppUserModelId(const char16_t* appId, const char16_t* displayName,
                               const char16_t* iconUri);

// The registry key of an application user model id.
std::u16string AppUserModelIdKey(const std::u16string& appId);

// Writes a REG_SZ value under HKEY_CURRENT_USER, up to the text's first NUL.
HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text);

}  // namespace bramlith
