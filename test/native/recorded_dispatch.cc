/*
 * Supplies DispatchActivation for the native tests: each call is copied into strings the record
 * owns and appended to one process-wide list, which RecordedActivations returns as a copy.
 */
#include "test/native/recorded_dispatch.h"

#include <mutex>

#include "registration/click_sink.h"

namespace bramlith {
namespace {

std::mutex recordLock;
std::vector<testing::RecordedActivation> recorded;

std::u16string Text(const char16_t* text) { return text != nullptr ? text : u""; }

}  // namespace

void DispatchActivation(const char16_t* invokedArgs, const NOTIFICATION_USER_INPUT_DATA* input,
                        uint32_t count) noexcept {
  testing::RecordedActivation activation{Text(invokedArgs), {}};
  for (uint32_t i = 0; i < count; ++i) {
    activation.input.emplace_back(Text(input[i].Key), Text(input[i].Value));
  }
  // The texts are copied before the lock is taken, so it covers only the append.
  std::lock_guard guard(recordLock);
  recorded.push_back(std::move(activation));
}

namespace testing {

std::vector<RecordedActivation> RecordedActivations() {
  std::lock_guard guard(recordLock);
  return recorded;
}

}  // namespace testing
}  // namespace bramlith
