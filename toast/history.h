#pragma once
// What is still in the notification centre: the toasts of the registered
// id (or of the package) that the user has not yet cleared, clicked or let
// expire, as Windows lists them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com_interfaces.h"
#include "registration/registration.h"

namespace bramlith {

struct HistoryToast {
  std::u16string windowsTag;  // empty when none was set
  std::u16string group;
  std::u16string xml;
  std::optional<int64_t> expirationTime;  // a Windows DateTime: 100 ns since 1601
};

HRESULT ReadToastHistory(const Identity& identity, std::vector<HistoryToast>* toasts);

}  // namespace bramlith
