// The add-on imports Node-API from an image named "node.exe" through delay
// loading. An application that embeds Node has another file name, so before
// that image would be loaded the hook answers with the process's own main
// executable: Node-API is taken from whatever executable hosts the add-on.
#include <windows.h>
#include <delayimp.h>

namespace {

FARPROC WINAPI BindNodeApiToHost(unsigned notification, PDelayLoadInfo info) {
  if (notification == dliNotePreLoadLibrary && info->szDll != nullptr &&
      ::lstrcmpiA(info->szDll, "node.exe") == 0) {
    return reinterpret_cast<FARPROC>(::GetModuleHandleW(nullptr));
  }
  return nullptr;
}

}  // namespace

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = BindNodeApiToHost;
}
