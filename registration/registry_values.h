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

// The activator's LocalServer32 command line under its CLSID (as text), and
// "CustomActivator" under the id's key.
HRESULT WriteActivatorValues(const std::u16string& appId, const std::u16string& clsidText,
                             const std::u16string& commandLine);

}  // namespace bramlith
