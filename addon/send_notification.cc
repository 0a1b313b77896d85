#include "activation/dispatch.h"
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
  // Stored before the toast is shown: a click can arrive as soon as it is
  // on screen. The tag is never converted: its bytes are the key.
  TagTicket ticket =
      StoreActivationCallback(env, tag, CallbackOrNone(info[2]), identity.appUserModelId);
  // Watched before it is shown, too: Windows may fail it at once.
  WatchHandlers handlers;
  if (events.Any() && !WatchToast(env, tag, ticket, identity.appUserModelId, events.onDismissed,
                                  events.onFailed, &handlers)) {
    ToastNotShown(env, tag, ticket);
    return env.Undefined();
  }
  AttachedHandlers attached;
  HRESULT hr = ShowToast(Utf8ToWide(xml).c_str(), identity, options, handlers.Get(), &attached);
  if (FAILED(hr)) {
    // A toast that is not shown is never clicked.
    if (events.Any()) ToastNotWatched(env, ticket);
    ToastNotShown(env, tag, ticket);
    return ResultCode(env, hr);
  }
  if (events.Any()) ToastWatched(env, ticket, std::move(attached));
  if (options.group) {
    NameShownToast(env, tag, ticket, identity.appUserModelId, options.windowsTag, *options.group);
  }
  return ResultCode(env, hr);
}

}  // namespace bramlith
