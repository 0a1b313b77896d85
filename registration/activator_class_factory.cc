/*
 * Creates a new activator for each request from COM, and counts each server lock as one server
 * object, so every lock needs its matching unlock.
 */
#include "registration/activator_class_factory.h"

#include <new>

#include "registration/notification_activator.h"
#include "platform/windows_operations.h"

namespace bramlith {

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
  // Drops the creator's reference; after a successful QueryInterface, the caller's own reference
  // keeps the activator alive.
  activator->Release();
  return hr;
}

HRESULT ActivatorClassFactory::LockServer(BOOL lock) {
  if (lock) {
    AddServerObject();
  } else {
    RemoveServerObject();
  }
  return S_OK;
}

}  // namespace bramlith
