'use strict';
// Windows toast notifications whose clicks come back to JavaScript.
const binary = require('./binary');
const { activatorClsid } = require('./activator-clsid');

// Each call goes to what binary.js chooses then, so that a test may switch
// the simulator on after the application has required this module.
function registerForNotifications(...args) {
  return binary.addon().registerForNotifications(...args);
}

function appLaunchedViaToast(...args) {
  return binary.addon().appLaunchedViaToast(...args);
}

function sendNotification(...args) {
  return binary.addon().sendNotification(...args);
}

function clearNotifications(...args) {
  return binary.addon().clearNotifications(...args);
}

const { isSupported } = binary;

// Plain names, so that Node finds them for named ES module imports.
module.exports = {
  registerForNotifications,
  appLaunchedViaToast,
  sendNotification,
  clearNotifications,
  isSupported,
  activatorClsid,
};
