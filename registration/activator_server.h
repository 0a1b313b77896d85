#pragma once
#include <string>
#include <vector>

#include "platform/sdk.h"
#include "registration/activator_clsid.h"

namespace bramlith {

// How Windows reaches the application for a click: the class of its
// activator, and what its command line carries before "-ToastActivated".
struct ActivatorSettings {
  CLSID clsid = ActivatorClsid;
  std::vector<std::u16string> launchArguments;
};

// The whole registration of registerForNotifications: the identity, then the
// activator. Stops at the first failure; nothing is rolled back, and toasts
// go on under the id of the last registration that succeeded.
HRESULT RegisterApplication(const char16_t* appId, const char16_t* displayName,
                            const char16_t* iconUri, const ActivatorSettings& settings = {});

// Whether an id can be the last part of a registry key: one key of its own.
bool UsableAsAppIdKey(std::u16string_view appId);

// The host executable's whole path, however long.
HRESULT ReadExecutablePath(std::u16string* path);

// Tells Windows which class activates the application's toasts and how to
// start the application for them (`*command`, the LocalServer32 command it
// wrote; left empty in a packaged process), then registers that class's
// object; RegisterApplication records the registration once this succeeds.
HRESULT RegisterActivator(const std::u16string& appId, const ActivatorSettings& settings,
                          std::u16string* command = nullptr);

}  // namespace bramlith
