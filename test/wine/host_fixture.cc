// Test-only Node-API module for the Windows tests: what a desktop runtime
// does for the add-on (a JavaScript thread in a COM apartment) and what
// Windows does when the user clicks a toast (a COM call from another thread).
#include <napi.h>

#include <thread>
#include <vector>

#include "platform/com_interfaces.h"
#include "platform/com_ptr.h"

namespace {

Napi::Value EnterMultithreadedApartment(const Napi::CallbackInfo& info) {
  return Napi::Number::New(info.Env(), ::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

HRESULT ActivateThroughCom(const CLSID& clsid, const std::u16string& arguments) {
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(hr)) return hr;
  {
    bramlith::ComPtr<IClassFactory> factory;
    hr = ::CoGetClassObject(clsid, CLSCTX_LOCAL_SERVER, nullptr, bramlith::kIidIClassFactory,
                            factory.PutVoid());
    if (SUCCEEDED(hr)) {
      bramlith::ComPtr<bramlith::INotificationActivationCallback> activator;
      hr = factory->CreateInstance(nullptr, bramlith::kIidINotificationActivationCallback,
                                   activator.PutVoid());
      if (SUCCEEDED(hr)) hr = activator->Activate(u"Wine.Test.Sender", arguments.c_str(), nullptr, 0);
    }
  }
  ::CoUninitialize();
  return hr;
}

// activate(clsidText, [args, ...]): each activation on its own thread, one
// after the other. Returns their HRESULTs.
Napi::Value Activate(const Napi::CallbackInfo& info) {
  Napi::Env env = info.Env();
  std::u16string clsidText = info[0].As<Napi::String>().Utf16Value();
  CLSID clsid{};
  HRESULT parsed = ::CLSIDFromString(reinterpret_cast<LPCOLESTR>(clsidText.c_str()), &clsid);
  Napi::Array list = info[1].As<Napi::Array>();
  Napi::Array results = Napi::Array::New(env, list.Length());
  for (uint32_t i = 0; i < list.Length(); ++i) {
    std::u16string arguments = list.Get(i).As<Napi::String>().Utf16Value();
    HRESULT hr = parsed;
    if (SUCCEEDED(parsed)) std::thread([&] { hr = ActivateThroughCom(clsid, arguments); }).join();
    results.Set(i, Napi::Number::New(env, hr));
  }
  return results;
}

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  exports.Set("enterMultithreadedApartment", Napi::Function::New(env, EnterMultithreadedApartment));
  exports.Set("activate", Napi::Function::New(env, Activate));
  return exports;
}

}  // namespace

NODE_API_MODULE(wine_host_fixture, Init)
