#pragma once
// The functions the add-on exports, one file each (both removals in one, the
// readings of diagnose with the user's notification state, and the three of
// the schedule).
#include <napi.h>

#include <optional>

namespace bramlith {

Napi::Value RegisterForNotifications(const Napi::CallbackInfo& info);
Napi::Value UnregisterForNotifications(const Napi::CallbackInfo& info);
Napi::Value AppLaunchedViaToast(const Napi::CallbackInfo& info);
Napi::Value SendNotification(const Napi::CallbackInfo& info);
void ClearNotifications(const Napi::CallbackInfo& info);
Napi::Value NotificationSettingOfApp(const Napi::CallbackInfo& info);
Napi::Value NotificationModeOfUser(const Napi::CallbackInfo& info);
Napi::Value OpenNotificationSettings(const Napi::CallbackInfo& info);
// The application's window in front, with the right a click gives.
Napi::Value BringToFront(const Napi::CallbackInfo& info);
Napi::Value AllowForeground(const Napi::CallbackInfo& info);
Napi::Value UpdateNotification(const Napi::CallbackInfo& info);
Napi::Value RemoveNotification(const Napi::CallbackInfo& info);
Napi::Value RemoveNotificationGroup(const Napi::CallbackInfo& info);
// What Windows says of each cause of a toast that does not show, for
// diagnose() to judge.
Napi::Value ReadDiagnosisOfApp(const Napi::CallbackInfo& info);
Napi::Value UserNotificationState(const Napi::CallbackInfo& info);
// What outlives the process: the notification centre's toasts, the schedule.
Napi::Value NotificationHistory(const Napi::CallbackInfo& info);
Napi::Value ScheduleNotification(const Napi::CallbackInfo& info);
Napi::Value ScheduledNotifications(const Napi::CallbackInfo& info);
Napi::Value UnscheduleNotification(const Napi::CallbackInfo& info);
// The package's Toast object: its marks and its show, and the handler of
// every other click.
Napi::Value NewToastMarks(const Napi::CallbackInfo& info);
Napi::Value ShowToastObject(const Napi::CallbackInfo& info);
Napi::Value OnActivated(const Napi::CallbackInfo& info);

// Throw only while no exception is pending: the first error of a call (or
// what a getter threw) is the one its caller sees, and a second throw would
// end the process.
void ThrowTypeError(Napi::Env env, const char* message);
void ThrowError(Napi::Env env, const char* message);

// Throws TypeError(message) and returns ERROR_BAD_ARGUMENTS, which the caller
// never sees because the exception is pending.
Napi::Value ArgumentsMissing(Napi::Env env, const char* message);

// The function to store, or null, with Node-API's Error "Invalid argument"
// pending, for a value that is not one: the call goes on and stores none.
napi_value CallbackOrNone(const Napi::Value& value);

// An optional options argument: `*object` empty for undefined or null (none);
// an object that is not an array or a function; anything else throws a
// TypeError "options must be an object" and returns false.
bool ReadOptionsObject(const Napi::Value& options, std::optional<Napi::Object>* object);

// An HRESULT as JavaScript sees it: the 32-bit pattern read as signed.
Napi::Value ResultCode(Napi::Env env, int32_t hr);

}  // namespace bramlith
