#include "registration/server_module.h"

#include <new>

#include "platform/com_ptr.h"
#include "platform/trace.h"
#include "platform/windows_operations.h"
#include "registration/activator_class_factory.h"

namespace bramlith {

ServerModule& ServerModule::Obtain() {
  static ServerModule* module = new ServerModule();
  return *module;
}

HRESULT ServerModule::RegisterClassObject(REFCLSID clsid) {
  ComPtr<IClassFactory> classObject;
  *classObject.Put() = new (std::nothrow) ActivatorClassFactory();
  if (!classObject) return E_OUTOFMEMORY;

  std::lock_guard<std::mutex> guard(lock_);
  // Room for the cookie first: once COM holds the registration, nothing may fail.
  cookies_.reserve(cookies_.size() + 1);
  DWORD cookie = 0;
  HRESULT hr = Traced(platform::CoRegisterClassObject(clsid, classObject.Get(), CLSCTX_LOCAL_SERVER,
                                                      REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &cookie),
                      "CoRegisterClassObject");
  if (FAILED(hr)) return hr;
  hr = Traced(platform::CoResumeClassObjects(), "CoResumeClassObjects");
  if (FAILED(hr)) {
    platform::CoRevokeClassObject(cookie);
    return hr;
  }
  cookies_.push_back(cookie);
  return S_OK;  // COM holds its own reference to the class object
}

void ServerModule::RevokeClassObjects() {
  std::lock_guard<std::mutex> guard(lock_);
  for (DWORD cookie : cookies_) platform::CoRevokeClassObject(cookie);
  cookies_.clear();
}

void ServerModule::ResetClassObjects() {
  std::lock_guard<std::mutex> guard(lock_);
  cookies_.clear();
}

}  // namespace bramlith
