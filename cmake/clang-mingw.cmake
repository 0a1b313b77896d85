# Cross-compiling for 64-bit Windows with Debian's clang-19 and lld-19 over
# the sysroot that scripts/mingw-sysroot builds: -DBRAMLITH_MINGW_ARCH=aarch64
# (the ARM64 DLL) or x86_64, -DBRAMLITH_MINGW_SYSROOT=<its path>.
set(BRAMLITH_MINGW_ARCH aarch64 CACHE STRING "aarch64 or x86_64")
set(BRAMLITH_MINGW_SYSROOT "" CACHE PATH "The sysroot that scripts/mingw-sysroot printed")
if(NOT BRAMLITH_MINGW_SYSROOT)
  message(FATAL_ERROR "BRAMLITH_MINGW_SYSROOT is not set: run scripts/mingw-sysroot")
endif()
set(triple ${BRAMLITH_MINGW_ARCH}-w64-mingw32)
# CMake's test projects read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRAMLITH_MINGW_ARCH BRAMLITH_MINGW_SYSROOT)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${BRAMLITH_MINGW_ARCH})
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_AR /usr/bin/llvm-ar-19)
set(CMAKE_RANLIB /usr/bin/llvm-ranlib-19)
set(CMAKE_SYSROOT ${BRAMLITH_MINGW_SYSROOT})
# Each function and datum in a section of its own, and the sections that
# nothing reaches left out: the DLLs carry no code they never run (libc++abi's
# demangler among it).
set(compile "-resource-dir=${BRAMLITH_MINGW_SYSROOT}/resource -ffile-prefix-map=${BRAMLITH_MINGW_SYSROOT}/= \
-ffunction-sections -fdata-sections")
set(link "-rtlib=compiler-rt -unwindlib=libunwind -stdlib=libc++ -fuse-ld=lld -Wl,--gc-sections")
set(CMAKE_C_FLAGS_INIT "${compile}")
set(CMAKE_CXX_FLAGS_INIT "${compile} -stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link}")
set(CMAKE_FIND_ROOT_PATH ${BRAMLITH_MINGW_SYSROOT}/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
