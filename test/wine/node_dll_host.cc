// A host whose Node-API lives in libnode.dll beside it, not in its
// executable: node_dll_host.exe ADDON. Loads the add-on, runs the
// registration it made and prints what came of it: "exports" or "null", a
// "|", and the error thrown.
#include <windows.h>
#include <node_api.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HMODULE node = ::LoadLibraryW(L"libnode.dll");
  if (node == nullptr) return 3;
  if (::LoadLibraryW(argv[1]) == nullptr) {
    std::printf("the add-on did not load: %lu\n", ::GetLastError());
    return 1;
  }
  auto registeredModule = reinterpret_cast<napi_module* (*)()>(::GetProcAddress(node, "FakeNodeRegisteredModule"));
  auto thrown = reinterpret_cast<const char* (*)()>(::GetProcAddress(node, "FakeNodeThrown"));
  napi_module* module = registeredModule();
  if (module == nullptr) {
    std::printf("the add-on registered no module\n");
    return 1;
  }
  // No environment behind them: the add-on must report before it uses one.
  napi_value exports = module->nm_register_func(reinterpret_cast<napi_env>(1), reinterpret_cast<napi_value>(1));
  std::printf("%s|%s\n", exports == nullptr ? "null" : "exports", thrown());
  return 0;
}
