'use strict';
// Bodies of the simulated centre's tests for an application's own test suite.

exports.resetForgetsEverything = ({ addon, windows }) => {
  addon.registerForNotifications('com.example.reset', 'Reset', '');
  addon.appLaunchedViaToast(() => {});
  addon.sendNotification('<toast/>', 't', () => {});
  windows.fail('Show', -2147024882);
  windows.setExecutablePath('C:\\elsewhere\\app.exe');
  windows.reset();
  const afterReset = {
    toasts: windows.shownToasts().length, registry: windows.registryValues().length,
    classes: windows.classRegistrations().length, servers: windows.serverProcessCount(),
    showCalls: windows.callCount('LoadXml'), starts: windows.starts().length,
  };
  // The add-on forgot its registration too, and asks the package question afresh.
  windows.setPackaged(true);
  const shownUnregistered = addon.sendNotification('<toast/>', 't', () => {});
  const registered = addon.registerForNotifications('com.example.reset', 'Reset', '');
  const shown = addon.sendNotification('<toast/>', 't', () => {});  // the failure was forgotten
  return {
    afterReset, shownUnregistered, registered, shown,
    packagedRegistry: windows.registryValues().length, notifier: windows.shownToasts()[0].defaultNotifier,
  };
};

exports.heldClicks = async ({ addon, windows, until }) => {
  addon.registerForNotifications('com.example.closed', 'Closed', '', { launchArguments: ['C:\\app\\main.js'] });
  windows.reset({ keepRegistry: true });  // the application has quit; what it wrote stays
  const keptRegistry = windows.registryValues().length;
  const held = [windows.click('reply&to=4', { reply: 'On my way' }), windows.click('second')];
  const starts = windows.starts();

  // The application as COM starts it: the launch callback first, then registration.
  const calls = [];
  addon.appLaunchedViaToast((args, input) => calls.push([args, input]));
  const registered = addon.registerForNotifications('com.example.closed', 'Closed', '');
  await until(() => calls.length === 2, { what: 'the held clicks' });
  const registeredClick = windows.click('third');
  await until(() => calls.length === 3, { what: 'a click while registered' });

  windows.reset();
  const unknownApplication = [windows.click('x'), windows.starts()];
  return { keptRegistry, held, starts, registered, calls, registeredClick, unknownApplication };
};

exports.previewOfShownToast = ({ addon, windows }) => {
  addon.registerForNotifications('com.example.preview', 'Preview Chat', 'C:\\chat\\icon.png');
  addon.sendNotification('<toast><visual><binding template="ToastGeneric"><text>First</text></binding></visual></toast>', 'a', () => {});
  addon.sendNotification('<toast><visual><binding template="ToastGeneric"><text>{title}</text></binding></visual></toast>', 'b', () => {},
    { windowsTag: 'b', data: { title: 'Sec' } });
  addon.updateNotification('b', { title: 'Second' });
  let missing;
  try {
    windows.preview(2);
  } catch (error) {
    missing = `${error.name}: ${error.message}`;
  }
  return { newest: windows.preview(), first: windows.preview(0, { theme: 'light' }), missing };
};
