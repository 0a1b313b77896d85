// The add-on imports Node-API from an image named "node.exe" through delay
// loading. An application that embeds Node has another file name, and may
// keep Node in a DLL of its own (a libnode.dll or node.dll beside it), so
// before that image would be loaded the hook answers with the module that
// serves Node-API: the process's main executable when it exports it, else
// the loaded module that does.
#include "platform/node_api_binding.h"

#include <windows.h>
#include <delayimp.h>
#include <psapi.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr char kProbe[] = "napi_module_register";

HMODULE NodeApiModule() {
  HMODULE host = ::GetModuleHandleW(nullptr);
  if (::GetProcAddress(host, kProbe) != nullptr) return host;
  for (const wchar_t* name : {L"libnode.dll", L"node.dll"}) {
    HMODULE module = ::GetModuleHandleW(name);
    if (module != nullptr && ::GetProcAddress(module, kProbe) != nullptr) return module;
  }
  HMODULE modules[1024];
  DWORD bytes = 0;
  if (::K32EnumProcessModules(::GetCurrentProcess(), modules, sizeof modules, &bytes)) {
    const DWORD count = std::min<DWORD>(bytes / sizeof(HMODULE), std::size(modules));
    for (DWORD i = 0; i < count; ++i) {
      if (::GetProcAddress(modules[i], kProbe) != nullptr) return modules[i];
    }
  }
  return host;  // what it lacks is then reported by name
}

FARPROC WINAPI BindNodeApiToHost(unsigned notification, PDelayLoadInfo info) {
  if (notification == dliNotePreLoadLibrary && info->szDll != nullptr &&
      ::lstrcmpiA(info->szDll, "node.exe") == 0) {
    return reinterpret_cast<FARPROC>(NodeApiModule());
  }
  return nullptr;
}

// A name the host lacks is bound to a stand-in that refuses, instead of the
// exception that would end the process; the module's registration reports
// the first such name.
const char* missingName = nullptr;

napi_status NodeApiMissing() { return napi_generic_failure; }

FARPROC WINAPI StandInForMissingName(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliFailGetProc) return nullptr;
  if (missingName == nullptr) missingName = info->dlp.fImportByName ? info->dlp.szProcName : "(by ordinal)";
  return reinterpret_cast<FARPROC>(&NodeApiMissing);
}

}  // namespace

extern "C" {
PfnDliHook __pfnDliNotifyHook2 = BindNodeApiToHost;
PfnDliHook __pfnDliFailureHook2 = StandInForMissingName;
}

const char* bramlith::platform::MissingNodeApi() { return missingName; }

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
