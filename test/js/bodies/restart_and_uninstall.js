'use strict';
// Bodies of the tests of what outlives the process: unregistering. `windows`
// is the simulated centre on Linux and the host fixture under Wine, whose
// registry is the real one and lasts from one test process to the next.
const path = require('node:path');

const ID_KEY = 'SOFTWARE\\Classes\\AppUserModelId\\';
const VALUES = ['DisplayName', 'IconUri', 'IconBackgroundColor', 'CustomActivator'];

// A registry value's text, or null, through whichever Windows the test has.
const registryText = (windows, key, name) => (windows.registryText ? windows.registryText(key, name)
  : windows.registryValues().find((value) => value.key === key && value.name === name)?.text ?? null);
const idValues = (windows, id) => VALUES.map((name) => registryText(windows, ID_KEY + id, name));
const localServer = (windows, clsid) => registryText(windows, `SOFTWARE\\Classes\\CLSID\\${clsid}\\LocalServer32`, '');
// A CLSID that only this test's ids name, so that no other test's id keeps it.
const clsidOf = (libDir, name) => require(path.join(libDir, 'activator-clsid.js')).activatorClsid(name);

const register = ({ addon, enterApartment }, id, activatorClsid) => {
  enterApartment();
  return addon.registerForNotifications(id, 'Unregistered', '', { activatorClsid });
};

// Two ids of one process under the default CLSID, which every application
// that names none shares (and under Wine the one the host fixture clicks):
// unregistering the one registered last leaves the other's activator
// serving its clicks, and unregistering that one, registered earlier, then
// revokes it.
exports.unregisterOneOfTwo = async (context) => {
  const { addon, windows, until } = context;
  const clicked = [];
  register(context, 'com.example.a', undefined);
  addon.sendNotification('<toast launch="a-toast"/>', 'a-toast', () => clicked.push('a'));
  register(context, 'com.example.b', undefined);
  const classes = () => windows.classRegistrations?.().length ?? null;
  const unregisteredB = addon.unregisterForNotifications('com.example.b');
  const classesAfterB = classes();
  const clickA = windows.clickAll(['a-toast']);
  await until(() => clicked.length === 1, { what: 'the click on the toast of the id still registered' });
  const unregisteredA = addon.unregisterForNotifications('com.example.a');
  return { unregisteredB, classesAfterB, clickA, clicked, unregisteredA, classesAfterA: classes() };
};

exports.twoIdsOneActivator = (context) => {
  const { addon, windows, libDir } = context;
  const clsid = clsidOf(libDir, 'com.example.shared-activator');
  const registered = [register(context, 'com.example.first', clsid), register(context, 'com.example.second', clsid)];
  const first = addon.unregisterForNotifications('com.example.first');
  const afterFirst = {
    values: idValues(windows, 'com.example.first'), server: localServer(windows, clsid) !== null,
    shown: addon.sendNotification('<toast/>', 't', () => {}),
  };
  const second = addon.unregisterForNotifications();
  const afterSecond = {
    values: idValues(windows, 'com.example.second'), server: localServer(windows, clsid),
    shown: addon.sendNotification('<toast/>', 't', () => {}), setting: addon.notificationSetting(),
    again: addon.unregisterForNotifications(),
  };
  return {
    registered, first, afterFirst, second, afterSecond,
    classes: windows.classRegistrations?.().length ?? null,
    clearings: windows.historyClearings().map((clearing) => clearing.applicationId),
  };
};

// An uninstaller: a process that never registered undoes what an earlier
// one wrote (under Wine, the earlier test process; here, before a reset).
exports.registerOnly = (context) => register(context, 'com.example.uninstalled', clsidOf(context.libDir, 'com.example.uninstalled'));
exports.uninstaller = (context) => {
  const { addon, windows, libDir } = context;
  const clsid = clsidOf(libDir, 'com.example.uninstalled');
  if (windows.reset) {
    exports.registerOnly(context);
    windows.reset({ keepRegistry: true });
  }
  context.enterApartment();  // the uninstaller is plain Node.js too
  const before = { values: idValues(windows, 'com.example.uninstalled'), server: localServer(windows, clsid) !== null };
  const result = addon.unregisterForNotifications('com.example.uninstalled');
  return {
    before, result, values: idValues(windows, 'com.example.uninstalled'), server: localServer(windows, clsid),
    setting: addon.notificationSetting(),
  };
};

exports.refusals = ({ addon }) => ['', 'a\\b', undefined].map((id) => addon.unregisterForNotifications(id));

// A failing step is returned, and the steps after it still run.
exports.failingStep = (context) => {
  const { addon, windows } = context;
  register(context, 'com.example.failing', undefined);
  windows.fail('RegDeleteKeyValueW', 5);
  const result = addon.unregisterForNotifications();
  return { result, values: idValues(windows, 'com.example.failing'), clearings: windows.historyClearings().length,
    shown: addon.sendNotification('<toast/>', 't', () => {}), classes: windows.classRegistrations().length };
};

const XML = (launch) => `<toast launch="${launch}"><visual><binding template="ToastGeneric"><text>${launch}</text></binding></visual></toast>`;
const LATER = 4102444800000;  // 2100-01-01

// What the notification centre still holds, as the application finds it
// (on the simulated Windows, after a restart too).
exports.history = (context) => {
  const { addon, windows, libDir } = context;
  const { notificationHistoryOf } = require(path.join(libDir, 'history.js'));
  const history = () => notificationHistoryOf(addon);
  const before = history();
  register(context, 'com.example.history', undefined);
  const clicked = [];
  addon.appLaunchedViaToast((args) => clicked.push(args));
  addon.sendNotification(XML('chat-1'), 'chat-1', () => clicked.push('own'),
    { windowsTag: 'chat-1', group: 'chats', expirationTime: LATER });
  addon.sendNotification('<toast/>', 'plain', () => {});
  addon.sendNotification(XML('gone'), 'gone', () => {}, { windowsTag: 'gone' });
  addon.removeNotification('gone');
  const listed = history();
  let afterRestart = null;
  if (windows.reset) {
    windows.reset({ keepRegistry: true, keepCentre: true });
    afterRestart = { unregistered: history() };
    register(context, 'com.example.history', undefined);
    afterRestart.listed = history();
  }
  const asPlain = (list) => (typeof list === 'number' ? list
    : list.map((toast) => ({ ...toast, expirationTime: toast.expirationTime === null ? null : Number(toast.expirationTime) })));
  return { before, listed: asPlain(listed), afterRestart: afterRestart && { unregistered: afterRestart.unregistered, listed: asPlain(afterRestart.listed) },
    live: windows.liveRuntimeObjects() };
};

// A reminder scheduled, listed, shown at its time and clicked into the
// launch callback; another removed by its id.
exports.schedule = async (context) => {
  const { addon, windows, until, enterApartment } = context;
  enterApartment();  // under Wine the XML is loaded before the registration is asked for
  const before = addon.scheduleNotification(XML('later'), LATER);
  register(context, 'com.example.schedule', undefined);
  const clicked = [];
  addon.appLaunchedViaToast((args) => clicked.push(args));
  const scheduled = [
    addon.scheduleNotification(XML('reminder-1'), new Date(LATER),
      { id: 'reminder-1', windowsTag: 'reminder', group: 'reminders', suppressPopup: true }),
    addon.scheduleNotification(XML('twice'), LATER + 1000, { id: 'twice' }),
    addon.scheduleNotification(XML('twice'), LATER + 2000, { id: 'twice' }),
  ];
  const listed = addon.scheduledNotifications().map((toast) => ({ ...toast, deliveryTime: Number(toast.deliveryTime) }));
  const unscheduled = [addon.unscheduleNotification('twice'), addon.unscheduleNotification('twice')];
  const delivered = windows.deliverScheduled(0);
  const shown = windows.shownToasts().map((toast) => [toast.windowsTag, toast.group, toast.suppressPopup, toast.present]);
  windows.clickAll(['reminder-1']);
  await until(() => clicked.length === 1, { what: 'the click on the delivered reminder' });
  return { before, scheduled, listed, unscheduled, delivered, shown, clicked, left: windows.scheduled().length,
    live: windows.liveRuntimeObjects() };
};

exports.unregisterUnschedules = (context) => {
  const { addon, windows } = context;
  register(context, 'com.example.unscheduled', clsidOf(context.libDir, 'com.example.unscheduled'));
  addon.scheduleNotification(XML('later'), LATER, { id: 'later' });
  const before = windows.scheduled().length;
  return { before, result: addon.unregisterForNotifications(), after: windows.scheduled().length };
};
