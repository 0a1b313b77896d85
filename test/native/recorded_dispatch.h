#pragma once
// The native tests run the activator without JavaScript: activations are
// recorded here instead of being dispatched.
#include <optional>
#include <string>
#include <vector>

namespace bramlith::testing {

std::vector<std::optional<std::u16string>> RecordedActivations();

}  // namespace bramlith::testing
