#pragma once
// The name of each step the add-on takes through Windows: what a trace under
// NODE_DEBUG=bramlith says failed, and what a test passes to the simulated
// Windows' fail() to make that step fail. A Windows function by its name; a
// runtime method by its method's name, or by its interface's and its own
// ("IScheduledToastNotification2::put_Tag") where interfaces the add-on
// uses share the method; an interface asked for by "QueryInterface:" and
// its name.
#include <string>

#include "platform/com_interfaces.h"

namespace bramlith::step {

// Win32 and COM.
inline constexpr char kGetPackageFamilyName[] = "GetPackageFamilyName";
inline constexpr char kRegSetKeyValue[] = "RegSetKeyValueW";
inline constexpr char kRegGetValue[] = "RegGetValueW";
inline constexpr char kRegDeleteKeyValue[] = "RegDeleteKeyValueW";
inline constexpr char kRegDeleteKey[] = "RegDeleteKeyW";
inline constexpr char kRegEnumKeyEx[] = "RegEnumKeyExW";
inline constexpr char kGetModuleFileName[] = "GetModuleFileNameW";
inline constexpr char kStringFromClsid[] = "StringFromCLSID";
inline constexpr char kCoRegisterClassObject[] = "CoRegisterClassObject";
inline constexpr char kCoResumeClassObjects[] = "CoResumeClassObjects";
inline constexpr char kCoRevokeClassObject[] = "CoRevokeClassObject";
inline constexpr char kCoGetApartmentType[] = "CoGetApartmentType";
inline constexpr char kGetTokenInformation[] = "GetTokenInformation";
inline constexpr char kProcessIdToSessionId[] = "ProcessIdToSessionId";
inline constexpr char kQueryUserNotificationState[] = "SHQueryUserNotificationState";
inline constexpr char kReadFile[] = "ReadFile";
inline constexpr char kSetForegroundWindow[] = "SetForegroundWindow";
inline constexpr char kPlaySound[] = "PlaySound";
inline constexpr char kShellExecute[] = "ShellExecuteW";
inline constexpr char kWindowsCreateStringReference[] = "WindowsCreateStringReference";
inline constexpr char kRoGetActivationFactory[] = "RoGetActivationFactory";
inline constexpr char kRoActivateInstance[] = "RoActivateInstance";
inline constexpr char kRoOriginateError[] = "RoOriginateError";

// The XML document and the notification data.
inline constexpr char kLoadXml[] = "LoadXml";
inline constexpr char kGetXml[] = "GetXml";
inline constexpr char kGetValues[] = "get_Values";
inline constexpr char kInsert[] = "Insert";
inline constexpr char kPutSequenceNumber[] = "put_SequenceNumber";

// The manager, its notifiers and the history.
inline constexpr char kGetDefault[] = "GetDefault";
inline constexpr char kGetNotificationMode[] = "get_NotificationMode";
inline constexpr char kCreateToastNotifier[] = "CreateToastNotifier";
inline constexpr char kCreateToastNotifierWithId[] = "CreateToastNotifierWithId";
inline constexpr char kGetHistory[] = "get_History";
inline constexpr char kShow[] = "Show";
inline constexpr char kGetSetting[] = "get_Setting";
inline constexpr char kUpdateWithTagAndGroup[] = "UpdateWithTagAndGroup";
inline constexpr char kAddToSchedule[] = "AddToSchedule";
inline constexpr char kRemoveFromSchedule[] = "RemoveFromSchedule";
inline constexpr char kGetScheduledToastNotifications[] = "GetScheduledToastNotifications";
inline constexpr char kListHistory[] = "GetHistory";
inline constexpr char kListHistoryWithId[] = "GetHistoryWithId";
inline constexpr char kClear[] = "Clear";
inline constexpr char kClearWithId[] = "ClearWithId";
inline constexpr char kRemoveGroup[] = "RemoveGroup";
inline constexpr char kRemoveGroupWithId[] = "RemoveGroupWithId";
inline constexpr char kRemoveGroupedTag[] = "RemoveGroupedTag";
inline constexpr char kRemoveGroupedTagWithId[] = "RemoveGroupedTagWithId";

// A toast, and a scheduled one.
inline constexpr char kCreateToastNotification[] = "CreateToastNotification";
inline constexpr char kCreateScheduledToastNotification[] = "CreateScheduledToastNotification";
inline constexpr char kPutData[] = "put_Data";
inline constexpr char kPutPriority[] = "put_Priority";
inline constexpr char kPutExpirationTime[] = "put_ExpirationTime";
inline constexpr char kPutId[] = "IScheduledToastNotification::put_Id";
inline constexpr char kAddDismissed[] = "add_Dismissed";
inline constexpr char kAddFailed[] = "add_Failed";
inline constexpr char kAddActivated[] = "add_Activated";
inline constexpr char kRemoveDismissed[] = "remove_Dismissed";
inline constexpr char kRemoveFailed[] = "remove_Failed";
inline constexpr char kRemoveActivated[] = "remove_Activated";

// Methods of a toast's and a scheduled toast's second interface, which share them.
template <typename Named>
struct OfNamed {
  static inline const std::string kPutTag = std::string(InterfaceIdentity<Named>::name) + "::put_Tag";
  static inline const std::string kPutGroup = std::string(InterfaceIdentity<Named>::name) + "::put_Group";
  static inline const std::string kPutSuppressPopup =
      std::string(InterfaceIdentity<Named>::name) + "::put_SuppressPopup";
};

// QueryInterface for the interface.
template <typename Interface>
inline const std::string kQueryInterface = std::string("QueryInterface:") + InterfaceIdentity<Interface>::name;

}  // namespace bramlith::step
