'use strict';
// Windows toast notifications whose clicks come back to JavaScript.
const { loadBinary } = require('./binary');
const { activatorClsid } = require('./activator-clsid');

const addon = loadBinary('bramlith.node');

module.exports = {
  registerForNotifications: addon.registerForNotifications,
  appLaunchedViaToast: addon.appLaunchedViaToast,
  sendNotification: addon.sendNotification,
  clearNotifications: addon.clearNotifications,
  activatorClsid,
};
