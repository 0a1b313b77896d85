#pragma once
// Reading what the application gives for a toast beside its XML. Each reader
// throws a TypeError or RangeError (or lets what a getter threw stand) and
// returns false for a value it refuses, before anything is shown or stored.
#include <napi.h>

#include <string>

#include "toast/toast_options.h"

namespace bramlith {

// The toast's event callbacks; null for none.
struct ToastEventCallbacks {
  napi_value onDismissed = nullptr;
  napi_value onFailed = nullptr;

  bool Any() const { return onDismissed != nullptr || onFailed != nullptr; }
};

// sendNotification's options: { windowsTag?, group?, data?, suppressPopup?,
// expirationTime?, onDismissed?, onFailed? }; undefined or null for none. A
// tag alone gets the default group.
bool ReadToastOptions(const Napi::Value& options, ToastOptions* toast, ToastEventCallbacks* callbacks);

// A Windows tag or group: 1 to 64 UTF-16 units of well-formed text.
// `what` names it in the error.
bool ReadWindowsText(const Napi::Value& value, const char* what, std::u16string* text);

// An object whose own enumerable string-keyed properties are strings: the
// values of a toast's bound attributes.
bool ReadBindingValues(const Napi::Value& value, BindingValues* values);

// The property of an options object; false when its getter threw.
bool ReadProperty(const Napi::Object& object, const char* name, Napi::Value* value);

}  // namespace bramlith
