#include "test/native/recorded_dispatch.h"

#include <mutex>

#include "activation/dispatch.h"

namespace bramlith {
namespace {

std::mutex recordLock;
std::vector<std::optional<std::u16string>> recorded;

}  // namespace

void DispatchActivation(const char16_t* invokedArgs) {
  std::lock_guard guard(recordLock);
  recorded.push_back(invokedArgs ? std::optional<std::u16string>(invokedArgs) : std::nullopt);
}

namespace testing {

std::vector<std::optional<std::u16string>> RecordedActivations() {
  std::lock_guard guard(recordLock);
  return recorded;
}

}  // namespace testing
}  // namespace bramlith
