#include "registration/server_module.h"

#include <new>

#include "platform/com_ptr.h"
#include "platform/first_failure.h"
#include "platform/step_names.h"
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
  registered_.reserve(registered_.size() + 1);
  DWORD cookie = 0;
  BRAMLITH_RETURN_IF_FAILED(platform::CoRegisterClassObject(clsid, classObject.Get(), CLSCTX_LOCAL_SERVER,
                                                            REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &cookie),
                            step::kCoRegisterClassObject);
  // A registration that cannot be resumed is taken back: no class object half-registered.
  const HRESULT hr = Traced(platform::CoResumeClassObjects(), step::kCoResumeClassObjects);
  if (FAILED(hr)) {
    platform::CoRevokeClassObject(cookie);
    return hr;
  }
  // A COM that keeps its first object for a class may answer a second
  // registration without a cookie (Wine does): there is nothing to revoke.
  if (cookie != 0) registered_.push_back({clsid, cookie});
  return S_OK;  // COM holds its own reference to the class object
}

void ServerModule::RevokeClassObjects() {
  std::lock_guard<std::mutex> guard(lock_);
  for (const Registered& registered : registered_) platform::CoRevokeClassObject(registered.cookie);
  registered_.clear();
}

HRESULT ServerModule::RevokeClassObjects(REFCLSID clsid) {
  std::lock_guard<std::mutex> guard(lock_);
  FirstFailure failure;
  std::erase_if(registered_, [&](const Registered& registered) {
    if (!SameGuid(registered.clsid, clsid)) return false;
    failure.Note(Traced(platform::CoRevokeClassObject(registered.cookie), step::kCoRevokeClassObject));
    return true;
  });
  return failure.Result();
}

void ServerModule::ResetClassObjects() {
  std::lock_guard<std::mutex> guard(lock_);
  registered_.clear();
}

}  // namespace bramlith
