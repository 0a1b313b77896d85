'use strict';
// What is still in the notification centre, as `addon` lists it, each toast
// with the launch arguments its XML gives a click on its body; or the
// HRESULT of the failing step.
const { launchArgumentsOf } = require('./toast-document');

function notificationHistoryOf(addon) {
  const toasts = addon.notificationHistory();
  if (typeof toasts === 'number') return toasts;
  return toasts.map(({ windowsTag, group, xml, expirationTime }) =>
    ({ windowsTag, group, launchArguments: launchArgumentsOf(xml), xml, expirationTime }));
}

module.exports = { notificationHistoryOf };
