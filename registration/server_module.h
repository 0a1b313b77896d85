#pragma once
// The process's COM server: it registers the activator's class objects and
// revokes them when the add-on is unloaded.
#include <mutex>
#include <vector>

#include "platform/sdk.h"

namespace bramlith {

class ServerModule {
 public:
  // The one module, created on first use. It is never destroyed: COM threads
  // may reach it until the process's last moment.
  static ServerModule& Obtain();

  // Registers a new class object for the activator class, suspended, then
  // resumes it; revokes it again if the resume fails.
  HRESULT RegisterClassObject(REFCLSID clsid);

  // Revokes every class object this process registered, so that COM calls
  // into the add-on no more.
  void RevokeClassObjects();

  // Revokes every class object registered for that class; the first failure.
  HRESULT RevokeClassObjects(REFCLSID clsid);

  // Drops the class objects without revoking them: COM has dropped them
  // already when tests start the process afresh.
  void ResetClassObjects();

 private:
  ServerModule() = default;

  struct Registered {
    CLSID clsid;
    DWORD cookie;
  };

  std::mutex lock_;  // unload may run on another thread than registration
  std::vector<Registered> registered_;
};

}  // namespace bramlith
