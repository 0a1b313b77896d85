# The add-on on the simulated Windows, loaded by the machine's Node.js.
find_package(EXPAT REQUIRED)

# One shared copy of the simulated Windows, so that the add-on and the tests'
# control module see the same registry, class table and toast centre.
add_library(bramlith_simulated_windows SHARED
  platform/simulated/runtime_classes.cc
  platform/simulated/scheduled_toasts.cc
  platform/simulated/runtime_operations.cc
  platform/simulated/xml_check.cc
  platform/simulated/windows_operations.cc)
target_link_libraries(bramlith_simulated_windows PUBLIC bramlith_options PRIVATE EXPAT::EXPAT)

add_library(bramlith MODULE $<TARGET_OBJECTS:bramlith_logic> $<TARGET_OBJECTS:bramlith_activation>
  $<TARGET_OBJECTS:bramlith_javascript>)
target_link_libraries(bramlith PRIVATE bramlith_options bramlith_simulated_windows)
# The binaries find the simulated Windows beside themselves, and only there.
set(SHIPPED_RPATH BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
set_target_properties(bramlith PROPERTIES PREFIX "" SUFFIX ".node" ${SHIPPED_RPATH})

# Gives JavaScript tests the simulated Windows' controls; never part of the add-on.
add_library(simulated_windows MODULE platform/simulated/control_module.cc)
target_link_libraries(simulated_windows PRIVATE bramlith_options bramlith_simulated_windows)
set_target_properties(simulated_windows PROPERTIES PREFIX "" SUFFIX ".node" ${SHIPPED_RPATH})

if(BRAMLITH_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The logic without the JavaScript side: recorded_dispatch.cc stands in
  # for DispatchActivation at link time and records the activations.
  add_executable(bramlith_native_tests
    $<TARGET_OBJECTS:bramlith_logic>
    test/native/class_objects_test.cc
    test/native/host_apartment.cc
    test/native/recorded_dispatch.cc
    test/native/conversion_test.cc
    test/native/tag_key_test.cc
    test/native/registration_test.cc
    test/native/toast_test.cc)
  target_link_libraries(bramlith_native_tests PRIVATE bramlith_options bramlith_simulated_windows
    GTest::gtest GTest::gtest_main)
  # One process per test: the add-on's state is process-wide.
  gtest_discover_tests(bramlith_native_tests)

  # The callback table and its dispatch, in a fake JavaScript environment.
  add_executable(bramlith_table_tests
    $<TARGET_OBJECTS:bramlith_logic>
    $<TARGET_OBJECTS:bramlith_activation>
    test/native/callback_table_test.cc
    test/native/fake_node_api.cc
    test/native/host_apartment.cc
    test/native/toast_mark_test.cc)
  target_link_libraries(bramlith_table_tests PRIVATE bramlith_options bramlith_simulated_windows
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(bramlith_table_tests)

  file(GLOB JAVASCRIPT_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/test/js/*.test.js)
  add_test(NAME javascript COMMAND ${NODE} --test ${JAVASCRIPT_TESTS})
  set_tests_properties(javascript PROPERTIES ENVIRONMENT "BRAMLITH_BUILD=${PROJECT_BINARY_DIR}")
endif()

# The activation benchmark's native side (not a test: run scripts/benchmark).
add_library(activation_benchmark MODULE EXCLUDE_FROM_ALL bench/activation_benchmark.cc text/conversion.cc bench/native_side_simulated.cc)
target_link_libraries(activation_benchmark PRIVATE bramlith_options bramlith_simulated_windows)
set_target_properties(activation_benchmark PROPERTIES PREFIX "" SUFFIX ".node" BUILD_RPATH "$ORIGIN")
