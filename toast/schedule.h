#pragma once
// Toasts that Windows shows later, at their delivery time, whether or not
// the application is running then; a click on one reaches the application
// as any toast's click that no stored callback takes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com_interfaces.h"
#include "registration/registration.h"

namespace bramlith {

// What may be set on a scheduled toast beside its XML and time.
struct ScheduleOptions {
  std::optional<std::u16string> id;  // 1 to 16 units: Windows' limit
  std::optional<std::u16string> windowsTag;
  std::optional<std::u16string> group;
  std::optional<bool> suppressPopup;
};

struct ScheduledEntry {
  std::u16string id;
  std::u16string windowsTag;
  std::u16string group;
  int64_t deliveryTime = 0;  // a Windows DateTime: 100 ns since 1601
  std::u16string xml;
};

// Loads and schedules the XML under `identity`, to show at `deliveryTime`.
HRESULT ScheduleToast(const char16_t* xml, const Identity& identity, int64_t deliveryTime,
                      const ScheduleOptions& options);

HRESULT ReadSchedule(const Identity& identity, std::vector<ScheduledEntry>* scheduled);

// Removes the toasts still scheduled under `appUserModelId` (registered or
// not) that have that id, or without one all of them; `*removed` counts them.
HRESULT Unschedule(const std::u16string& appUserModelId, const std::optional<std::u16string>& id,
                   size_t* removed);

}  // namespace bramlith
