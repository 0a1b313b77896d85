/*
 * Turns one JavaScript call into one UpdateToast call and returns its outcome as a result code.
 * The arguments are read in order, the tag, the values, then the options, and the first reader
 * that refuses ends the call with undefined before UpdateToast runs.
 */
#include <cmath>

#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "registration/registration.h"
#include "toast/notifier_state.h"

namespace bramlith {
namespace {

// { group?, sequenceNumber? }; undefined or null for none.
bool ReadUpdateOptions(const Napi::Value& options, std::u16string* group, uint32_t* sequenceNumber) {
  Napi::Env env = options.Env();
  std::optional<Napi::Object> given;
  if (!ReadOptionsObject(options, &given)) return false;
  if (!given) return true;
  Napi::Object object = *given;
  Napi::Value value;
  if (!ReadProperty(object, "group", &value)) return false;
  if (!ReadOptionalGroup(value, group)) return false;
  if (!ReadProperty(object, "sequenceNumber", &value)) return false;
  // Leaves the caller's 0 in place. Null is not undefined, so it goes on to the type check and
  // throws.
  if (value.IsUndefined()) return true;
  if (!value.IsNumber()) {
    ThrowTypeError(env, "sequenceNumber must be a number");
    return false;
  }
  const double number = value.As<Napi::Number>().DoubleValue();
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  // 4294967295 passes; 4294967296, -1 and 1.5 do not, which keeps the cast below within uint32_t.
  if (!(number >= 0 && number <= 4294967295.0 && std::trunc(number) == number)) {
    Napi::RangeError::New(env, "sequenceNumber must be an integer from 0 to 4294967295")
        .ThrowAsJavaScriptException();
    return false;
  }
  *sequenceNumber = static_cast<uint32_t>(number);
  return true;
}

}  // namespace

Napi::Value UpdateNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 2) return ArgumentsMissing(env, "Arguments expected");
  WindowsName name;
  BindingValues values;
  uint32_t sequenceNumber = 0;
  if (!ReadWindowsText(info[0], WindowsText::kTag, &name.tag) || !ReadBindingValues(info[1], &values) ||
      !ReadUpdateOptions(info[2], &name.group, &sequenceNumber)) {
    return env.Undefined();
  }
  return ResultCode(env, UpdateToast(CurrentIdentity(), name, values, sequenceNumber));
}

}  // namespace bramlith
