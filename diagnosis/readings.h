#pragma once
// What Windows says, now, of each thing that decides whether the
// application's toasts show and its clicks come back. Reading writes
// nothing; a step that fails is kept with its HRESULT, and judging the
// readings is the caller's.
#include <optional>
#include <string>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/windows_operations.h"

namespace bramlith {

// A step's result and, where it succeeded, what it read.
template <typename Value>
struct Reading {
  HRESULT hr = E_FAIL;
  Value value{};
};

struct DiagnosisReadings {
  bool packaged = false;
  // The id of this process's whole registration, if it has made one.
  std::optional<std::u16string> appUserModelId;
  // Under a registered id's key, and the command line that COM starts for
  // the CLSID it names: read for an unpackaged registration.
  std::optional<Reading<std::u16string>> displayName;
  // Its "IconUri", and the start of the local file it names (none when it
  // names no local file).
  std::optional<Reading<std::u16string>> iconUri;
  std::optional<Reading<std::vector<uint8_t>>> iconStart;
  std::optional<Reading<std::u16string>> customActivator;
  std::optional<Reading<std::u16string>> localServer;
  // The command this process's registration wrote there.
  std::optional<std::u16string> registeredCommand;
  Reading<std::u16string> executablePath;
  // The notifier's setting, once there is a notifier to ask.
  std::optional<Reading<NotificationSetting>> setting;
  Reading<int32_t> userNotificationState;
  // What the user lets through (Do Not Disturb), none where Windows cannot say.
  Reading<std::optional<ToastNotificationMode>> notificationMode;
  Reading<platform::ProcessToken> token;
  Reading<DWORD> sessionId;
  // The calling thread's APTTYPE.
  Reading<int32_t> apartment;
};

DiagnosisReadings ReadDiagnosis();

}  // namespace bramlith
