/*
 * Keeps the process's toast identity behind one lock and writes the registry values that describe
 * an unpackaged application. Readers take a whole copy through CurrentIdentity. The flags are set
 * separately: writing the values marks the identity ready, and RecordRegistration later stores the
 * id together with the activator's flag.
 */
#include "registration/identity.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/trace.h"
#include "platform/windows_operations.h"

namespace bramlith {
namespace {

// PACKAGE_FAMILY_NAME_MAX_LENGTH plus the terminator.
constexpr uint32_t kPackageFamilyNameCapacity = 64 + 1;

// One shared empty string, so that the id can be dereferenced before any registration without a
// null test.
std::shared_ptr<const std::u16string> NoId() {
  static const auto* none = new std::shared_ptr<const std::u16string>(
      std::make_shared<const std::u16string>());
  return *none;
}

struct IdentityState {
  std::mutex lock;
  Identity identity{NoId()};
  std::optional<bool> packaged;  // asked once per process
};

// Never destroyed, like the rest of the add-on's process-wide state.
IdentityState& State() {
  static auto* state = new IdentityState();
  return *state;
}

}  // namespace

Identity CurrentIdentity() {
  IdentityState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.identity;
}

void MarkIdentityReady() {
  IdentityState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.identity.identityReady = true;
}

// The new string is allocated before the lock is taken, and the swap leaves the old one in `kept`,
// so the lock covers only the exchange.
void RecordRegistration(std::u16string id) {
  auto kept = std::make_shared<const std::u16string>(std::move(id));
  IdentityState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.identity.appUserModelId.swap(kept);
  state.identity.activatorRegistered = true;
}  // the id it replaces is freed here, after the lock

// `forgotten` is declared before the guard and so destroyed after it: the old id is released once
// the lock is free.
void ForgetIdentity() {
  Identity forgotten{NoId()};
  IdentityState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  std::swap(state.identity, forgotten);
  state.packaged.reset();
}

bool IsPackagedProcess() {
  IdentityState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.packaged) {
    char16_t familyName[kPackageFamilyNameCapacity];
    uint32_t length = kPackageFamilyNameCapacity;
    // Any result but ERROR_SUCCESS counts as unpackaged, and that answer is kept until
    // ForgetIdentity.
    state.packaged = platform::GetPackageFamilyName(&length, familyName) == ERROR_SUCCESS;
  }
  return *state.packaged;
}

std::u16string AppUserModelIdKey(const std::u16string& appId) {
  return u"SOFTWARE\\Classes\\AppUserModelId\\" + appId;
}

HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text) {
  std::u16string_view data(text);
  // Bytes including the terminator: "abc" gives (3 + 1) * 2 = 8. The text must not be null.
  auto size = static_cast<DWORD>((data.size() + 1) * sizeof(char16_t));
  HRESULT hr = FoldWin32Error(
      platform::SetUserRegistryValue(subKey.c_str(), valueName, REG_SZ, data.data(), size));
  return Traced(hr, "RegSetKeyValueW",
                subKey + u"\\" + (valueName != nullptr ? valueName : u"(default)"));
}

HRESULT RegisterAppUserModelId(const std::u16string& appId, const char16_t* displayName,
                               const char16_t* iconUri) {
  if (IsPackagedProcess()) {
    MarkIdentityReady();
    return S_OK;
  }
  const std::u16string key = AppUserModelIdKey(appId);
  const struct {
    const char16_t* name;
    const char16_t* data;
  } values[] = {
      {u"DisplayName", displayName},
      {u"IconUri", iconUri},
      {u"IconBackgroundColor", u"FFDDDDDD"},
  };
  // Stops at the first failure: values already written stay in the registry, but the identity is
  // not marked ready.
  for (const auto& value : values) {
    HRESULT hr = WriteRegistryString(key, value.name, value.data);
    if (FAILED(hr)) return hr;
  }
  MarkIdentityReady();
  return S_OK;
}

}  // namespace bramlith
