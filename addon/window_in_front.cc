// The application's window brought to the front in a click's callback, with
// the foreground right Windows gives the process whose toast was clicked,
// and that right handed on to another process.
#include <cmath>
#include <cstring>

#include "addon/handlers.h"
#include "platform/step_names.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"

namespace bramlith {
namespace {

// A window's handle as desktop runtimes give it (getNativeWindowHandle(): a
// Buffer of the pointer's bytes), or as a number or a bigint.
bool ReadWindowHandle(const Napi::Value& value, uint64_t* handle) {
  if (value.IsBuffer()) {
    auto bytes = value.As<Napi::Buffer<uint8_t>>();
    if (bytes.Length() == sizeof(uint64_t) || bytes.Length() == sizeof(uint32_t)) {
      uint64_t read = 0;
      std::memcpy(&read, bytes.Data(), bytes.Length());  // little-endian, as on Windows
      *handle = read;
      return true;
    }
  } else if (value.IsNumber()) {
    const double number = value.As<Napi::Number>().DoubleValue();
    if (number >= 0 && number <= 9007199254740991.0 && std::floor(number) == number) {
      *handle = static_cast<uint64_t>(number);
      return true;
    }
  } else if (value.IsBigInt()) {
    bool lossless = false;
    *handle = value.As<Napi::BigInt>().Uint64Value(&lossless);
    if (lossless) return true;
  }
  ThrowTypeError(value.Env(), "windowHandle must be a Buffer of its 8 bytes, a number or a bigint");
  return false;
}

}  // namespace

// bringToFront(windowHandle): true when the window is the foreground window now.
Napi::Value BringToFront(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  uint64_t handle = 0;
  if (!ReadWindowHandle(info[0], &handle)) return env.Undefined();
  bool foreground = false;
  Traced(platform::BringWindowToFront(handle, &foreground), step::kSetForegroundWindow);
  return Napi::Boolean::New(env, foreground);
}

// allowForeground(processId): whether Windows let this process hand its
// foreground right to that one.
Napi::Value AllowForeground(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  if (info.Length() < 1) return ArgumentsMissing(env, "Argument expected");
  const double id = info[0].IsNumber() ? info[0].As<Napi::Number>().DoubleValue() : -1;
  if (!(id >= 0 && id <= 4294967295.0 && std::floor(id) == id)) {
    ThrowTypeError(env, "processId must be an integer from 0 to 4294967295");
    return env.Undefined();
  }
  bool allowed = false;
  Traced(platform::AllowForeground(static_cast<uint32_t>(id), &allowed), "AllowSetForegroundWindow");
  return Napi::Boolean::New(env, allowed);
}

}  // namespace bramlith
