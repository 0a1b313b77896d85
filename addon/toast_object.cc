// The native half of the package's Toast object: its marks, its show, and
// the onActivated handler that takes the clicks no Toast takes.
#include "activation/dispatch.h"
#include "activation/pending_toast.h"
#include "activation/refusal.h"
#include "activation/toast_mark.h"
#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "registration/registration.h"
#include "text/conversion.h"
#include "toast/show_toast.h"
#include "toast/toast_sound.h"

namespace bramlith {
namespace {

napi_value MarkOf(napi_env env, uint32_t number, int32_t place) {
  char16_t mark[kMaxMarkLength];
  napi_value text = nullptr;
  napi_create_string_utf16(env, mark, WriteToastMark(number, place, mark), &text);
  return text;
}

// A list of places, as the package names them ('body', 'header', or an
// action's index), as a set of place bits.
bool ReadPlaces(const Napi::Value& value, uint32_t* places) {
  *places = 0;
  if (!value.IsArray()) return false;
  Napi::Array list = value.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    Napi::Value place = list.Get(i);
    if (place.IsNumber()) {
      const double index = place.As<Napi::Number>().DoubleValue();
      if (!(index >= 0 && index < kMaxMarkedActions) || index != static_cast<int32_t>(index)) return false;
      *places |= PlaceBit(static_cast<int32_t>(index));
    } else if (place.IsString()) {
      const std::string name = place.As<Napi::String>().Utf8Value();
      if (name != "body" && name != "header") return false;
      *places |= PlaceBit(name == "body" ? kBodyPlace : kHeaderPlace);
    } else {
      return false;
    }
  }
  return true;
}

// A Toast's sound, { wav, loop, always }, as the package has read and
// checked it; none for undefined.
bool ReadSound(const Napi::Value& value, std::optional<ToastSound>* sound) {
  if (value.IsUndefined()) return true;
  if (value.IsObject()) {
    Napi::Object given = value.As<Napi::Object>();
    Napi::Value wav = given.Get("wav");
    if (wav.IsBuffer()) {
      auto bytes = wav.As<Napi::Buffer<uint8_t>>();
      *sound = ToastSound{{bytes.Data(), bytes.Length()}, given.Get("loop").ToBoolean(),
                          given.Get("always").ToBoolean()};
      if (WavImageFits((*sound)->wav)) return true;
    }
  }
  if (!value.Env().IsExceptionPending()) ThrowTypeError(value.Env(), "not a Toast's sound");
  return false;
}

}  // namespace

// newToastMarks(actionCount) -> [number, name, body, header, action 0, ...]:
// a fresh Toast's number, its Windows tag, and the mark of each of its
// elements. A list, made with plain Node-API: a Toast is made often.
Napi::Value NewToastMarks(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  const uint32_t actions = std::min<uint32_t>(info[0].ToNumber().Uint32Value(), kMaxMarkedActions);
  if (env.IsExceptionPending()) return env.Undefined();
  const uint32_t number = NextToastNumber();
  const std::u16string name = ToastWindowsTag(number);
  napi_value list = nullptr;
  napi_value numberValue = nullptr;
  napi_value nameValue = nullptr;
  if (napi_create_array_with_length(env, 4 + actions, &list) != napi_ok ||
      napi_create_uint32(env, number, &numberValue) != napi_ok ||
      napi_create_string_utf16(env, name.data(), name.size(), &nameValue) != napi_ok ||
      napi_set_element(env, list, 0, numberValue) != napi_ok || napi_set_element(env, list, 1, nameValue) != napi_ok ||
      napi_set_element(env, list, 2, MarkOf(env, number, kBodyPlace)) != napi_ok ||
      napi_set_element(env, list, 3, MarkOf(env, number, kHeaderPlace)) != napi_ok) {
    ThrowRefusal(env);
    return env.Undefined();
  }
  for (uint32_t i = 0; i < actions; ++i) {
    if (napi_set_element(env, list, 4 + i, MarkOf(env, number, static_cast<int32_t>(i))) != napi_ok) {
      ThrowRefusal(env);
      return env.Undefined();
    }
  }
  return Napi::Value(env, list);
}

// showToast(markedXml, number, places, keepingPlaces, options, onEvent,
// sound), the places as ReadPlaces reads them:
// shows Toast `number`, whose clicks on `places` and whose events reach
// onEvent(event, ...) until its toast is gone, and, once Windows has shown
// it, plays its sound and tells onEvent('sound', outcome). The package has
// checked what it passes; the options are sendNotification's without the
// callbacks.
Napi::Value ShowToastObject(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 6 || !info[5].IsFunction()) return ArgumentsMissing(env, "Arguments expected");
  const uint32_t number = info[1].ToNumber().Uint32Value();
  uint32_t places = 0;
  uint32_t keepingPlaces = 0;
  if (env.IsExceptionPending()) return env.Undefined();
  if (number == 0 || !ReadPlaces(info[2], &places) || !ReadPlaces(info[3], &keepingPlaces)) {
    ThrowTypeError(env, "not a Toast's marks");
    return env.Undefined();
  }
  keepingPlaces &= places;
  ToastOptions options;
  ToastEventCallbacks events;  // none: a Toast tells of them by its one callback
  if (!ReadToastOptions(info[4], &options, &events)) return env.Undefined();
  std::optional<ToastSound> sound;
  if (!ReadSound(info[6], &sound)) return env.Undefined();
  std::string xml = info[0].As<Napi::String>().Utf8Value();
  Identity identity = CurrentIdentity();
  std::optional<PendingToast> pending =
      PendingToast::BeginToast(env, number, places, keepingPlaces, info[5], identity.appUserModelId);
  if (!pending) return env.Undefined();
  ToastEventRegistrations registrations;
  HRESULT hr = ShowToast(Utf8ToWide(xml).c_str(), identity, options, pending->Handlers(), &registrations);
  if (FAILED(hr)) return ResultCode(env, hr);
  // The showing it replaced goes first, and with it a loop that played for it.
  pending->Commit(options.windowsTag, options.group, std::move(registrations));
  if (sound) {
    const SoundOutcome outcome =
        PlayToastSound(identity, pending->Serial(), *sound, options.suppressPopup.value_or(false));
    info[5].As<Napi::Function>().Call(
        {Napi::String::New(env, "sound"), Napi::String::New(env, SoundOutcomeName(outcome))});
    if (env.IsExceptionPending()) return env.Undefined();
  }
  return ResultCode(env, hr);
}

// onActivated(handler): the handler of every click that no Toast takes.
Napi::Value OnActivated(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1 || !info[0].IsFunction()) {
    ThrowTypeError(env, "onActivated: handler must be a function");
    return env.Undefined();
  }
  StoreActivationHandler(env, info[0]);
  return env.Undefined();
}

}  // namespace bramlith
