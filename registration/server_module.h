#pragma once
// The process's COM server: it registers the activator's class object and
// counts the server's objects on COM's server-process reference count.
#include "platform/sdk.h"

namespace bramlith {

class ServerModule {
 public:
  // The one module, created on first use (and already at load time).
  static ServerModule& Obtain();
  // The module, or null once it has been destroyed at unload.
  static ServerModule* Existing();

  void InstallReleaseNotifier();
  void IncrementObjectCount();
  void DecrementObjectCount();

  // Registers every class of the class table, suspended, then resumes them
  // together; revokes this attempt's registrations if any step fails.
  HRESULT RegisterClassObjects();

 private:
  using ReleaseNotifier = void (*)();

  struct ClassEntry {
    const CLSID& clsid;
    HRESULT (*createClassObject)(IClassFactory** classObject);
    DWORD cookie;
  };

  ServerModule();

  ClassEntry classes_[1];
  ReleaseNotifier releaseNotifier_ = nullptr;
};

}  // namespace bramlith
