/*
 * Writes, reads and removes the HKEY_CURRENT_USER values that tie an application id to its name,
 * icon and activator, and the activator's class to its command line. An id's key names the class
 * through one value, and the command lies under the class's own key, so removal must read that
 * value before deleting it. Writers stop at the first failure and leave what was already written;
 * removal carries on where it can and returns the first failure. Win32 statuses become HRESULTs,
 * traced with the path concerned.
 */
#include "registration/registry_values.h"

#include <string_view>
#include <vector>

#include "platform/first_failure.h"
#include "platform/registry_names.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "text/conversion.h"

namespace bramlith {
namespace {

// For traces only: the default value has no name, so a null one is shown as "(default)".
std::u16string ValuePath(const std::u16string& subKey, const char16_t* valueName) {
  return subKey + u"\\" + (valueName != nullptr ? valueName : u"(default)");
}

// Writes a REG_SZ value under HKEY_CURRENT_USER, up to the text's first NUL.
HRESULT WriteRegistryString(const std::u16string& subKey, const char16_t* valueName,
                            const char16_t* text) {
  std::u16string_view data(text);
  // In bytes and with the terminator, as REG_SZ data wants it: "abc" gives (3 + 1) * 2 = 8.
  auto size = static_cast<DWORD>((data.size() + 1) * sizeof(char16_t));
  HRESULT hr = FoldWin32Error(
      platform::SetUserRegistryValue(subKey.c_str(), valueName, REG_SZ, data.data(), size));
  return Traced(hr, step::kRegSetKeyValue, ValuePath(subKey, valueName));
}

constexpr HRESULT kFileNotFound = FoldWin32Error(ERROR_FILE_NOT_FOUND);

// A value or key that is not there has nothing to remove.
HRESULT Removed(int32_t status) {
  HRESULT hr = FoldWin32Error(status);
  return hr == kFileNotFound ? S_OK : hr;
}

HRESULT RemoveValue(const std::u16string& subKey, const char16_t* valueName) {
  return Traced(Removed(platform::DeleteUserRegistryValue(subKey.c_str(), valueName)), step::kRegDeleteKeyValue,
                ValuePath(subKey, valueName));
}

HRESULT RemoveKeyIfEmpty(const std::u16string& subKey) {
  bool deleted = false;
  return Traced(Removed(platform::DeleteEmptyUserRegistryKey(subKey.c_str(), &deleted)), step::kRegDeleteKey, subKey);
}

// CLSIDs as text, in any case.
bool SameClsidText(std::u16string_view a, std::u16string_view b) {
  // Only ASCII letters are folded, which is enough for hexadecimal digits: "3c9a" equals "3C9A".
  auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Another id whose "CustomActivator" names the CLSID, or none.
HRESULT OtherIdNaming(const std::u16string& appId, const std::u16string& clsidText, std::u16string* other) {
  const std::u16string idsKey(registry_name::kAppUserModelIdsKey);
  std::vector<std::u16string> ids;
  // A missing parent key is no failure: there are then no ids to search.
  BRAMLITH_RETURN_IF_FAILED(Removed(platform::ListUserRegistrySubkeys(idsKey.c_str(), &ids)), step::kRegEnumKeyEx,
                            idsKey);
  for (const std::u16string& id : ids) {
    // The id's own key can still name the class if deleting its value failed, and must not count
    // as another user.
    if (id == appId) continue;
    std::u16string named;
    const int32_t status = platform::ReadUserRegistryText(registry_name::AppUserModelIdKey(id).c_str(),
                                                          registry_name::kCustomActivator, &named);
    if (status == ERROR_SUCCESS && SameClsidText(named, clsidText)) {
      *other = id;
      return S_OK;
    }
  }
  // Success does not mean that one was found: the caller tells by whether `other` is empty.
  return S_OK;
}

}  // namespace

HRESULT RemoveRegistrationValues(const std::u16string& appId) {
  FirstFailure failure;
  const std::u16string key = registry_name::AppUserModelIdKey(appId);
  std::u16string clsidText;
  // Read before the loop below deletes it: nothing else here leads from the id to its class.
  const HRESULT named = ReadRegistryText(key, registry_name::kCustomActivator, &clsidText);
  if (named != kFileNotFound) failure.Note(named);
  for (const char16_t* name : {registry_name::kDisplayName, registry_name::kIconUri,
                               registry_name::kIconBackgroundColor, registry_name::kCustomActivator}) {
    failure.Note(RemoveValue(key, name));
  }
  failure.Note(RemoveKeyIfEmpty(key));
  // Without the class text no server key can be named. A value that was merely missing ends here
  // with success, unless a removal above failed.
  if (FAILED(named)) return failure.Result();

  std::u16string other;
  HRESULT hr = OtherIdNaming(appId, clsidText, &other);
  failure.Note(hr);
  if (FAILED(hr)) return failure.Result();  // unknown whether it is shared: kept
  if (!other.empty()) {
    if (TracingEnabled()) {
      WriteTraceNote(("kept the activator " + WideToUtf8(clsidText) + ": the id " + WideToUtf8(other) +
                      " still names it")
                         .c_str());
    }
    return failure.Result();
  }
  // From the inside out: the default value holds the command, and the class key can only be empty
  // once the LocalServer32 key below it is gone.
  const std::u16string serverKey = registry_name::LocalServerKey(clsidText);
  failure.Note(RemoveValue(serverKey, nullptr));
  failure.Note(RemoveKeyIfEmpty(serverKey));
  failure.Note(RemoveKeyIfEmpty(registry_name::ClsidKey(clsidText)));
  return failure.Result();
}

HRESULT ReadRegistryText(const std::u16string& subKey, const char16_t* valueName, std::u16string* text) {
  HRESULT hr = FoldWin32Error(platform::ReadUserRegistryText(subKey.c_str(), valueName, text));
  return Traced(hr, step::kRegGetValue, ValuePath(subKey, valueName));
}

HRESULT WriteIdentityValues(const std::u16string& appId, const char16_t* displayName,
                            const char16_t* iconUri) {
  const std::u16string key = registry_name::AppUserModelIdKey(appId);
  const struct {
    const char16_t* name;
    const char16_t* data;
  } values[] = {
      {registry_name::kDisplayName, displayName},
      {registry_name::kIconUri, iconUri},
      {registry_name::kIconBackgroundColor, u"FFDDDDDD"},
  };
  for (const auto& value : values) BRAMLITH_RETURN_IF_FAILED(WriteRegistryString(key, value.name, value.data));
  return S_OK;
}

HRESULT WriteActivatorValues(const std::u16string& appId, const std::u16string& clsidText,
                             const std::u16string& commandLine) {
  // The command goes first, so that a failure here leaves no id newly pointing at a class without
  // one.
  BRAMLITH_RETURN_IF_FAILED(
      WriteRegistryString(registry_name::LocalServerKey(clsidText), nullptr, commandLine.c_str()));
  return WriteRegistryString(registry_name::AppUserModelIdKey(appId), registry_name::kCustomActivator,
                             clsidText.c_str());
}

}  // namespace bramlith
