/*
 * Takes the activator's class object from the simulated Windows, so the clicking thread joins no
 * COM apartment and has nothing to undo when it leaves.
 */
#include <malloc.h>

#include "bench/native_side.h"
#include "platform/simulated/simulated_windows.h"
#include "registration/activator_clsid.h"

namespace bramlith::bench {

HRESULT EnterClickingThread(ComPtr<IClassFactory>* activatorClassObject) {
  return simulated::GetClassObject(ActivatorClsid, IidOf<IClassFactory>,
                                   activatorClassObject->PutVoid());
}

void LeaveClickingThread() {}

// glibc's count; V8's heap is apart.
double NativeHeapBytes() { return static_cast<double>(::mallinfo2().uordblks); }

}  // namespace bramlith::bench
