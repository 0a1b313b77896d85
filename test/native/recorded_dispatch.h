#pragma once
// The native tests run the activator without JavaScript: activations are
// recorded here instead of being dispatched.
#include <string>
#include <utility>
#include <vector>

namespace bramlith::testing {

struct RecordedActivation {
  std::u16string arguments;
  std::vector<std::pair<std::u16string, std::u16string>> input;  // a null text as empty
};

std::vector<RecordedActivation> RecordedActivations();

}  // namespace bramlith::testing
