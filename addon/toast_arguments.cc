/*
 * Checks the JavaScript values that describe a toast and converts them into the native option
 * structs. The two options readers fetch one property at a time through ReadProperty, skip it when
 * undefined and hand it to the reader for its type; the first false ends the reading. The order of
 * the properties therefore decides which of several faults is reported. Optional fields are
 * emplaced just before they are filled, so after a false the output may be half filled and must
 * not be used.
 */
#include "addon/toast_arguments.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "addon/handlers.h"
#include "generated/argument_rules.h"

namespace bramlith {
namespace {

// Node-API counts arrays and functions as objects here, so both are ruled out by hand. Null is not
// an object to it and fails the first test.
bool IsPlainObject(const Napi::Value& value) {
  return value.IsObject() && !value.IsArray() && !value.IsFunction();
}

// Steps over a high surrogate together with the low one that follows; a surrogate met outside such
// a pair is lone. D83D DE00 passes, DE00 D83D is refused at its first unit, and a D83D that ends
// the text is refused because nothing follows it.
bool HasLoneSurrogate(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // a pair
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// system_clock counts from 1970, as JavaScript times do, so the result compares directly with a
// Date's value.
double NowInMilliseconds() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Milliseconds since 1970 as a Windows DateTime (100 ns since 1601), where
// one can hold them.
bool ToDateTime(double milliseconds, int64_t* universalTime) {
  // Shift first, then scale. With 10,000 ticks to the millisecond, one second after 1970 is (1,000
  // + 11,644,473,600,000) * 10,000 = 116,444,736,010,000,000 ticks.
  const double ticks = (milliseconds + kWindowsEpochMs) * kTicksPerMillisecond;
  // An invalid Date has the value NaN, which stops here, as do times before 1601. The rounding
  // below needs a number that fits an int64_t.
  if (!std::isfinite(ticks) || ticks < 0 || ticks >= kLargestTicks) return false;
  *universalTime = static_cast<int64_t>(std::llround(ticks));
  return true;
}

bool ReadPriority(const Napi::Value& value, ToastNotificationPriority* priority) {
  if (value.IsString()) {
    const std::string name = value.As<Napi::String>().Utf8Value();
    // The match is exact, case included. Any other string falls through to the same TypeError as a
    // value that is not a string.
    if (name == "default" || name == "high") {
      *priority = name == "high" ? ToastNotificationPriority::kHigh : ToastNotificationPriority::kDefault;
      return true;
    }
  }
  ThrowTypeError(value.Env(), "priority must be 'default' or 'high'");
  return false;
}

// Well-formed text without U+0000 (Windows reads a name as a C string), of
// `shortest` to `longest` UTF-16 units.
bool ReadNameText(const Napi::Value& value, const std::string& what, size_t shortest, size_t longest,
                  std::u16string* text) {
  Napi::Env env = value.Env();
  if (!value.IsString()) {
    ThrowTypeError(env, (what + " must be a string").c_str());
    return false;
  }
  *text = value.As<Napi::String>().Utf16Value();
  std::string fault;
  // The first fault found is the one reported. Size counts UTF-16 units, so a character outside
  // the basic plane, such as most emoji, takes two. By now `text` already holds the refused value.
  if (text->size() < shortest || text->size() > longest) {
    fault = shortest == 0 ? " must be at most " + std::to_string(longest) + " UTF-16 units long"
                          : " must be " + std::to_string(shortest) + " to " + std::to_string(longest) +
                                " UTF-16 units long";
  } else if (HasLoneSurrogate(*text)) {
    fault = " must not contain a lone surrogate";
  } else if (text->find(u'\0') != std::u16string::npos) {
    fault = " must not contain U+0000";
  }
  if (fault.empty()) return true;
  Napi::RangeError::New(env, what + fault).ThrowAsJavaScriptException();
  return false;
}

}  // namespace

// The inverse of ToDateTime: scale first, then shift. The cast keeps the division in floating
// point.
Napi::Value DateOf(Napi::Env env, int64_t universalTime) {
  return Napi::Date::New(env, static_cast<double>(universalTime) / kTicksPerMillisecond - kWindowsEpochMs);
}

bool ReadFutureTime(const Napi::Value& value, const char* what, int64_t* universalTime) {
  Napi::Env env = value.Env();
  double milliseconds = 0;
  if (value.IsDate()) {
    milliseconds = value.As<Napi::Date>().ValueOf();
  } else if (value.IsNumber()) {
    milliseconds = value.As<Napi::Number>().DoubleValue();
  } else {
    ThrowTypeError(env, (std::string(what) + " must be a Date or milliseconds since 1970").c_str());
    return false;
  }
  const char* fault = nullptr;
  // This test has to come before the comparison with now: NaN <= now is false, so an invalid Date
  // would otherwise pass as a future time.
  if (!ToDateTime(milliseconds, universalTime)) {
    fault = " must be a valid time";
  } else if (milliseconds <= NowInMilliseconds()) {
    // Windows takes such a toast and never shows it.
    fault = " must be in the future";
  }
  if (fault == nullptr) return true;
  Napi::RangeError::New(env, what + std::string(fault)).ThrowAsJavaScriptException();
  return false;
}

// Get can run a getter of the application's. When that throws, the value comes back empty with the
// exception pending; a property that does not exist is undefined, not empty, and so still gives
// true.
bool ReadProperty(const Napi::Object& object, const char* name, Napi::Value* value) {
  *value = object.Get(name);
  return !value->IsEmpty();
}

bool ReadWindowsText(const Napi::Value& value, WindowsText kind, std::u16string* text) {
  const NameLength& length = kind == WindowsText::kTag ? kWindowsTagLength : kGroupLength;
  return ReadNameText(value, kind == WindowsText::kTag ? "windowsTag" : "group", length.shortest, length.longest, text);
}

bool ReadScheduledId(const Napi::Value& value, std::u16string* id) {
  return ReadNameText(value, "id", kScheduledIdLength.shortest, kScheduledIdLength.longest, id);
}

// An empty string is not the same as leaving the group out: it is read and stored as the empty
// group.
bool ReadOptionalGroup(const Napi::Value& value, std::u16string* group) {
  return value.IsUndefined() || value.IsNull() || ReadWindowsText(value, WindowsText::kGroup, group);
}

bool ReadScheduleOptions(const Napi::Value& options, ScheduleOptions* schedule) {
  std::optional<Napi::Object> given;
  if (!ReadOptionsObject(options, &given)) return false;
  // Without options the schedule keeps the defaults its caller made it with.
  if (!given) return true;
  Napi::Object object = *given;
  Napi::Value value;
  if (!ReadProperty(object, "id", &value)) return false;
  // Only undefined counts as left out here. Null reaches the reader and is refused as not a
  // string, whereas for the group below null also means none.
  if (!value.IsUndefined() && !ReadScheduledId(value, &schedule->id.emplace())) return false;
  if (!ReadProperty(object, "windowsTag", &value)) return false;
  if (!value.IsUndefined() && !ReadWindowsText(value, WindowsText::kTag, &schedule->windowsTag.emplace())) {
    return false;
  }
  if (!ReadProperty(object, "group", &value)) return false;
  if (!value.IsUndefined() && !value.IsNull()) {
    if (!ReadWindowsText(value, WindowsText::kGroup, &schedule->group.emplace())) return false;
  }
  if (!ReadProperty(object, "suppressPopup", &value)) return false;
  if (!value.IsUndefined()) {
    if (!value.IsBoolean()) {
      ThrowTypeError(options.Env(), "suppressPopup must be a boolean");
      return false;
    }
    schedule->suppressPopup = value.As<Napi::Boolean>().Value();
  }
  // sendNotification's, which a scheduled toast does not take: refused, not dropped.
  for (const char* name : {"data", "expirationTime", "priority", "onDismissed", "onFailed"}) {
    if (!ReadProperty(object, name, &value)) return false;
    // Null is refused too: just undefined passes for an option that was not given.
    if (!value.IsUndefined()) {
      ThrowTypeError(options.Env(), (std::string(name) + " is not an option of a scheduled toast").c_str());
      return false;
    }
  }
  return true;
}

bool ReadBindingValues(const Napi::Value& value, BindingValues* values) {
  Napi::Env env = value.Env();
  constexpr char kNotStrings[] = "data must be an object whose values are strings";
  if (!IsPlainObject(value)) {
    ThrowTypeError(env, kNotStrings);
    return false;
  }
  napi_value names = nullptr;
  // Numeric keys are asked for as strings because each key is read below with As, which does not
  // convert: { 1: "a" } must give the name "1".
  if (napi_get_all_property_names(env, value, napi_key_own_only,
                                  static_cast<napi_key_filter>(napi_key_enumerable | napi_key_skip_symbols),
                                  napi_key_numbers_to_strings, &names) != napi_ok) {
    return false;
  }
  Napi::Array keys(env, names);
  Napi::Object object = value.As<Napi::Object>();
  // Entries are then added in the order of the keys. A refusal partway leaves those read so far in
  // the list.
  values->clear();
  for (uint32_t i = 0; i < keys.Length(); ++i) {
    Napi::Value key = keys.Get(i);
    if (key.IsEmpty()) return false;
    Napi::Value entry = object.Get(key);
    if (entry.IsEmpty()) return false;
    if (!entry.IsString()) {
      ThrowTypeError(env, kNotStrings);
      return false;
    }
    values->emplace_back(key.As<Napi::String>().Utf16Value(), entry.As<Napi::String>().Utf16Value());
  }
  return true;
}

bool ReadToastOptions(const Napi::Value& options, ToastOptions* toast, ToastEventCallbacks* callbacks) {
  Napi::Env env = options.Env();
  if (!IsPlainObject(options)) return true;
  Napi::Object object = options.As<Napi::Object>();
  Napi::Value value;

  if (!ReadProperty(object, "windowsTag", &value)) return false;
  if (!value.IsUndefined()) {
    if (!ReadWindowsText(value, WindowsText::kTag, &toast->windowsTag.emplace())) return false;
  }
  if (!ReadProperty(object, "group", &value)) return false;
  if (!value.IsUndefined() && !value.IsNull()) {
    if (!ReadWindowsText(value, WindowsText::kGroup, &toast->group.emplace())) return false;
  } else if (toast->windowsTag) {
    // This is why windowsTag is read before group: { windowsTag: "a" } gets the empty group, while
    // {} leaves the group unset.
    toast->group.emplace();
  }
  if (!ReadProperty(object, "data", &value)) return false;
  if (!value.IsUndefined() && !ReadBindingValues(value, &toast->data.emplace())) return false;

  if (!ReadProperty(object, "suppressPopup", &value)) return false;
  if (!value.IsUndefined()) {
    if (!value.IsBoolean()) {
      ThrowTypeError(env, "suppressPopup must be a boolean");
      return false;
    }
    // Left out, this stays unset rather than false; ShowToastObject supplies the false itself with
    // value_or.
    toast->suppressPopup = value.As<Napi::Boolean>().Value();
  }
  if (!ReadProperty(object, "expirationTime", &value)) return false;
  if (!value.IsUndefined() && !ReadFutureTime(value, "expirationTime", &toast->expirationTime.emplace())) {
    return false;
  }
  if (!ReadProperty(object, "priority", &value)) return false;
  if (!value.IsUndefined() && !ReadPriority(value, &toast->priority.emplace())) return false;

  // Each pair holds a property's name and the field to fill. The fields are bare napi_value
  // handles, good only until the native call returns, so a callback needed later must be held by a
  // reference before then. Null is refused as not a function.
  for (auto [name, callback] :
       {std::pair{"onDismissed", &callbacks->onDismissed}, std::pair{"onFailed", &callbacks->onFailed}}) {
    if (!ReadProperty(object, name, &value)) return false;
    if (value.IsUndefined()) continue;
    if (!value.IsFunction()) {
      ThrowTypeError(env, (std::string(name) + " must be a function").c_str());
      return false;
    }
    *callback = value;
  }
  return true;
}

}  // namespace bramlith
