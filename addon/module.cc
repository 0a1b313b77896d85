// How the host finds the add-on: a module record registered while the
// library loads, and the initialiser that fills the exports object.
#include <napi.h>

#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "platform/fresh_start.h"
#include "platform/load_time.h"
#include "platform/node_api_binding.h"
#include "registration/registration.h"
#include "registration/server_module.h"
#include "toast/toast_sound.h"

namespace bramlith {
namespace {

// The simulated Windows' fresh start: a process that has registered nothing,
// holds no callback and plays no sound.
void StartAfresh(napi_env env) {
  ReleaseAllCallbacks(env);
  StopToastSounds();
  ServerModule::Obtain().ResetClassObjects();
  ResetRegistration();
}

Napi::Object InitModule(Napi::Env env, Napi::Object exports) {
  platform::SetFreshStartHandler(StartAfresh);
  // Each property is set even if an earlier one failed; failures stay pending.
  exports.Set(Napi::String::New(env, "registerForNotifications"),
              Napi::Function::New(env, RegisterForNotifications));
  exports.Set(Napi::String::New(env, "appLaunchedViaToast"),
              Napi::Function::New(env, AppLaunchedViaToast));
  exports.Set(Napi::String::New(env, "sendNotification"),
              Napi::Function::New(env, SendNotification));
  exports.Set(Napi::String::New(env, "clearNotifications"),
              Napi::Function::New(env, ClearNotifications));
  exports.Set(Napi::String::New(env, "notificationSetting"),
              Napi::Function::New(env, NotificationSettingOfApp));
  exports.Set(Napi::String::New(env, "updateNotification"),
              Napi::Function::New(env, UpdateNotification));
  exports.Set(Napi::String::New(env, "removeNotification"),
              Napi::Function::New(env, RemoveNotification));
  exports.Set(Napi::String::New(env, "removeNotificationGroup"),
              Napi::Function::New(env, RemoveNotificationGroup));
  exports.Set(Napi::String::New(env, "userNotificationState"),
              Napi::Function::New(env, UserNotificationState));
  exports.Set(Napi::String::New(env, "readDiagnosis"), Napi::Function::New(env, ReadDiagnosisOfApp));
  exports.Set(Napi::String::New(env, "unregisterForNotifications"),
              Napi::Function::New(env, UnregisterForNotifications));
  exports.Set(Napi::String::New(env, "notificationHistory"), Napi::Function::New(env, NotificationHistory));
  exports.Set(Napi::String::New(env, "scheduleNotification"), Napi::Function::New(env, ScheduleNotification));
  exports.Set(Napi::String::New(env, "scheduledNotifications"),
              Napi::Function::New(env, ScheduledNotifications));
  exports.Set(Napi::String::New(env, "unscheduleNotification"),
              Napi::Function::New(env, UnscheduleNotification));
  exports.Set(Napi::String::New(env, "notificationMode"), Napi::Function::New(env, NotificationModeOfUser));
  exports.Set(Napi::String::New(env, "openNotificationSettings"), Napi::Function::New(env, OpenNotificationSettings));
  exports.Set(Napi::String::New(env, "bringToFront"), Napi::Function::New(env, BringToFront));
  exports.Set(Napi::String::New(env, "allowForeground"), Napi::Function::New(env, AllowForeground));
  exports.Set(Napi::String::New(env, "onActivated"), Napi::Function::New(env, OnActivated));
  exports.Set(Napi::String::New(env, "newToastMarks"), Napi::Function::New(env, NewToastMarks));
  exports.Set(Napi::String::New(env, "showToast"), Napi::Function::New(env, ShowToastObject));
  return exports;
}

napi_value RegisterFunction(napi_env env, napi_value exports) {
  if (!platform::ReportMissingNodeApi(env)) return nullptr;
  return Napi::RegisterModule(env, exports, InitModule);
}

napi_module moduleRecord = {
    1,                 // nm_version
    0,                 // nm_flags
    __FILE__,          // nm_filename
    RegisterFunction,  // nm_register_func
    "bramlith",        // nm_modname
    nullptr,           // nm_priv
    {nullptr, nullptr, nullptr, nullptr},
};

// Node-API is bound whole first, so that no delay-load thunk ever runs (the
// registration reports a name the host lacks).
void RegisterModuleRecord() {
  platform::BindNodeApi();
  napi_module_register(&moduleRecord);
}

// COM stops calling in first, then the last clicks on their way are let finish.
// On Windows this runs inside DllMain, under the loader lock, and only for a
// FreeLibrary (Node itself never unloads an add-on). It starts no thread, and
// the add-on's own wait is for a click being queued, a non-blocking call that
// takes no loader lock; what COM's revocation waits for is COM's.
void Unload() {
  ServerModule::Obtain().RevokeClassObjects();
  StopDispatching();
}

}  // namespace
}  // namespace bramlith

BRAMLITH_LOAD_TIME_ROUTINE(_register_bramlith_, bramlith::RegisterModuleRecord);
BRAMLITH_UNLOAD_ROUTINE(bramlith::Unload)
