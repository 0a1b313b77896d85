# The add-on as a Windows DLL that imports only system DLLs and the host's
# Node-API. Node-API is delay-loaded from "node.exe", and a hook binds it to
# whichever executable hosts the add-on. GCC's stack links a delay-import
# library that GNU dlltool makes; with clang, lld makes the delay-import
# table itself from an ordinary import library (GNU dlltool's would put that
# table where lld makes it read-only).
set(NODE_API_DEF ${NODE_MODULES}/node-api-headers/def/node_api.def)
set(NODE_DELAY_LIBRARY ${PROJECT_BINARY_DIR}/libnode_delay.a)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(machine_aarch64 arm64)
  set(machine_x86_64 i386:x86-64)
  add_custom_command(OUTPUT ${NODE_DELAY_LIBRARY}
    COMMAND /usr/bin/llvm-dlltool-19 -m ${machine_${CMAKE_SYSTEM_PROCESSOR}} -d ${NODE_API_DEF} -D node.exe
            -l ${NODE_DELAY_LIBRARY}
    DEPENDS ${NODE_API_DEF}
    COMMENT "Import library for the host's Node-API, delay-loaded by lld")
  set(NODE_DELAY_LINK ${NODE_DELAY_LIBRARY} -Wl,--delayload=node.exe delayimp)
  set(STATIC_RUNTIME -static)
else()
  find_program(DLLTOOL x86_64-w64-mingw32-dlltool REQUIRED)
  # Named from the build folder: dlltool names its symbols after the path it
  # is given (platform/win32/node_api_binding.cc reaches the descriptor by it).
  add_custom_command(OUTPUT ${NODE_DELAY_LIBRARY}
    COMMAND ${DLLTOOL} -d ${NODE_API_DEF} -D node.exe -y libnode_delay.a
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS ${NODE_API_DEF}
    COMMENT "Delay-load import library for the host's Node-API")
  set(NODE_DELAY_LINK ${NODE_DELAY_LIBRARY})
  set(STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
endif()
add_custom_target(node_delay_library DEPENDS ${NODE_DELAY_LIBRARY})

add_library(bramlith_windows_operations OBJECT platform/win32/windows_operations.cc)
target_link_libraries(bramlith_windows_operations PUBLIC bramlith_options)

# Libraries and flags of every DLL that Node loads.
add_library(bramlith_node_dll INTERFACE)
target_sources(bramlith_node_dll INTERFACE ${PROJECT_SOURCE_DIR}/platform/win32/node_api_binding.cc)
add_dependencies(bramlith_node_dll node_delay_library)
target_link_libraries(bramlith_node_dll INTERFACE bramlith_options ${NODE_DELAY_LINK}
  runtimeobject ole32 advapi32)
# The headers say Windows 10, which the package requires.
target_link_options(bramlith_node_dll INTERFACE ${STATIC_RUNTIME}
  -Wl,--major-os-version,10 -Wl,--minor-os-version,0
  -Wl,--major-subsystem-version,10 -Wl,--minor-subsystem-version,0)

add_library(bramlith SHARED
  $<TARGET_OBJECTS:bramlith_logic>
  $<TARGET_OBJECTS:bramlith_activation>
  $<TARGET_OBJECTS:bramlith_javascript>
  $<TARGET_OBJECTS:bramlith_windows_operations>)
target_link_libraries(bramlith PRIVATE bramlith_node_dll)
set_target_properties(bramlith PROPERTIES PREFIX "" SUFFIX ".node")

# The opt-in for plain Node.js: puts the JavaScript thread into the
# multithreaded apartment. Separate from the add-on, which never does.
add_library(com_apartment SHARED host/com_apartment.cc)
target_link_libraries(com_apartment PRIVATE bramlith_node_dll)
set_target_properties(com_apartment PROPERTIES PREFIX "" SUFFIX ".node")

# The activation benchmark's native side (not a test: run bench/wine.sh).
add_library(activation_benchmark SHARED EXCLUDE_FROM_ALL bench/activation_benchmark.cc text/conversion.cc bench/native_side_windows.cc)
target_link_libraries(activation_benchmark PRIVATE bramlith_node_dll)
set_target_properties(activation_benchmark PROPERTIES PREFIX "" SUFFIX ".node")

if(BRAMLITH_TESTS)
  add_subdirectory(test/wine)
endif()
