// A libnode.dll of two Node-API names, as an embedder that keeps Node in a
// DLL of its own serves Node-API from it: enough for the add-on to register
// and to report, by name, what the rest of it lacks.
#include <node_api.h>

#include <string>

namespace {

napi_module* registered = nullptr;
std::string thrown;

}  // namespace

extern "C" {

void NAPI_CDECL napi_module_register(napi_module* module) { registered = module; }

napi_status NAPI_CDECL napi_throw_error(napi_env, const char*, const char* message) {
  thrown = message;
  return napi_ok;
}

__declspec(dllexport) napi_module* FakeNodeRegisteredModule() { return registered; }
__declspec(dllexport) const char* FakeNodeThrown() { return thrown.c_str(); }

}  // extern "C"
