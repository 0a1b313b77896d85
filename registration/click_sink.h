#pragma once
// Where the activator hands a click: defined by the add-on's dispatch
// (activation/dispatch.cc), and by a recording stand-in in the native tests
// (test/native/recorded_dispatch.cc).
#include <cstdint>

#include "platform/com_interfaces.h"

namespace bramlith {

// A click: its launch arguments and what the user typed or chose. Any
// thread; never waits for JavaScript; throws nothing into COM's stub.
void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) noexcept;

}  // namespace bramlith
