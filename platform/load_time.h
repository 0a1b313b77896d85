#pragma once
// A routine that runs while the library is being loaded, before the host
// asks for the module. On Windows the pointer lies in the C runtime's table of
// initialisers (.CRT$XCU) and is the library's one export.
#ifdef _WIN32
#define BRAMLITH_LOAD_TIME_ROUTINE(symbol, routine)                              \
  extern "C" __declspec(dllexport) __attribute__((section(".CRT$XCU"), used)) \
  void (*const symbol)(void) = routine
#else
#define BRAMLITH_LOAD_TIME_ROUTINE(symbol, routine) \
  extern "C" __attribute__((section(".init_array"), used)) void (*const symbol)(void) = routine
#endif
