#include "registration/activator_class_factory.h"

#include <new>

#include "activation/notification_activator.h"
#include "platform/com_interfaces.h"
#include "platform/windows_operations.h"
#include "registration/server_module.h"

namespace bramlith {

HRESULT ActivatorClassFactory::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!SameGuid(iid, kIidIUnknown) && !SameGuid(iid, kIidIClassFactory)) return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ActivatorClassFactory::AddRef() { return references_.Increment(); }

ULONG ActivatorClassFactory::Release() {
  ULONG remaining = references_.Decrement();
  if (remaining == 0) delete this;
  return remaining;
}

HRESULT ActivatorClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) {
    platform::RoOriginateError(CLASS_E_NOAGGREGATION);
    return CLASS_E_NOAGGREGATION;
  }
  auto* activator = new (std::nothrow) NotificationActivator();
  if (activator == nullptr) return E_OUTOFMEMORY;
  // On failure this Release destroys the activator again.
  HRESULT hr = activator->QueryInterface(iid, object);
  activator->Release();
  return hr;
}

HRESULT ActivatorClassFactory::LockServer(BOOL lock) {
  ServerModule* module = ServerModule::Existing();
  if (module == nullptr) {
    platform::RoOriginateError(E_FAIL);
    return E_FAIL;
  }
  if (lock) {
    module->IncrementObjectCount();
  } else {
    module->DecrementObjectCount();
  }
  return S_OK;
}

}  // namespace bramlith
