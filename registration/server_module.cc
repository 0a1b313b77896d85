#include "registration/server_module.h"

#include <memory>
#include <mutex>
#include <new>

#include "platform/windows_operations.h"
#include "registration/activator_class_factory.h"
#include "registration/activator_clsid.h"

namespace bramlith {
namespace {

std::once_flag creationGate;
ServerModule* module = nullptr;

HRESULT CreateActivatorClassFactory(IClassFactory** classObject) {
  *classObject = new (std::nothrow) ActivatorClassFactory();
  return *classObject != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The process keeps serving toasts when its last COM object goes away, so the
// last release has nothing to do.
void StayRunningAfterLastRelease() {}

template <typename T>
std::unique_ptr<T[]> AllocateArray(size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// Creates the module while the library loads and destroys it at unload,
// without revoking anything COM holds.
struct ServerModuleLifetime {
  ServerModuleLifetime() { ServerModule::Obtain(); }
  ~ServerModuleLifetime() {
    delete module;
    module = nullptr;
  }
} serverModuleLifetime;

}  // namespace

ServerModule::ServerModule() : classes_{{ActivatorClsid, CreateActivatorClassFactory, 0}} {}

ServerModule& ServerModule::Obtain() {
  std::call_once(creationGate, [] { module = new ServerModule(); });
  return *module;
}

ServerModule* ServerModule::Existing() { return module; }

void ServerModule::InstallReleaseNotifier() {
  if (releaseNotifier_ == nullptr) releaseNotifier_ = StayRunningAfterLastRelease;
}

void ServerModule::IncrementObjectCount() { platform::CoAddRefServerProcess(); }

void ServerModule::DecrementObjectCount() {
  if (platform::CoReleaseServerProcess() == 0 && releaseNotifier_ != nullptr) releaseNotifier_();
}

HRESULT ServerModule::RegisterClassObjects() {
  const size_t count = std::size(classes_);
  auto cookies = AllocateArray<DWORD>(count);
  auto classObjects = AllocateArray<IClassFactory*>(count);
  auto clsids = AllocateArray<CLSID>(count);
  if (!cookies || !classObjects || !clsids) return E_OUTOFMEMORY;

  HRESULT hr = S_OK;
  size_t made = 0;
  for (; made < count; ++made) {
    hr = classes_[made].createClassObject(&classObjects[made]);
    if (FAILED(hr)) break;
    clsids[made] = classes_[made].clsid;
  }

  if (SUCCEEDED(hr)) {
    size_t registered = 0;
    for (; registered < count; ++registered) {
      hr = platform::CoRegisterClassObject(clsids[registered], classObjects[registered],
                                           CLSCTX_LOCAL_SERVER,
                                           REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED,
                                           &cookies[registered]);
      if (FAILED(hr)) break;
    }
    if (SUCCEEDED(hr)) hr = platform::CoResumeClassObjects();
    if (FAILED(hr)) {
      for (size_t i = 0; i < registered; ++i) {
        platform::CoRevokeClassObject(cookies[i]);
        cookies[i] = 0;
      }
    } else {
      for (size_t i = 0; i < count; ++i) classes_[i].cookie = cookies[i];
    }
  }

  // COM holds its own references to what it registered.
  for (size_t i = 0; i < made; ++i) classObjects[i]->Release();
  return hr;
}

}  // namespace bramlith
