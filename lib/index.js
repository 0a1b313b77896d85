'use strict';
// Windows toast notifications whose clicks come back to JavaScript.
const binary = require('./binary');
const { results, describeResult } = require('./results');

// Each call goes to what binary.js has chosen, so that a test may switch
// the simulator on after the application has required this module.
const forward = (name) => (...args) => binary.addon()[name](...args);
const registerForNotifications = forward('registerForNotifications');
const sendNotification = forward('sendNotification');
const clearNotifications = forward('clearNotifications');
const notificationSetting = forward('notificationSetting');
const notificationMode = forward('notificationMode');
const openNotificationSettings = forward('openNotificationSettings');
const bringToFront = forward('bringToFront');
const allowForeground = forward('allowForeground');
const updateNotification = forward('updateNotification');
const removeNotification = forward('removeNotification');
const removeNotificationGroup = forward('removeNotificationGroup');
const userNotificationState = forward('userNotificationState');
const unregisterForNotifications = forward('unregisterForNotifications');
const scheduleNotification = forward('scheduleNotification');
const scheduledNotifications = forward('scheduledNotifications');
const unscheduleNotification = forward('unscheduleNotification');
const appLaunchedViaToast = forward('appLaunchedViaToast');
// The object API: one Toast per toast, whose clicks the add-on routes to it;
// onActivated's handler takes every other click where one is set, and the
// application's own appLaunchedViaToast callback where none is.
const { Toast, onActivated } = require('./toast').createToastApi(binary.addon);
const { BramlithError } = require('./errors');

// Loaded on first use, with the XML parser it needs.
const notificationHistory = () => require('./history').notificationHistoryOf(binary.addon());
// Loaded on first use: an application asks when a toast did not show.
const diagnose = (...args) => require('./diagnose').diagnose(...args);

// What notificationSetting() gives when it succeeds.
const NotificationSetting = Object.freeze({
  Enabled: 0,
  DisabledForApplication: 1,
  DisabledForUser: 2,
  DisabledByGroupPolicy: 3,
  DisabledByManifest: 4,
});

// What notificationMode() gives when Windows can say (from build 10.0.23504).
const NotificationMode = Object.freeze({
  Unrestricted: 0,
  PriorityOnly: 1,  // similar to Do Not Disturb: only what is marked as priority shows
  AlarmsOnly: 2,
});

// What userNotificationState() gives when it succeeds (the shell's
// QUERY_USER_NOTIFICATION_STATE).
const UserNotificationState = Object.freeze({
  NotPresent: 1,
  Busy: 2,
  RunningD3DFullScreen: 3,
  PresentationMode: 4,
  AcceptsNotifications: 5,
  QuietTime: 6,
  App: 7,
});

// What onDismissed is given.
const DismissalReason = Object.freeze({
  UserCanceled: 0,
  ApplicationHidden: 1,
  TimedOut: 2,
});
const { isSupported } = binary;
// Loaded on first use: most applications never ask.
const activatorClsid = (appId) => require('./activator-clsid').activatorClsid(appId);

// Plain names, so that Node finds them for named ES module imports.
module.exports = {
  registerForNotifications,
  appLaunchedViaToast,
  sendNotification,
  clearNotifications,
  notificationSetting,
  notificationMode,
  openNotificationSettings,
  bringToFront,
  allowForeground,
  updateNotification,
  removeNotification,
  removeNotificationGroup,
  userNotificationState,
  diagnose,
  unregisterForNotifications,
  notificationHistory,
  scheduleNotification,
  scheduledNotifications,
  unscheduleNotification,
  Toast,
  onActivated,
  BramlithError,
  NotificationSetting,
  NotificationMode,
  UserNotificationState,
  DismissalReason,
  results,
  describeResult,
  isSupported,
  activatorClsid,
};
