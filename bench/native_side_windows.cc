/*
 * Brings the clicking thread into COM before asking for the activator's class object, and takes it
 * out afterwards; both calls must run on that same thread, with the factory released in between.
 */
#include <objbase.h>

#include <cmath>

#include "bench/native_side.h"
#include "registration/activator_clsid.h"

namespace bramlith::bench {

HRESULT EnterClickingThread(ComPtr<IClassFactory>* activatorClassObject) {
  // In the multithreaded apartment, as COM's own threads are.
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(hr)) return hr;
  return ::CoGetClassObject(ActivatorClsid, CLSCTX_LOCAL_SERVER, nullptr, IidOf<IClassFactory>,
                            activatorClassObject->PutVoid());
}

void LeaveClickingThread() { ::CoUninitialize(); }

double NativeHeapBytes() { return std::nan(""); }

}  // namespace bramlith::bench
