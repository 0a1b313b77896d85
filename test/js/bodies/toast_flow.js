'use strict';
// Bodies of the toast tests: showing, clearing and the whole flow.

exports.beforeRegistration = ({ addon, windows, enterApartment }) => {
  enterApartment();
  return {
    wellFormed: addon.sendNotification('<toast><visual/></toast>', 't', () => {}),
    malformed: addon.sendNotification('<toast><visual></toast>', 't', () => {}),
    shown: windows.shownToasts().length,
    cleared: (addon.clearNotifications(), windows.historyClearings().length),
  };
};

// What Windows refuses: registration in no COM apartment (plain node.exe's
// main thread), and a toast over its size.
exports.windowsRefusals = ({ addon, windows, enterApartment, libDir }) => {
  const { describeResult } = require(require('node:path').join(libDir, 'results.js'));
  const inNoApartment = addon.registerForNotifications('com.example.refused', 'Refused', '');
  const entered = [enterApartment(), enterApartment()];
  const registered = addon.registerForNotifications('com.example.refused', 'Refused', '');
  const toast = (units) => `<toast><visual><binding template="ToastGeneric"><text>${'x'.repeat(units)}</text></binding></visual></toast>`;
  const frame = toast(0).length;
  const result = { inNoApartment, said: describeResult(inNoApartment), entered, registered };
  if (windows.setExecutablePath) {
    result.atTheLimit = addon.sendNotification(toast(5120 - frame), 'a', () => {});
    result.overTheLimit = addon.sendNotification(toast(5121 - frame), 'b', () => {});
    windows.reset();
    windows.setExecutablePath('C:\\Program Files\\Chat\\Chat.exe');
    result.desktopRuntime = addon.registerForNotifications('com.example.refused', 'Refused', '');
  }
  return result;
};

exports.wholeFlow = async ({ addon, windows, enterApartment, until }) => {
  enterApartment();
  const calls = [];
  const registered = addon.registerForNotifications('com.example.flow', 'Flow', '');
  addon.appLaunchedViaToast((args, input) => calls.push(['launch', args, input]));
  const toast = '<toast launch="order-17"><visual><binding template="ToastGeneric">' +
    '<text>Order 17 shipped</text></binding></visual></toast>';
  const withButton = '<toast launch="order-18"><visual><binding template="ToastGeneric">' +
    '<text>Order 18</text></binding></visual><actions>' +
    '<action content="Track" arguments="track&amp;id=18"/></actions></toast>';
  const shownFirst = addon.sendNotification(toast, 'order-17', (input) => calls.push(['order-17', input]));
  const shownSecond = addon.sendNotification(withButton, 'order-18', () => calls.push(['order-18']));
  const activations = [...windows.clickAll(['order-17']), ...windows.clickAll(['track&id=18'])];
  await until(() => calls.length === 2);
  addon.clearNotifications();
  return {
    registered, shownFirst, shownSecond, activations, calls,
    shown: windows.shownToasts(), clearings: windows.historyClearings(), live: windows.liveRuntimeObjects(),
  };
};

exports.failingSteps = ({ addon, windows, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  windows.fail('Show', -2147024882);
  const shown = addon.sendNotification('<toast/>', 't', () => {});
  windows.fail('ClearWithId', -2147467259);
  const cleared = addon.clearNotifications();
  return { shown, cleared: cleared === undefined, live: windows.liveRuntimeObjects() };
};

// params: { id, xml }
exports.notifierAndHistory = ({ addon, windows, enterApartment, params }) => {
  enterApartment();
  const registered = addon.registerForNotifications(params.id, 'Case', '');
  const shown = addon.sendNotification(params.xml, 'x', () => {});
  addon.clearNotifications();
  const [toast] = windows.shownToasts();
  return {
    registered, shown, notifier: toast ? [toast.applicationId, toast.defaultNotifier] : null,
    xml: toast ? toast.xml : null, clearing: windows.historyClearings()[0] ?? null,
  };
};

// params: { xml }
exports.showAsIs = ({ addon, windows, params, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  return { shown: addon.sendNotification(params.xml, 't', () => {}), toasts: windows.shownToasts() };
};
