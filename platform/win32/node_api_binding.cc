// The add-on imports Node-API from an image named "node.exe" through delay
// loading. An application that embeds Node has another file name, so before
// that image would be loaded the hook answers with the process's own main
// executable: Node-API is taken from whatever executable hosts the add-on.
#include "platform/node_api_binding.h"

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

#ifdef __clang__
// lld lists the delay-import table in the image's header, where the helper
// finds it.
void bramlith::platform::BindNodeApi() { __HrLoadAllImportsForDll("node.exe"); }
#else
// GNU ld lists no delay-import table in the header: GNU dlltool's
// descriptor is reached by its name, and each entry of its table is bound as
// its first call would bind it.
extern "C" const ImgDelayDescr __DELAY_IMPORT_DESCRIPTOR_libnode_delay_a;
extern "C" IMAGE_DOS_HEADER __ImageBase;
// mingw-w64's helper (delayimp), which its header does not declare.
extern "C" FARPROC WINAPI __delayLoadHelper2(const ImgDelayDescr* descriptor, FARPROC* entry);

void bramlith::platform::BindNodeApi() {
  const ImgDelayDescr& node = __DELAY_IMPORT_DESCRIPTOR_libnode_delay_a;
  auto* entries = reinterpret_cast<FARPROC*>(reinterpret_cast<BYTE*>(&__ImageBase) + node.rvaIAT);
  for (FARPROC* entry = entries; *entry != nullptr; ++entry) __delayLoadHelper2(&node, entry);
}
#endif
