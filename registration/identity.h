#pragma once
#include <memory>
#include <string>

#include "platform/sdk.h"

namespace bramlith {

// What toasts are shown and cleared under. Registration and fresh starts
// may run on any JavaScript thread (the main thread or a Worker) while
// another one shows or clears, so it is only ever read whole, as a copy.
struct Identity {
  // That of the last successful registration; empty before one and in a
  // packaged process, where Windows uses the package's identity. Never null.
  std::shared_ptr<const std::u16string> appUserModelId;
  // Both flags only ever go from false to true, but for a fresh start.
  bool identityReady = false;
  bool activatorRegistered = false;
};

// A copy of the identity as it is now.
Identity CurrentIdentity();
void MarkIdentityReady();
// A whole registration: the id and the activator's readiness are written
// together, so that no copy has a ready activator without its id.
void RecordRegistration(std::u16string id);

// Whether the process runs with package identity; asked once per process.
bool IsPackagedProcess();

// Forgets the id, the flags and the package answer, as in a process that has
// not registered yet: for tests that start the process afresh.
void ForgetIdentity();

// For an unpackaged process, writes the per-user values under which Windows
// finds the application's name and icon (nothing for a packaged one).
HRESULT RegisterAppUserModelId(const std::u16string& appId, const char16_t* displayName,
                               const char16_t* iconUri);

// The registry key of an application user model id.
std::u16string AppUserModelIdKey(const std::u16string& appId);

// Writes a REG_SZ value under HKEY_CURRENT_USER, up to the text's first NUL.
HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text);

}  // namespace bramlith
