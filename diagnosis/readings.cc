/*
 * Takes a snapshot of what Windows and this process's registration hold about toasts, keeping
 * HRESULTs beside the values so that one failed step leaves the others readable. ReadDiagnosis
 * first takes the process's identity: what hangs on an id is read only when that identity is
 * ready, and the remaining questions are asked regardless. For an unpackaged process,
 * ReadIdentityValues follows the registry from the id's key to its icon file, and from its
 * activator's CLSID to the command COM runs. An unset optional Reading was never asked; a set one
 * with a failed hr was asked and failed.
 */
#include "diagnosis/readings.h"

#include <algorithm>
#include <vector>

#include "platform/registry_names.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "registration/activator_server.h"
#include "registration/registration.h"
#include "registration/registry_values.h"
#include "toast/notifier_state.h"

namespace bramlith {
namespace {

Reading<std::u16string> RegistryText(const std::u16string& key, const char16_t* name) {
  Reading<std::u16string> reading;
  reading.hr = ReadRegistryText(key, name, &reading.value);
  return reading;
}

// The local file an IconUri names: a file:/// URI's path, or a Windows path
// itself; none for anything else (the web, a package's location).
std::optional<std::u16string> LocalPathOf(std::u16string_view uri) {
  constexpr std::u16string_view kFileScheme = u"file:///";
  if (uri.size() >= kFileScheme.size() && std::equal(kFileScheme.begin(), kFileScheme.end(), uri.begin(),
                                                     [](char16_t a, char16_t b) { return a == (b | 0x20) || a == b; })) {
    std::u16string path;
    auto hex = [](char16_t unit) -> int {
      if (unit >= u'0' && unit <= u'9') return unit - u'0';
      if ((unit | 0x20) >= u'a' && (unit | 0x20) <= u'f') return (unit | 0x20) - u'a' + 10;
      return -1;
    };
    const std::u16string_view rest = uri.substr(kFileScheme.size());
    for (size_t i = 0; i < rest.size(); ++i) {
      // An escaped ASCII byte; anything else stands as written.
      if (rest[i] == u'%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0 &&
          hex(rest[i + 1]) < 8) {
        path.push_back(static_cast<char16_t>(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
        i += 2;
      } else {
        path.push_back(rest[i] == u'/' ? u'\\' : rest[i]);
      }
    }
    return path;
  }
  // The separator is part of the test: C:/a.png passes, and is returned with its slash unchanged,
  // but the drive-relative C:a.png does not.
  const bool drive = uri.size() >= 3 && ((uri[0] | 0x20) >= u'a' && (uri[0] | 0x20) <= u'z') && uri[1] == u':' &&
                     (uri[2] == u'\\' || uri[2] == u'/');
  const bool share = uri.size() >= 2 && uri[0] == u'\\' && uri[1] == u'\\';
  if (drive || share) return std::u16string(uri);
  return std::nullopt;
}

// What Windows finds for the id: its name, its icon, and the activator that
// COM starts.
void ReadIdentityValues(const std::u16string& appId, DiagnosisReadings* readings) {
  const std::u16string key = registry_name::AppUserModelIdKey(appId);
  readings->displayName = RegistryText(key, registry_name::kDisplayName);
  readings->iconUri = RegistryText(key, registry_name::kIconUri);
  if (SUCCEEDED(readings->iconUri->hr) && !readings->iconUri->value.empty()) {
    if (std::optional<std::u16string> path = LocalPathOf(readings->iconUri->value)) {
      // Enough of its start to tell an image's format by.
      constexpr size_t kHeaderBytes = 64;
      // Emplaced before the read, so that a file that cannot be opened still leaves its HRESULT
      // here.
      Reading<std::vector<uint8_t>>& start = readings->iconStart.emplace();
      start.hr = Traced(platform::ReadFileStart(*path, kHeaderBytes, &start.value), step::kReadFile, *path);
    }
  }
  readings->customActivator = RegistryText(key, registry_name::kCustomActivator);
  // Without a CLSID there is no server key to look up, so localServer and registeredCommand both
  // stay unset.
  if (FAILED(readings->customActivator->hr)) return;
  readings->localServer =
      RegistryText(registry_name::LocalServerKey(readings->customActivator->value), nullptr);
  readings->registeredCommand = RegisteredActivatorCommand();
}

}  // namespace

DiagnosisReadings ReadDiagnosis() {
  DiagnosisReadings readings;
  readings.packaged = IsPackagedProcess();
  const Identity identity = CurrentIdentity();
  if (identity.ReadyForToasts()) {
    readings.appUserModelId = *identity.appUserModelId;
    if (!readings.packaged) ReadIdentityValues(*identity.appUserModelId, &readings);
    Reading<NotificationSetting>& setting = readings.setting.emplace();
    setting.hr = ReadNotificationSetting(identity, &setting.value);
  }
  readings.executablePath.hr =
      Traced(ReadExecutablePath(&readings.executablePath.value), step::kGetModuleFileName);
  readings.userNotificationState.hr = ReadUserNotificationState(&readings.userNotificationState.value);
  readings.notificationMode.hr = ReadNotificationMode(&readings.notificationMode.value);
  readings.token.hr =
      Traced(FoldWin32Error(platform::ReadProcessToken(&readings.token.value)), step::kGetTokenInformation);
  readings.sessionId.hr =
      Traced(FoldWin32Error(platform::GetSessionId(&readings.sessionId.value)), step::kProcessIdToSessionId);
  // The answer belongs to the thread that runs ReadDiagnosis; in Windows, a thread in no apartment
  // gets CO_E_NOTINITIALIZED.
  readings.apartment.hr =
      Traced(platform::CoGetApartmentType(&readings.apartment.value), step::kCoGetApartmentType);
  return readings;
}

}  // namespace bramlith
