#pragma once
// What differs between the benchmark's two builds, one small file each,
// chosen in CMake: where a clicking thread gets the activator's class object
// (COM's class table under Windows, the simulated one on Linux), and how
// the native heap is measured.
#include "platform/com_ptr.h"
#include "platform/sdk.h"

namespace bramlith::bench {

// On the clicking thread, before its first click and after its last.
HRESULT EnterClickingThread(ComPtr<IClassFactory>* activatorClassObject);
void LeaveClickingThread();

// Bytes in use from the C heap, where the add-on's native state lives; NaN
// where it is not measured.
double NativeHeapBytes();

}  // namespace bramlith::bench
