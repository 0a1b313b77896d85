#include "diagnosis/readings.h"

#include "platform/registry_names.h"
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

// What Windows finds for the id: its name, and the activator that COM starts.
void ReadIdentityValues(const std::u16string& appId, DiagnosisReadings* readings) {
  const std::u16string key = registry_name::AppUserModelIdKey(appId);
  readings->displayName = RegistryText(key, registry_name::kDisplayName);
  readings->customActivator = RegistryText(key, registry_name::kCustomActivator);
  if (FAILED(readings->customActivator->hr)) return;
  readings->localServer =
      RegistryText(registry_name::LocalServerKey(readings->customActivator->value), nullptr);
  readings->registeredCommand = RegisteredActivatorCommand();
}

}  // namespace

Reading<int32_t> ReadUserNotificationState() {
  Reading<int32_t> reading;
  reading.hr = Traced(platform::QueryUserNotificationState(&reading.value), "SHQueryUserNotificationState");
  return reading;
}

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
      Traced(ReadExecutablePath(&readings.executablePath.value), "GetModuleFileNameW");
  readings.userNotificationState = ReadUserNotificationState();
  readings.notificationMode.hr = ReadNotificationMode(&readings.notificationMode.value);
  readings.token.hr =
      Traced(FoldWin32Error(platform::ReadProcessToken(&readings.token.value)), "GetTokenInformation");
  readings.sessionId.hr =
      Traced(FoldWin32Error(platform::GetSessionId(&readings.sessionId.value)), "ProcessIdToSessionId");
  readings.apartment.hr =
      Traced(platform::CoGetApartmentType(&readings.apartment.value), "CoGetApartmentType");
  return readings;
}

}  // namespace bramlith
