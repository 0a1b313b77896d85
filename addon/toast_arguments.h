#pragma once
// Reading what the application gives for a toast beside its XML. Each reader
// throws a TypeError or RangeError (or lets what a getter threw stand) and
// returns false for a value it refuses, before anything is shown or stored.
#include <napi.h>

#include <string>

#include "toast/schedule.h"
#include "toast/toast_options.h"

namespace bramlith {

// The toast's event callbacks; null for none.
struct ToastEventCallbacks {
  napi_value onDismissed = nullptr;
  napi_value onFailed = nullptr;

  bool Any() const { return onDismissed != nullptr || onFailed != nullptr; }
};

// sendNotification's options: { windowsTag?, group?, data?, suppressPopup?,
// expirationTime?, priority?, onDismissed?, onFailed? }. Anything but a plain
// object is no options, as an extra argument is nothing. A tag alone is in
// the empty group.
bool ReadToastOptions(const Napi::Value& options, ToastOptions* toast, ToastEventCallbacks* callbacks);

// A toast's name as Windows holds it: well-formed UTF-16 text without U+0000
// (Windows reads it as a C string), a tag of 1 to 64 units, a group of 0 to 64.
enum class WindowsText { kTag, kGroup };
bool ReadWindowsText(const Napi::Value& value, WindowsText kind, std::u16string* text);
// A scheduled toast's id: 1 to 16 UTF-16 units, as a name.
bool ReadScheduledId(const Napi::Value& value, std::u16string* id);

// scheduleNotification's options: { id?, windowsTag?, group?, suppressPopup? },
// undefined or null for none.
bool ReadScheduleOptions(const Napi::Value& options, ScheduleOptions* schedule);

// A time that must be later than now: a Date or milliseconds since 1970, as
// a Windows DateTime. `what` names it in the error.
bool ReadFutureTime(const Napi::Value& value, const char* what, int64_t* universalTime);

// A Windows DateTime as a JavaScript Date.
Napi::Value DateOf(Napi::Env env, int64_t universalTime);

// A group that may be left out: undefined or null leave `group` as it is.
bool ReadOptionalGroup(const Napi::Value& value, std::u16string* group);

// An object whose own enumerable string-keyed properties are strings: the
// values of a toast's bound attributes.
bool ReadBindingValues(const Napi::Value& value, BindingValues* values);

// The property of an options object; false when its getter threw.
bool ReadProperty(const Napi::Object& object, const char* name, Napi::Value* value);

}  // namespace bramlith
