#include "registration/activator_server.h"

#include <string>

#include "addon/state.h"
#include "platform/windows_operations.h"
#include "registration/activator_clsid.h"
#include "registration/identity.h"
#include "registration/server_module.h"

namespace bramlith {
namespace {

constexpr uint32_t kMaxPath = 260;

// GetModuleFileNameW truncates silently, so a buffer it fills completely is
// grown until the whole path fits: a truncated path in the command line
// would start some other program, or none.
HRESULT ReadExecutablePath(std::u16string* path) {
  for (uint32_t capacity = kMaxPath;; capacity *= 2) {
    path->assign(capacity, u'\0');
    uint32_t length = platform::GetExecutablePath(path->data(), capacity);
    if (length == 0) {
      HRESULT hr = FoldWin32Error(static_cast<int32_t>(platform::GetLastError()));
      // A failure without a last error is still a failure, not an empty path.
      return FAILED(hr) ? hr : E_FAIL;
    }
    if (length < capacity) {
      path->resize(length);
      return S_OK;
    }
    if (capacity >= 0x8000) return FoldWin32Error(ERROR_INSUFFICIENT_BUFFER);
  }
}

}  // namespace

HRESULT RegisterApplication(const char16_t* appId, const char16_t* displayName,
                            const char16_t* iconUri) {
  HRESULT hr = RegisterAppUserModelId(appId, displayName, iconUri);
  if (FAILED(hr)) return hr;
  return RegisterActivator(ActivatorClsid);
}

HRESULT RegisterActivator(REFCLSID clsid) {
  // A packaged application declares its activator in its manifest.
  if (!IsPackagedProcess()) {
    if (!identityReady) return kIllegalMethodCall;
    std::u16string path;
    HRESULT hr = ReadExecutablePath(&path);
    if (FAILED(hr)) return hr;
    hr = RegisterLocalServer(clsid, path.c_str());
    if (FAILED(hr)) return hr;
    std::u16string clsidText;
    hr = platform::StringFromCLSID(clsid, &clsidText);
    if (FAILED(hr)) return hr;
    hr = WriteRegistryString(AppUserModelIdKey(appUserModelId), u"CustomActivator",
                             clsidText.c_str());
    if (FAILED(hr)) return hr;
  }

  ServerModule& module = ServerModule::Obtain();
  module.InstallReleaseNotifier();
  // Never given back: the process stays a COM server for the rest of its life.
  module.IncrementObjectCount();
  HRESULT hr = module.RegisterClassObjects();
  if (FAILED(hr)) return hr;
  activatorRegistered = true;
  return S_OK;
}

HRESULT RegisterLocalServer(REFCLSID clsid, const char16_t* exePath) {
  std::u16string clsidText;
  HRESULT hr = platform::StringFromCLSID(clsid, &clsidText);
  if (FAILED(hr)) return hr;
  const std::u16string key = u"SOFTWARE\\Classes\\CLSID\\" + clsidText + u"\\LocalServer32";
  const std::u16string commandLine = u"\"" + std::u16string(exePath) + u"\" -ToastActivated";
  return WriteRegistryString(key, nullptr, commandLine.c_str());
}

}  // namespace bramlith
