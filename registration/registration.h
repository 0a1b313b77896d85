#pragma once
// The application's registration as toasts need it, with one owner:
// registration writes it, a fresh start resets it, and showing and clearing
// only read it, whole, as a copy. Registration and fresh starts may run on
// any JavaScript thread (the main thread or a Worker) while another shows
// or clears.
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk.h"

namespace bramlith {

struct Identity {
  // That of the last successful registration; empty before one and in a
  // packaged process, where Windows uses the package's identity. Never null.
  std::shared_ptr<const std::u16string> appUserModelId;
  // Whether Windows knows the application's name and icon: after the
  // registry values were written, and always in a packaged process.
  bool identityReady = false;
  // Whether the activator has been registered, by a whole registration.
  bool activatorRegistered = false;

  bool ReadyForToasts() const { return identityReady && activatorRegistered; }
};

// A copy of the registration as it is now.
Identity CurrentIdentity();

// Both only ever set a flag, never clear one; a reset clears them. The
// identity values of an unpackaged process have been written:
void MarkIdentityReady();
// A whole registration: the id and the activator's readiness are written
// together, so that no copy has a ready activator without its id. `clsid`
// is the class whose object the registration left registered with COM, and
// `command` the LocalServer32 command it wrote (empty when packaged).
void RecordRegistration(std::u16string id, const CLSID& clsid, std::u16string command);

// The command the current registration wrote for COM to start the
// application with; empty without one, or in a packaged process.
std::u16string RegisteredActivatorCommand();

// Forgets this process's registration of `id`: toasts need a new one when
// it was the current registration. Returns the activator class its
// registration registered when no other id this process registered still
// uses it, for its objects to be revoked. The package question stays answered.
std::optional<CLSID> ForgetRegistrationOf(const std::u16string& id);

// Whether the process runs with package identity; asked once per process.
bool IsPackagedProcess();

// Back to a process that has not registered yet, the package question
// unasked: for tests that start the process afresh.
void ResetRegistration();

}  // namespace bramlith
