/*
 * Keeps one process-wide record of the current registration behind a mutex: the id toasts use,
 * whether its values and activator are in place, and which class each registered id uses.
 * Registering an unpackaged application calls MarkIdentityReady once the identity values are
 * written, then RecordRegistration once the activator is registered. Readers get copies taken
 * under the lock, and forgetting an id also tells the caller when its class has no user left.
 */
#include "registration/registration.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/windows_operations.h"

namespace bramlith {
namespace {

// PACKAGE_FAMILY_NAME_MAX_LENGTH plus the terminator.
constexpr uint32_t kPackageFamilyNameCapacity = 64 + 1;

// A shared empty string standing for no id, so that the pointer in the state is never null and can
// be dereferenced unchecked.
std::shared_ptr<const std::u16string> NoId() {
  static const auto* none = new std::shared_ptr<const std::u16string>(
      std::make_shared<const std::u16string>());
  return *none;
}

struct RegistrationState {
  std::mutex lock;
  std::shared_ptr<const std::u16string> appUserModelId = NoId();
  bool identityValuesWritten = false;
  bool activatorRegistered = false;
  CLSID activatorClsid{};
  std::u16string activatorCommand;
  // Every id this process registered, and the class its registration
  // registered for it: a class object serves while any id uses its class.
  std::map<std::u16string, CLSID> servedIds;
  std::optional<bool> packaged;  // asked once per process

  // With the lock held.
  bool Packaged() {
    // Anything but success counts as unpackaged, and that answer is kept as well; only
    // ResetRegistration has the question asked again.
    if (!packaged) {
      char16_t familyName[kPackageFamilyNameCapacity];
      uint32_t length = kPackageFamilyNameCapacity;
      packaged = platform::GetPackageFamilyName(&length, familyName) == ERROR_SUCCESS;
    }
    return *packaged;
  }
};

// Never destroyed, like the rest of the add-on's process-wide state.
RegistrationState& State() {
  static auto* state = new RegistrationState();
  return *state;
}

}  // namespace

Identity CurrentIdentity() {
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Written values settle readiness, so the package question is asked here only while they are
  // missing.
  return {state.appUserModelId, state.identityValuesWritten || state.Packaged(),
          state.activatorRegistered};
}

void MarkIdentityReady() {
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.identityValuesWritten = true;
}

void RecordRegistration(std::u16string id, const CLSID& clsid, std::u16string command) {
  // `kept` is declared before the guard, so the old id it holds after the swap outlives the lock.
  auto kept = std::make_shared<const std::u16string>(std::move(id));
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.appUserModelId.swap(kept);
  state.activatorRegistered = true;
  state.activatorClsid = clsid;
  state.activatorCommand.swap(command);
  state.servedIds.insert_or_assign(*state.appUserModelId, clsid);
}  // what it replaces is freed here, after the lock

std::u16string RegisteredActivatorCommand() {
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.activatorRegistered ? state.activatorCommand : std::u16string();
}

std::optional<CLSID> ForgetRegistrationOf(const std::u16string& id) {
  std::shared_ptr<const std::u16string> forgotten = NoId();
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.activatorRegistered && *state.appUserModelId == id) {
    state.appUserModelId.swap(forgotten);
    // RegisterActivator refuses an unpackaged process until the identity values are written again.
    state.identityValuesWritten = false;
    state.activatorRegistered = false;
  }
  auto served = state.servedIds.find(id);
  if (served == state.servedIds.end()) return std::nullopt;
  const CLSID clsid = served->second;
  // Erased before the scan, so that only other ids can keep the class. With A and B both on class
  // X, forgetting A returns nothing and forgetting B then returns X.
  state.servedIds.erase(served);
  for (const auto& [other, otherClsid] : state.servedIds) {
    if (SameGuid(otherClsid, clsid)) return std::nullopt;  // still another id's activator
  }
  return clsid;
}

bool IsPackagedProcess() {
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.Packaged();
}

void ResetRegistration() {
  std::shared_ptr<const std::u16string> forgotten = NoId();
  RegistrationState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.appUserModelId.swap(forgotten);
  state.identityValuesWritten = false;
  state.activatorRegistered = false;
  state.servedIds.clear();
  state.packaged.reset();
}

}  // namespace bramlith
