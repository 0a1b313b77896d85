# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix
# compilers give std::mutex and std::thread, which node-addon-api needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Each function and datum in a section of its own, the sections nothing
# reaches left out, and link-time optimization: the DLLs carry no code they
# never run (LTO takes two fifths off the add-on). Never with -Os, with
# which GCC 12's LTO crashes.
set(lean "-ffunction-sections -fdata-sections -flto=auto")
set(CMAKE_C_FLAGS_INIT "${lean}")
set(CMAKE_CXX_FLAGS_INIT "${lean}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-flto=auto -Wl,--gc-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto=auto -Wl,--gc-sections")
