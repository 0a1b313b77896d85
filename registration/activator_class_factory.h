#pragma once
#include "activation/reference_count.h"
#include "platform/sdk.h"

namespace bramlith {

// The class object COM asks for a new NotificationActivator per activation.
class ActivatorClassFactory final : public IClassFactory {
 public:
  virtual ~ActivatorClassFactory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  PinnedReferenceCount references_{1};
};

}  // namespace bramlith
