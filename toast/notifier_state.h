#pragma once
// What the application's notifier says and does for toasts already shown,
// under `identity`, a copy of the registered one taken by the caller.
#include <cstdint>
#include <optional>

#include "platform/com_interfaces.h"
#include "registration/registration.h"
#include "toast/toast_options.h"

namespace bramlith {

// Whether Windows shows the application's toasts: a NotificationSetting.
HRESULT ReadNotificationSetting(const Identity& identity, NotificationSetting* setting);

// What the user is doing, as SHQueryUserNotificationState says
// (platform::kAcceptsNotifications when Windows pops banners up now).
HRESULT ReadUserNotificationState(int32_t* state);

// What the user lets through now (Windows' Do Not Disturb, from build
// 10.0.23504): a ToastNotificationMode, or none where Windows cannot say
// (an older Windows, whose manager lacks the interface).
HRESULT ReadNotificationMode(std::optional<ToastNotificationMode>* mode);

// Gives the bound attributes of the toast of that name new values. A toast
// that is neither on screen nor in the centre gives HRESULT_FROM_WIN32(
// ERROR_NOT_FOUND), and Windows' "Failed" E_FAIL. Windows ignores an update
// whose sequence number is below the last one it applied (0 always applies).
HRESULT UpdateToast(const Identity& identity, const WindowsName& name, const BindingValues& values,
                    uint32_t sequenceNumber);

}  // namespace bramlith
