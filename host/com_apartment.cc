// The opt-in of plain Node.js: its main thread is in no COM apartment, so the
// activator's class object could not be registered and no click could arrive.
// The multithreaded apartment receives COM calls without a message loop,
// which Node's event loop is not.
#include <napi.h>
#include <objbase.h>

#include "platform/node_api_binding.h"

namespace {

Napi::Value EnterMultithreadedApartment(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), ::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  // Before any call that passes a double.
  bramlith::platform::BindNodeApi();
  if (!bramlith::platform::ReportMissingNodeApi(env)) return exports;
  exports.Set("enterMultithreadedApartment", Napi::Function::New(env, EnterMultithreadedApartment));
  return exports;
}

}  // namespace

NODE_API_MODULE(com_apartment, Init)
