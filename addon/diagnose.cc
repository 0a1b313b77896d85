/*
 * Takes one set of diagnosis readings and turns it into a plain JavaScript object, and separately
 * returns the user's notification state as a bare number. The ReadingValue overloads keep a failed
 * step apart from a value: a failure becomes that property's HRESULT and leaves the other
 * properties as they are.
 */
#include "addon/handlers.h"
#include "diagnosis/readings.h"
#include "toast/notifier_state.h"

namespace bramlith {
namespace {

// A reading as JavaScript gets it: what was read, or the step's HRESULT (a
// negative number); undefined for a check that did not run.
template <typename Value, typename Convert>
Napi::Value ReadingValue(Napi::Env env, const Reading<Value>& reading, Convert convert) {
  // `convert` runs only after a successful read, so the converters below need not handle a failed
  // reading's value.
  return FAILED(reading.hr) ? ResultCode(env, reading.hr) : convert(reading.value);
}

template <typename Value, typename Convert>
Napi::Value ReadingValue(Napi::Env env, const std::optional<Reading<Value>>& reading, Convert convert) {
  return reading ? ReadingValue(env, *reading, convert) : env.Undefined();
}

}  // namespace

Napi::Value ReadDiagnosisOfApp(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  const DiagnosisReadings readings = ReadDiagnosis();
  auto text = [env](const std::u16string& value) { return Napi::String::New(env, value); };
  // One converter serves enums and integers alike; a double holds any 32-bit value exactly.
  auto number = [env](auto value) { return Napi::Number::New(env, static_cast<double>(value)); };
  Napi::Object object = Napi::Object::New(env);
  object.Set("packaged", readings.packaged);
  // No id is null here, whereas a missing registeredCommand below is undefined.
  object.Set("appUserModelId", readings.appUserModelId ? text(*readings.appUserModelId) : env.Null());
  object.Set("displayName", ReadingValue(env, readings.displayName, text));
  object.Set("iconUri", ReadingValue(env, readings.iconUri, text));
  object.Set("iconStart", ReadingValue(env, readings.iconStart, [env](const std::vector<uint8_t>& bytes) {
               // Copied, because `readings` is destroyed on return while the buffer lives on in
               // JavaScript.
               return Napi::Buffer<uint8_t>::Copy(env, bytes.data(), bytes.size());
             }));
  object.Set("customActivator", ReadingValue(env, readings.customActivator, text));
  object.Set("localServer", ReadingValue(env, readings.localServer, text));
  object.Set("registeredCommand", readings.registeredCommand ? text(*readings.registeredCommand) : env.Undefined());
  object.Set("executablePath", ReadingValue(env, readings.executablePath, text));
  object.Set("setting", ReadingValue(env, readings.setting, number));
  object.Set("userNotificationState", ReadingValue(env, readings.userNotificationState, number));
  object.Set("notificationMode",
             ReadingValue(env, readings.notificationMode, [env](const std::optional<ToastNotificationMode>& mode) {
               // Three outcomes: a negative HRESULT when the read failed, null when it succeeded
               // without a mode, otherwise the mode.
               return mode ? Napi::Number::New(env, *mode) : env.Null();
             }));
  // The token is read once and gives both this and localSystem, so a failed read puts the same
  // HRESULT in both.
  object.Set("elevated", ReadingValue(env, readings.token, [env](const platform::ProcessToken& token) {
               return Napi::Boolean::New(env, token.elevated);
             }));
  object.Set("localSystem", ReadingValue(env, readings.token, [env](const platform::ProcessToken& token) {
               return Napi::Boolean::New(env, token.localSystem);
             }));
  object.Set("sessionId", ReadingValue(env, readings.sessionId, number));
  object.Set("apartment", ReadingValue(env, readings.apartment, number));
  return object;
}

Napi::Value UserNotificationState(const Napi::CallbackInfo& info) {
  int32_t state = 0;
  const HRESULT hr = ReadUserNotificationState(&state);
  // State and error share one number, told apart by sign: a failed HRESULT is negative.
  return ResultCode(info.Env(), FAILED(hr) ? hr : state);
}

}  // namespace bramlith
