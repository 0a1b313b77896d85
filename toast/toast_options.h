#pragma once
// What an application may set on a toast beside its XML, checked by the
// caller before anything is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com_interfaces.h"

namespace bramlith {

// Windows' own name of a toast in the notification centre. A toast named by
// a tag alone is in the empty group, as Windows holds it.
struct WindowsName {
  std::u16string tag;
  std::u16string group;
};

// Values of the toast's bound attributes ("{progressValue}", ...), in order.
using BindingValues = std::vector<std::pair<std::u16string, std::u16string>>;

struct ToastOptions {
  // Windows' Tag and Group of the toast: a tag always comes with a group,
  // which may be empty.
  std::optional<std::u16string> windowsTag;
  std::optional<std::u16string> group;
  std::optional<BindingValues> data;
  std::optional<bool> suppressPopup;
  // When Windows removes the toast: 100-nanosecond intervals since 1601-01-01 UTC.
  std::optional<int64_t> expirationTime;
  std::optional<ToastNotificationPriority> priority;
};

}  // namespace bramlith
