'use strict';
// Bodies of the simulated centre's tests for an application's own test suite.

const path = require('node:path');

exports.resetForgetsEverything = ({ addon, windows, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.reset', 'Reset', '');
  addon.appLaunchedViaToast(() => {});
  addon.sendNotification('<toast/>', 't', () => {});
  windows.fail('Show', -2147024882);
  windows.setExecutablePath('C:\\elsewhere\\app.exe');
  windows.setUserNotificationState(6);
  windows.setElevated(true);
  windows.setSessionId(0);
  windows.setApartment(-2147221008);
  windows.reset();
  const afterReset = {
    toasts: windows.shownToasts().length, registry: windows.registryValues().length,
    classes: windows.classRegistrations().length, servers: windows.serverProcessCount(),
    showCalls: windows.callCount('LoadXml'), starts: windows.starts().length,
  };
  // The add-on forgot its registration too, and asks the package question afresh.
  windows.setPackaged(true);
  // What diagnose reads is the simulated Windows' default again.
  const { executablePath, elevated, sessionId, apartment } = addon.readDiagnosis();
  afterReset.readings = { state: addon.userNotificationState(), executablePath, elevated, sessionId, apartment };
  const inNoApartment = addon.sendNotification('<toast/>', 't', () => {});
  enterApartment();  // a fresh start is a new node.exe, in no apartment
  const shownUnregistered = addon.sendNotification('<toast/>', 't', () => {});
  const registered = addon.registerForNotifications('com.example.reset', 'Reset', '');
  const shown = addon.sendNotification('<toast/>', 't', () => {});  // the failure was forgotten
  return {
    afterReset, inNoApartment, shownUnregistered, registered, shown,
    packagedRegistry: windows.registryValues().length, notifier: windows.shownToasts()[0].defaultNotifier,
  };
};

// The window in front: outside a click only restored, inside its callback
// brought to the foreground, whatever form its handle takes, and the right
// handed on.
exports.windowInFront = async ({ addon, windows, until, enterApartment, libDir }) => {
  enterApartment();
  addon.registerForNotifications('com.example.front', 'Front', '');
  const window = windows.createWindow({ minimized: true });
  const outside = addon.bringToFront(window);
  const afterOutside = windows.windows();
  const inside = [];
  addon.sendNotification('<toast launch="open"/>', 'open', () => {
    const bytes = Buffer.alloc(8);
    bytes.writeBigUInt64LE(BigInt(window));
    inside.push(addon.bringToFront(bytes), addon.bringToFront(BigInt(window)), addon.allowForeground(4242));
  });
  windows.clickAll(['open']);
  await until(() => inside.length === 3, { what: 'the click' });
  const after = windows.windows();
  // And from a Toast's 'activated' listener, as applications write it.
  const second = windows.createWindow();
  const { Toast } = require(path.join(libDir, 'toast.js')).createToastApi(() => addon);
  const toast = new Toast({ title: 'Front', launch: 'front' });
  toast.on('activated', () => inside.push(addon.bringToFront(second)));
  toast.show();
  windows.clickAll([windows.shownToasts().at(-1).xml.match(/launch="([^"]*)"/)[1].replace(/&amp;/g, '&')]);
  await until(() => inside.length === 4, { what: 'the Toast\'s click' });
  return {
    window, outside, afterOutside, inside, after, fromToast: windows.foregroundWindow() === second,
    noWindow: addon.bringToFront(1), allowOutside: addon.allowForeground(7),
  };
};

exports.heldClicks = async ({ addon, windows, until, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.closed', 'Closed', '', { launchArguments: ['C:\\app\\main.js'] });
  windows.reset({ keepRegistry: true });  // the application has quit; what it wrote stays
  const keptRegistry = windows.registryValues().length;
  const held = [windows.click('reply&to=4', { reply: 'On my way' }), windows.click('second')];
  const starts = windows.starts();

  // The application as COM starts it: the launch callback first, then registration.
  const calls = [];
  addon.appLaunchedViaToast((args, input) => calls.push([args, input]));
  enterApartment();
  const registered = addon.registerForNotifications('com.example.closed', 'Closed', '');
  await until(() => calls.length === 2, { what: 'the held clicks' });
  const registeredClick = windows.click('third');
  await until(() => calls.length === 3, { what: 'a click while registered' });

  windows.reset();
  const unknownApplication = [windows.click('x'), windows.starts()];
  return { keptRegistry, held, starts, registered, calls, registeredClick, unknownApplication };
};

exports.previewOfShownToast = ({ addon, windows, enterApartment }) => {
  enterApartment();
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

// Clicks that read the shown toast: its body, a button by place or by content.
exports.clicksFromTheXml = async ({ addon, windows, until, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.buttons', 'Buttons', '');
  const calls = [];
  addon.appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  addon.sendNotification('<toast launch="open&amp;id=4"><visual><binding template="ToastGeneric"><text>Hi</text></binding></visual>' +
    '<actions><input id="reply" type="text"/>' +
    '<action content="Send" arguments="send&amp;id=4" hint-inputId="reply"/>' +
    '<action content="Snooze" arguments="snooze" activationType="system"/>' +
    '<action content="Docs" arguments="https://example.com" activationType="protocol"/>' +
    '<action content="Mute" arguments="mute" placement="contextMenu"/></actions></toast>', 'open&id=4', (input, args) => calls.push(['tag', args, input]));
  const hresults = [
    windows.clickButton('Send', { reply: 'ok' }), windows.clickButton(3), windows.clickToast(),
  ];
  await until(() => calls.length === 3, { what: 'the three clicks' });
  const refused = [() => windows.clickButton('Reply'), () => windows.clickButton('Snooze'), () => windows.clickButton(2),
    () => windows.clickButton(0, undefined, { toast: 1 }), () => windows.clickToast(5)].map((attempt) => {
    try { attempt(); return null; } catch (error) { return `${error.name}: ${error.message}`; }
  });
  return { hresults, calls: calls.sort(), refused };
};
