#pragma once
// The Windows Runtime classes behind toasts, by the names Windows activates them.
#include <string_view>

namespace bramlith::runtime_class {

inline constexpr std::u16string_view kXmlDocument = u"Windows.Data.Xml.Dom.XmlDocument";
inline constexpr std::u16string_view kToastNotificationManager =
    u"Windows.UI.Notifications.ToastNotificationManager";
inline constexpr std::u16string_view kToastNotification = u"Windows.UI.Notifications.ToastNotification";
inline constexpr std::u16string_view kNotificationData = u"Windows.UI.Notifications.NotificationData";
inline constexpr std::u16string_view kScheduledToastNotification =
    u"Windows.UI.Notifications.ScheduledToastNotification";

}  // namespace bramlith::runtime_class
