#include "addon/toast_arguments.h"

#include <cmath>
#include <string>
#include <utility>

#include "addon/handlers.h"

namespace bramlith {
namespace {

constexpr size_t kLongestWindowsText = 64;

bool IsPlainObject(const Napi::Value& value) {
  return value.IsObject() && !value.IsArray() && !value.IsFunction();
}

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

// Milliseconds since 1970 as a Windows DateTime (100 ns since 1601), where
// one can hold them.
bool ToDateTime(double milliseconds, int64_t* universalTime) {
  constexpr double kEpochDifference = 11644473600000.0;  // ms from 1601 to 1970
  constexpr double kTicksPerMillisecond = 10000.0;
  const double ticks = (milliseconds + kEpochDifference) * kTicksPerMillisecond;
  if (!std::isfinite(ticks) || ticks < 0 || ticks >= 9.2e18) return false;
  *universalTime = static_cast<int64_t>(std::llround(ticks));
  return true;
}

bool ReadExpirationTime(const Napi::Value& value, int64_t* universalTime) {
  Napi::Env env = value.Env();
  double milliseconds = 0;
  if (value.IsDate()) {
    milliseconds = value.As<Napi::Date>().ValueOf();
  } else if (value.IsNumber()) {
    milliseconds = value.As<Napi::Number>().DoubleValue();
  } else {
    ThrowTypeError(env, "expirationTime must be a Date or milliseconds since 1970");
    return false;
  }
  if (!ToDateTime(milliseconds, universalTime)) {
    Napi::RangeError::New(env, "expirationTime must be a valid time").ThrowAsJavaScriptException();
    return false;
  }
  return true;
}

}  // namespace

bool ReadProperty(const Napi::Object& object, const char* name, Napi::Value* value) {
  *value = object.Get(name);
  return !value->IsEmpty();
}

bool ReadWindowsText(const Napi::Value& value, const char* what, std::u16string* text) {
  Napi::Env env = value.Env();
  if (!value.IsString()) {
    ThrowTypeError(env, (std::string(what) + " must be a string").c_str());
    return false;
  }
  *text = value.As<Napi::String>().Utf16Value();
  const char* fault = nullptr;
  if (text->empty() || text->size() > kLongestWindowsText) {
    fault = " must be 1 to 64 UTF-16 units long";
  } else if (HasLoneSurrogate(*text)) {
    fault = " must not contain a lone surrogate";
  }
  if (fault == nullptr) return true;
  Napi::RangeError::New(env, std::string(what) + fault).ThrowAsJavaScriptException();
  return false;
}

bool ReadBindingValues(const Napi::Value& value, BindingValues* values) {
  Napi::Env env = value.Env();
  constexpr char kNotStrings[] = "data must be an object whose values are strings";
  if (!IsPlainObject(value)) {
    ThrowTypeError(env, kNotStrings);
    return false;
  }
  napi_value names = nullptr;
  if (napi_get_all_property_names(env, value, napi_key_own_only,
                                  static_cast<napi_key_filter>(napi_key_enumerable | napi_key_skip_symbols),
                                  napi_key_numbers_to_strings, &names) != napi_ok) {
    return false;
  }
  Napi::Array keys(env, names);
  Napi::Object object = value.As<Napi::Object>();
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
  std::optional<Napi::Object> given;
  if (!ReadOptionsObject(options, &given)) return false;
  if (!given) return true;
  Napi::Object object = *given;
  Napi::Value value;

  if (!ReadProperty(object, "windowsTag", &value)) return false;
  if (!value.IsUndefined()) {
    if (!ReadWindowsText(value, "windowsTag", &toast->windowsTag.emplace())) return false;
  }
  if (!ReadProperty(object, "group", &value)) return false;
  if (!value.IsUndefined()) {
    if (!ReadWindowsText(value, "group", &toast->group.emplace())) return false;
  } else if (toast->windowsTag) {
    toast->group.emplace(kDefaultToastGroup);
  }
  if (!ReadProperty(object, "data", &value)) return false;
  if (!value.IsUndefined() && !ReadBindingValues(value, &toast->data.emplace())) return false;

  if (!ReadProperty(object, "suppressPopup", &value)) return false;
  if (!value.IsUndefined()) {
    if (!value.IsBoolean()) {
      ThrowTypeError(env, "suppressPopup must be a boolean");
      return false;
    }
    toast->suppressPopup = value.As<Napi::Boolean>().Value();
  }
  if (!ReadProperty(object, "expirationTime", &value)) return false;
  if (!value.IsUndefined() && !ReadExpirationTime(value, &toast->expirationTime.emplace())) return false;

  for (auto [name, callback] : {std::pair{"onDismissed", &callbacks->onDismissed},
                                std::pair{"onFailed", &callbacks->onFailed}}) {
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
