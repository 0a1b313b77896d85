/*
 * Schedules a toast for later, lists the toasts still waiting, and withdraws one by its id.
 * Arguments are read first, and a reader that refuses one has already thrown, so its caller just
 * returns undefined. Failures after that come back as a number through ResultCode, not as an
 * exception. Each call takes its own copy of the identity, and nothing is kept here between calls.
 */
#include "activation/toast_mark.h"
#include "addon/handlers.h"
#include "addon/toast_arguments.h"
#include "platform/trace.h"
#include "registration/registration.h"
#include "toast/schedule.h"

namespace bramlith {

// scheduleNotification(xml, deliveryTime, options?): 0 or the HRESULT.
Napi::Value ScheduleNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 2) return ArgumentsMissing(env, "Arguments expected");
  if (!info[0].IsString()) {
    ThrowTypeError(env, "xml must be a string");
    return env.Undefined();
  }
  int64_t deliveryTime = 0;
  ScheduleOptions options;
  // A bad time is reported before the options are looked at. An argument left out reads as
  // undefined, which means no options.
  if (!ReadFutureTime(info[1], "deliveryTime", &deliveryTime) || !ReadScheduleOptions(info[2], &options)) {
    return env.Undefined();
  }
  const std::u16string xml = info[0].As<Napi::String>().Utf16Value();
  return ResultCode(env, ScheduleToast(xml.c_str(), CurrentIdentity(), deliveryTime, options));
}

// [{ id, windowsTag, group, deliveryTime, xml }], or the HRESULT.
Napi::Value ScheduledNotifications(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  std::vector<ScheduledEntry> scheduled;
  HRESULT hr = ReadSchedule(CurrentIdentity(), &scheduled);
  // An empty schedule is an empty array and a failure is a number, so callers can tell the two
  // apart by type.
  if (FAILED(hr)) return ResultCode(env, hr);
  Napi::Array list = Napi::Array::New(env, scheduled.size());
  for (uint32_t i = 0; i < scheduled.size(); ++i) {
    const ScheduledEntry& toast = scheduled[i];
    Napi::Object entry = Napi::Object::New(env);
    entry.Set("id", Napi::String::New(env, toast.id));
    entry.Set("windowsTag", Napi::String::New(env, toast.windowsTag));
    entry.Set("group", Napi::String::New(env, toast.group));
    entry.Set("deliveryTime", DateOf(env, toast.deliveryTime));
    entry.Set("xml", Napi::String::New(env, WithoutToastMarks(toast.xml)));
    list.Set(i, entry);
  }
  return list;
}

// unscheduleNotification(id): 0, ERROR_NOT_FOUND when none had that id, or the HRESULT.
Napi::Value UnscheduleNotification(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  std::u16string id;
  if (!ReadScheduledId(info[0], &id)) return env.Undefined();
  const Identity identity = CurrentIdentity();
  // The id is dereferenced below, so an identity that is not ready must leave here.
  if (!identity.ReadyForToasts()) {
    return ResultCode(env, Traced(kIllegalMethodCall, "no registerForNotifications has succeeded yet"));
  }
  size_t removed = 0;
  HRESULT hr = Unschedule(*identity.appUserModelId, id, &removed);
  // The count matters only on success: a failure keeps its own HRESULT instead of turning into
  // "not found".
  if (SUCCEEDED(hr) && removed == 0) hr = Traced(FoldWin32Error(ERROR_NOT_FOUND), "no toast is scheduled with that id", id);
  return ResultCode(env, hr);
}

}  // namespace bramlith
