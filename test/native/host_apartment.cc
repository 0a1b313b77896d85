// The native tests are a host whose thread is in the multithreaded apartment,
// as a desktop runtime's, or plain Node.js's once it has opted in: what a
// host without one meets is the JavaScript tests' to show.
#include <gtest/gtest.h>

#include "platform/simulated/simulated_windows.h"

namespace {

class HostApartment : public ::testing::Environment {
 public:
  void SetUp() override { bramlith::simulated::EnterMultithreadedApartment(); }
};

[[maybe_unused]] const ::testing::Environment* const hostApartment =
    ::testing::AddGlobalTestEnvironment(new HostApartment);

}  // namespace
