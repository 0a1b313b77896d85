#pragma once
// The CLSID of NotificationActivator: the built-in one, or an application's
// own, given to registerForNotifications.
#include <optional>
#include <string_view>

#include "platform/sdk.h"

namespace bramlith {

// {3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}, for applications that give none.
inline constexpr CLSID ActivatorClsid = {
    0x3C9A51E2, 0x7B04, 0x4D6F, {0xA8, 0xE3, 0x52, 0xF0, 0xC6, 0x1B, 0x9D, 0x47}};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in either case, or nothing.
std::optional<CLSID> ParseClsid(std::string_view text);

}  // namespace bramlith
