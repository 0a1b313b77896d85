#include "activation/pending_toast.h"
#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "registration/registration.h"
#include "text/conversion.h"
#include "toast/show_toast.h"

namespace bramlith {

Napi::Value SendNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 3) return ArgumentsMissing(env, "Arguments expected");
  // Refused before anything is stored or shown.
  ToastOptions options;
  ToastEventCallbacks events;
  if (!ReadToastOptions(info[3], &options, &events)) return env.Undefined();
  std::string xml = info[0].As<Napi::String>().Utf8Value();
  std::string tag = info[1].As<Napi::String>().Utf8Value();
  // One copy of the identity for both: the callback is stored under the id
  // that the toast is then shown under, whatever another thread registers.
  Identity identity = CurrentIdentity();
  // Stored and watched before the toast is shown: a click can arrive as soon
  // as it is on screen, and Windows may fail it at once. The tag is never
  // converted: its bytes are the key.
  std::optional<PendingToast> pending = PendingToast::Begin(
      env, tag, CallbackOrNone(info[2]), events.onDismissed, events.onFailed, identity.appUserModelId);
  if (!pending) return env.Undefined();
  ToastEventRegistrations registrations;
  HRESULT hr = ShowToast(Utf8ToWide(xml).c_str(), identity, options, pending->Handlers(), &registrations);
  // A toast that is not shown is never clicked: what was stored for it goes.
  if (SUCCEEDED(hr)) pending->Commit(options.windowsTag, options.group, std::move(registrations));
  return ResultCode(env, hr);
}

}  // namespace bramlith
