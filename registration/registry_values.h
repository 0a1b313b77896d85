#pragma once
// The per-user registry values through which Windows finds an application
// without package identity: its name and icon, and the activator that
// receives its toasts' clicks with the command line that starts it.
#include <string>

#include "platform/sdk.h"

namespace bramlith {

// "DisplayName", "IconUri" and "IconBackgroundColor" under the id's key.
HRESULT WriteIdentityValues(const std::u16string& appId, const char16_t* displayName,
                            const char16_t* iconUri);

// A REG_SZ value under HKEY_CURRENT_USER (a null name: the key's default
// value); HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when it is missing.
HRESULT ReadRegistryText(const std::u16string& subKey, const char16_t* valueName, std::u16string* text);

// Removes what the two writers above wrote for `appId`: its values and, once
// nothing else is in it, its key; and the activator's command line under the
// CLSID it names, unless another id still names that CLSID (the default one
// is shared). Every step runs; returns the first failure.
HRESULT RemoveRegistrationValues(const std::u16string& appId);

// The activator's LocalServer32 command line under its CLSID (as text), and
// "CustomActivator" under the id's key.
HRESULT WriteActivatorValues(const std::u16string& appId, const std::u16string& clsidText,
                             const std::u16string& commandLine);

}  // namespace bramlith
