#pragma once
#include "platform/com_object.h"

namespace bramlith {

// The class object COM asks for a new NotificationActivator per activation.
class ActivatorClassFactory final : public ComObject<IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

}  // namespace bramlith
