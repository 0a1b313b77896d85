#include "activation/dispatch.h"
#include "addon/handlers.h"
#include "platform/first_failure.h"
#include "platform/trace.h"
#include "registration/activator_server.h"
#include "registration/registration.h"
#include "registration/registry_values.h"
#include "registration/server_module.h"
#include "toast/remove_toasts.h"
#include "toast/schedule.h"

namespace bramlith {
namespace {

// Undoes a registration of `appId`, made by this process or another (an
// uninstaller is usually its own executable). Every step runs.
HRESULT UnregisterApplication(napi_env env, const std::u16string& appId) {
  FirstFailure failure;
  // A packaged application's identity is its package's, which it does not write.
  const bool packaged = IsPackagedProcess();
  const std::u16string id = packaged ? u"" : appId;
  if (!packaged) failure.Note(RemoveRegistrationValues(id));
  size_t unscheduled = 0;
  failure.Note(Unschedule(id, std::nullopt, &unscheduled));
  HRESULT cleared = ClearToastsOf(id);
  failure.Note(cleared);
  if (SUCCEEDED(cleared)) ReleaseTagCallbacks(env, id);
  if (std::optional<CLSID> served = ForgetRegistrationOf(id)) {
    failure.Note(ServerModule::Obtain().RevokeClassObjects(*served));
  }
  return failure.Result();
}

}  // namespace

// unregisterForNotifications(appId?): the registered id by default.
Napi::Value UnregisterForNotifications(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  std::u16string appId;
  if (info[0].IsUndefined() || info[0].IsNull()) {
    const Identity identity = CurrentIdentity();
    if (!identity.ReadyForToasts()) {
      return ResultCode(env, Traced(kIllegalMethodCall, "no appId given and no registration to undo"));
    }
    appId = *identity.appUserModelId;
  } else if (info[0].IsString()) {
    appId = info[0].As<Napi::String>().Utf16Value();
    if (!IsPackagedProcess() && !UsableAsAppIdKey(appId)) {
      return ResultCode(env, Traced(E_INVALIDARG, "the application id is empty or holds a backslash", appId));
    }
  } else {
    ThrowTypeError(env, "appId must be a string");
    return env.Undefined();
  }
  return ResultCode(env, UnregisterApplication(env, appId));
}

}  // namespace bramlith
