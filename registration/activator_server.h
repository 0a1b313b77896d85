#pragma once
#include "platform/sdk.h"

namespace bramlith {

// The whole registration of registerForNotifications: the identity, then the
// activator. Stops at the first failure; nothing is rolled back.
HRESULT RegisterApplication(const char16_t* appId, const char16_t* displayName,
                            const char16_t* iconUri);

// Tells Windows which class activates the application's toasts and how to
// start the application for them, then registers that class's object.
HRESULT RegisterActivator(REFCLSID clsid);

// Writes the command line with which COM starts the application when an
// activation arrives and no running instance has registered the class.
HRESULT RegisterLocalServer(REFCLSID clsid, const char16_t* exePath);

}  // namespace bramlith
