#pragma once
// Routines that run while the library is loaded and unloaded.
//
// The load-time routine runs before the host asks for the module. On Windows
// its pointer lies in the C runtime's table of initialisers (.CRT$XCU) and is
// the library's one export.
//
// The unload routine runs before anything the library holds goes away. On
// Linux, exit() runs static destructors while other threads still run; this
// one, made at load, runs before the host's own. Windows ends every other
// thread before it detaches DLLs from an exiting process, and COM must not be
// called then, so there it runs only for an unload by FreeLibrary.
#ifdef _WIN32
#include <windows.h>

#define BRAMLITH_LOAD_TIME_ROUTINE(symbol, routine)                              \
  extern "C" __declspec(dllexport) __attribute__((section(".CRT$XCU"), used)) \
  void (*const symbol)(void) = routine

#define BRAMLITH_UNLOAD_ROUTINE(routine)                                               \
  extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) { \
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) routine();               \
    return TRUE;                                                                       \
  }
#else
// Not const: the compiler's own entries make .init_array writable.
#define BRAMLITH_LOAD_TIME_ROUTINE(symbol, routine) \
  extern "C" __attribute__((section(".init_array"), used)) void (*symbol)(void) = routine

#define BRAMLITH_UNLOAD_ROUTINE(routine)   \
  namespace {                              \
  struct UnloadRoutine {                   \
    ~UnloadRoutine() { routine(); }        \
  } unloadRoutine;                         \
  }
#endif
