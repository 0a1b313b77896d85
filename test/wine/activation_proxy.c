// The proxy DLL of the activation callback, from widl's output. mingw-w64
// declares IUnknown's proxies for C++ only; the generated C refers to them.
#include <objbase.h>

HRESULT STDMETHODCALLTYPE IUnknown_QueryInterface_Proxy(IUnknown* This, REFIID riid, void** object);
ULONG STDMETHODCALLTYPE IUnknown_AddRef_Proxy(IUnknown* This);
ULONG STDMETHODCALLTYPE IUnknown_Release_Proxy(IUnknown* This);

#include "activation_callback_p.c"
