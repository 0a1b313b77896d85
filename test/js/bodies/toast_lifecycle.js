'use strict';
// Bodies of the tests of a toast's life after Show: whether toasts can show,
// Windows' own tag and group, data bound to the toast, updates and removals.
// `windows` is the simulated centre on Linux and the test runtime's records
// under Wine.

const register = (addon, enterApartment) => {
  enterApartment();
  return addon.registerForNotifications('com.example.lifecycle', 'Lifecycle', '');
};
// Event callbacks for a toast named `name` that record [name, event, value] in `calls`.
const eventRecorder = (calls) => (name) => ({
  onDismissed: (reason) => calls.push([name, 'dismissed', reason]),
  onFailed: (hresult) => calls.push([name, 'failed', hresult]),
});
const PROGRESS = '<toast><visual><binding template="ToastGeneric"><progress value="{progressValue}" ' +
  'status="{progressStatus}"/></binding></visual></toast>';

exports.setting = ({ addon, windows, enterApartment }) => {
  const before = addon.notificationSetting();
  register(addon, enterApartment);
  const enabled = addon.notificationSetting();
  const values = [];
  for (const value of [2, 4, -2147024891, 0]) {
    windows.setNotificationSetting(value);
    values.push(addon.notificationSetting());
  }
  return { before, enabled, values };
};

exports.optionsReachTheToast = ({ addon, windows, enterApartment }) => {
  register(addon, enterApartment);
  const fn = () => {};
  const results = [
    addon.sendNotification(PROGRESS, 'download', fn, {
      windowsTag: 'download-1', data: { progressValue: '0.1', progressStatus: 'Downloading…' },
      suppressPopup: true, expirationTime: new Date(Date.UTC(2100, 0, 1, 12)), priority: 'high',
    }),
    addon.sendNotification('<toast/>', 'chat', fn,
      { windowsTag: 't'.repeat(64), group: '\u{1F600}'.repeat(32), expirationTime: 4102444800000, priority: 'default' }),
    addon.sendNotification('<toast/>', 'plain', fn, null),
  ];
  const shown = windows.shownToasts().map((toast) => ({
    windowsTag: toast.windowsTag, group: toast.group, data: toast.data,
    suppressPopup: toast.suppressPopup,
    expirationTime: toast.expirationTime === null ? null : Number(toast.expirationTime),
    priority: toast.priority,
  }));
  return { results, shown };
};

exports.updates = ({ addon, windows, enterApartment }) => {
  register(addon, enterApartment);
  addon.sendNotification(PROGRESS, 'download', () => {},
    { windowsTag: 'download-1', data: { progressValue: '0', progressStatus: 'Starting' } });
  const results = [
    addon.updateNotification('download-1', { progressValue: '0.2' }),
    addon.updateNotification('download-1', { progressValue: '0.5' }, { sequenceNumber: 5 }),
    addon.updateNotification('download-1', { progressValue: '0.3' }, { sequenceNumber: 3 }),
    addon.updateNotification('download-1', { progressStatus: 'Done' }, { sequenceNumber: 6 }),
    addon.updateNotification('download-1', { progressValue: '1' }, { group: 'uploads' }),
  ];
  const removed = addon.removeNotification('download-1');
  results.push(addon.updateNotification('download-1', { progressValue: '1' }));
  return {
    results, removed,
    outcomes: windows.updates().map((update) => [update.group, update.sequenceNumber, update.outcome]),
    data: windows.shownToasts()[0].data,
  };
};

// A tag alone is in the empty group, as Windows holds it; null is none, and
// a fourth argument that is not an object is no options.
exports.tagsAndGroups = ({ addon, windows, enterApartment }) => {
  register(addon, enterApartment);
  const fn = () => {};
  const shown = [
    addon.sendNotification('<toast/>', 'a', fn, { windowsTag: 'a' }),
    addon.sendNotification('<toast/>', 'b', fn, { windowsTag: 'b', group: null }),
    addon.sendNotification('<toast/>', 'c', fn, { windowsTag: 'c', group: '' }),
    addon.sendNotification('<toast/>', 'd', fn, { windowsTag: 'd', group: 'chat' }),
    ...['options', 42, [{ windowsTag: 'x' }], fn].map((extra) => addon.sendNotification('<toast/>', 'e', fn, extra)),
  ];
  const changed = [
    addon.updateNotification('a', { progressValue: '1' }),
    addon.updateNotification('b', { progressValue: '1' }, { group: null }),
    addon.updateNotification('d', { progressValue: '1' }),
    addon.removeNotification('a'),
    addon.removeNotification('b', null),
    addon.removeNotification('c', ''),
    addon.removeNotification('d'),
  ];
  return {
    shown,
    changed,
    names: windows.shownToasts().map((toast) => [toast.windowsTag, toast.group, toast.present]),
    updates: windows.updates().map((update) => [update.windowsTag, update.group, update.outcome]),
    removals: windows.removals().map((removal) => [removal.windowsTag, removal.group]),
  };
};

// A group's toasts taken out one at a time, first, last and in between, as
// Windows removes, clicks or replaces them, then the rest by the group: the
// group's list stays whole, and each toast's callback goes once.
exports.groupListedToasts = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  const show = (n, group = 'g') =>
    addon.sendNotification('<toast/>', `t${n}`, () => calls.push(['own', `t${n}`]), { windowsTag: `w${n}`, group });
  for (let n = 1; n <= 6; ++n) show(n);
  show(7, 'other');
  addon.removeNotification('w6', 'g');  // the newest, first in the group's list
  addon.removeNotification('w1', 'g');  // the oldest, its last
  addon.removeNotification('w3', 'g');  // one between
  windows.clickAll(['t4']);             // a click takes it out
  await until(() => calls.length === 1, { what: 'the click' });
  show(5);                              // shown again in its own place
  const removed = addon.removeNotificationGroup('g');
  const clicks = ['t1', 't2', 't3', 't5', 't6', 't7'];
  for (const click of clicks) windows.clickAll([click]);
  await until(() => calls.length === 1 + clicks.length, { what: 'every click' });
  return { removed, calls };
};

exports.removalsReleaseCallbacks = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  const own = (tag) => () => calls.push(['own', tag]);
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  addon.sendNotification('<toast/>', 'a', own('a'), { windowsTag: 'a' });
  addon.sendNotification('<toast/>', 'b', own('b'), { windowsTag: 'b', group: 'chat' });
  addon.sendNotification('<toast/>', 'c', own('c'), { group: 'chat' });
  addon.sendNotification('<toast/>', 'd', own('d'), { windowsTag: 'd', group: 'other' });
  // Shown again under the same tag and group, it takes the first one's place.
  addon.sendNotification('<toast/>', 'e1', own('e1'), { windowsTag: 'e' });
  addon.sendNotification('<toast/>', 'e2', own('e2'), { windowsTag: 'e' });
  // Watched toasts: a removal or a clear removes their handlers too.
  addon.sendNotification('<toast/>', 'f', own('f'), { windowsTag: 'f', onDismissed: own('f dismissed') });
  addon.sendNotification('<toast/>', 'g', own('g'), { onFailed: own('g failed') });
  // A tag alone sets no group: removing the empty group removes it not, nor its callback.
  addon.sendNotification('<toast/>', 'h', own('h'), { windowsTag: 'h' });
  const removed = [addon.removeNotification('a'), addon.removeNotificationGroup('chat'),
    addon.removeNotification('d', 'chat'), addon.removeNotification('f'), addon.removeNotificationGroup('')];
  const handlersAfterRemoval = windows.dismiss(6, 0);
  const clicks = ['a', 'b', 'c', 'd', 'e1', 'e2', 'f', 'h'];
  windows.clickAll(clicks);
  await until(() => calls.length === clicks.length, { what: 'every click' });
  addon.clearNotifications();
  const handlersAfterClear = windows.failShown(7, -1);
  windows.clickAll(['g']);
  await until(() => calls.length === clicks.length + 1, { what: 'the click after the clear' });
  return {
    removed,
    handlersAfterRemoval,
    handlersAfterClear,
    calls: calls.sort(),
    removals: windows.removals().map((removal) => [removal.windowsTag, removal.group, removal.applicationId]),
    present: windows.shownToasts().map((toast) => toast.present),
  };
};

exports.olderWindows = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  const E_NOINTERFACE = -2147467262;
  windows.fail('QueryInterface:IToastNotification2', E_NOINTERFACE);
  windows.fail('QueryInterface:IToastNotification4', E_NOINTERFACE);
  windows.fail('QueryInterface:IToastNotifier2', E_NOINTERFACE);
  const results = [
    addon.sendNotification('<toast/>', 'named', () => calls.push(['own', 'named']), { windowsTag: 'x' }),
    addon.sendNotification('<toast/>', 'bound', () => calls.push(['own', 'bound']), { data: { a: 'b' } }),
    addon.updateNotification('x', {}),
    addon.sendNotification('<toast/>', 'plain', () => calls.push(['own', 'plain']), { expirationTime: 4102444800000 }),
  ];
  windows.clickAll(['named', 'bound', 'plain']);
  await until(() => calls.length === 3, { what: 'every click' });
  return { results, calls: calls.sort(), shown: windows.shownToasts().length, live: windows.liveRuntimeObjects() };
};

// Dismissed and Failed, raised on threads of Windows' side, reach the
// toast's callbacks on the JavaScript thread, in order with clicks.
exports.dismissedAndFailed = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const { threadId } = require('node:worker_threads');
  const calls = [];
  const record = (...entry) => calls.push(entry);
  addon.appLaunchedViaToast((args) => record('launch', args));
  const watched = (name) => ({
    onDismissed: (reason) => record(name, 'dismissed', reason, threadId),
    onFailed: (hresult) => record(name, 'failed', hresult, threadId),
  });
  const shown = [
    addon.sendNotification('<toast/>', 'timed-out', () => record('timed-out', 'clicked'), watched('timed-out')),
    addon.sendNotification('<toast/>', 'failing', () => record('failing', 'clicked'), watched('failing')),
    addon.sendNotification('<toast/>', 'cancelled', () => record('cancelled', 'clicked'),
      { onDismissed: (reason) => record('cancelled', 'dismissed', reason) }),
    addon.sendNotification('<toast/>', 'plain', () => record('plain', 'clicked')),
  ];
  const raised = [
    windows.dismiss(0, 2),                 // timed out into the centre: still clickable
    windows.failShown(1, -2143420143),     // WPN_E_NOTIFICATION_DISABLED... as Windows might
    windows.dismiss(2, 0),                 // the user closed it: the watch ends
  ];
  await until(() => calls.length === 3, { what: 'the three events' });
  raised.push(windows.dismiss(2, 0), windows.failShown(1, -1), windows.dismiss(3, 0));
  windows.clickAll(['timed-out']);
  windows.clickAll(['failing']);
  await until(() => calls.length === 5, { what: 'both clicks' });
  // Windows raises nothing more for a clicked toast: its watch has ended.
  raised.push(windows.dismiss(0, 0));
  return { shown, raised, calls, threadId, live: windows.liveRuntimeObjects() };
};

// A click ends a toast's watch, whether it comes through the activator (its
// tag's callback takes it) or as the toast's Activated event alone (its
// launch arguments match no tag); a named toast clicked is forgotten by its
// name too.
exports.clickedToastsAreNotWatched = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  const watched = eventRecorder(calls);
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  const shown = [
    addon.sendNotification('<toast launch="a"/>', 'a', () => calls.push(['a', 'clicked']), watched('a')),
    addon.sendNotification('<toast launch="open-b"/>', 'b', () => calls.push(['b', 'clicked']), watched('b')),
    addon.sendNotification('<toast launch="c"/>', 'c', () => calls.push(['c', 'clicked']),
      { ...watched('c'), windowsTag: 'c' }),
  ];
  const whileShown = windows.liveRuntimeObjects();
  windows.clickAll(['a', 'c']);
  const activated = windows.toastActivated(1);
  await until(() => calls.length === 2, { what: 'both clicks' });
  const afterwards = [windows.dismiss(0, 0), windows.failShown(1, -1), windows.dismiss(2, 0)];
  // Its name is gone with it: a removal by it releases nothing else.
  const removed = addon.removeNotification('c');
  return { shown, activated, afterwards, removed, calls: calls.sort(), whileShown, live: windows.liveRuntimeObjects() };
};

// What an event callback throws reaches 'uncaughtException', as a click
// callback's does, and the process goes on.
exports.throwingEventCallback = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const heard = [];
  process.on('uncaughtException', (error) => heard.push(error.message));
  addon.sendNotification('<toast/>', 'tag', () => {}, { onFailed: () => { throw new Error('from onFailed'); } });
  windows.failShown(0, -2147467259);
  await until(() => heard.length === 1, { what: 'the uncaught exception' });
  return heard;
};

// A Worker that ends while its toasts are watched: the handlers are removed
// and a later event goes nowhere.
exports.workerEndsWatching = async ({ addon, windows, enterApartment, addonPath }) => {
  register(addon, enterApartment);
  const { Worker } = require('node:worker_threads');
  const source = `
    const { parentPort, workerData } = require('node:worker_threads');
    const addon = require(workerData.addonPath);
    const result = addon.sendNotification('<toast/>', 'in-worker', () => {},
      { onDismissed: () => {}, onFailed: () => {} });
    parentPort.postMessage(result);
    // Waits to be terminated: where stored callbacks hold no event loop, the Worker holds its own.
    setInterval(() => {}, 1 << 30);`;
  const worker = new Worker(source, { eval: true, workerData: { addonPath } });
  const shown = await new Promise((resolve) => worker.once('message', resolve));
  const whileAlive = windows.dismiss(0, 2);
  await worker.terminate();
  return { shown, whileAlive, afterwards: [windows.dismiss(0, 2), windows.failShown(0, -1)] };
};

// Workers that end while Windows raises their toasts' events: each event
// reaches its callback or is dropped with the Worker; none crashes.
exports.eventsWhileWorkersEnd = async ({ addon, windows, enterApartment, addonPath, params }) => {
  register(addon, enterApartment);
  const { Worker } = require('node:worker_threads');
  const source = `
    const { parentPort, workerData } = require('node:worker_threads');
    const addon = require(workerData.addonPath);
    let heard = 0;
    for (let i = 0; i < workerData.toasts; ++i) {
      addon.sendNotification('<toast/>', 'w' + workerData.index + '-' + i, () => {},
        { onDismissed: () => parentPort.postMessage(++heard), onFailed: () => parentPort.postMessage(++heard) });
    }
    parentPort.postMessage('shown');`;
  const raised = [];
  for (let round = 0; round < params.rounds; ++round) {
    const first = windows.shownToasts().length;
    const worker = new Worker(source, { eval: true, workerData: { addonPath, index: round, toasts: params.toasts } });
    await new Promise((resolve) => worker.on('message', (message) => message === 'shown' && resolve()));
    const ending = worker.terminate();
    for (let i = 0; i < params.toasts; ++i) {
      raised.push(i % 2 ? windows.dismiss(first + i, 2) : windows.failShown(first + i, -2147467259));
    }
    await ending;
    // Once it has ended, its toasts have no handlers.
    raised.push(windows.dismiss(first, 0) === 1 ? 'detached' : 'still attached');
  }
  return { unexpected: raised.filter((result) => result !== 0 && result !== 1 && result !== 'detached') };
};

// Events that Windows raised before the application removed, replaced or
// cleared their toasts in the same turn still reach their callbacks, once.
exports.eventsBeforeRemoval = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  const watched = eventRecorder(calls);
  addon.sendNotification('<toast/>', 'removed', () => {}, { ...watched('removed'), windowsTag: 'removed' });
  addon.sendNotification('<toast/>', 'replaced', () => {}, { ...watched('replaced'), windowsTag: 'replaced' });
  addon.sendNotification('<toast/>', 'cleared', () => {}, watched('cleared'));
  addon.sendNotification('<toast/>', 'timed-out', () => {}, { ...watched('timed-out'), windowsTag: 't' });
  const raised = [windows.dismiss(0, 0), windows.failShown(1, -1), windows.dismiss(2, 1), windows.dismiss(3, 2)];
  // Before any of them has run:
  addon.removeNotification('removed');
  addon.sendNotification('<toast/>', 'replacing', () => {}, { windowsTag: 'replaced' });
  addon.removeNotification('t');
  addon.clearNotifications();
  await until(() => calls.length >= 4, { what: 'the four events' });
  await new Promise((resolve) => setTimeout(resolve, 50));  // one delivered twice would show now
  return { raised, calls: calls.sort(), live: windows.liveRuntimeObjects() };
};

// A watched named toast whose callback another toast of its tag took, or
// that was clicked, is still found by its name after many named toasts: a
// removal by it detaches what is left of it.
exports.namedToastsStayFound = async ({ addon, windows, enterApartment, until, params }) => {
  register(addon, enterApartment);
  const calls = [];
  const onDismissed = (name) => (reason) => calls.push([name, 'dismissed', reason]);
  addon.sendNotification('<toast/>', 'shared', () => {}, { windowsTag: 'first', onDismissed: onDismissed('first') });
  addon.sendNotification('<toast/>', 'shared', () => calls.push(['second', 'clicked']), { windowsTag: 'second' });
  addon.sendNotification('<toast/>', 'clicked', () => calls.push(['clicked', 'clicked']),
    { windowsTag: 'clicked', onDismissed: onDismissed('clicked') });
  windows.clickAll(['clicked']);
  await until(() => calls.length === 1, { what: 'the click' });
  for (let i = 0; i < params.more; ++i) addon.sendNotification('<toast/>', `more-${i}`, () => {}, { windowsTag: `more-${i}` });
  const removed = [addon.removeNotification('first'), addon.removeNotification('clicked')];
  const afterwards = [windows.dismiss(0, 0), windows.dismiss(2, 0)];
  windows.clickAll(['shared']);
  await until(() => calls.length === 2, { what: 'the second toast\'s click' });
  addon.clearNotifications();
  return { removed, afterwards, calls };
};

// After a failed re-show kept its callback for the toast shown before under
// the tag, removing that toast releases it: a later click of the tag goes to
// the launch callback, and nothing holds the process.
exports.failedReshowThenRemoval = async ({ addon, windows, enterApartment, until }) => {
  register(addon, enterApartment);
  const calls = [];
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  const results = [addon.sendNotification('<toast/>', 't', () => calls.push(['first']), { windowsTag: 'w' })];
  windows.fail('Show', -2147467259);
  results.push(addon.sendNotification('<toast/>', 't', () => calls.push(['second']), { windowsTag: 'w' }));
  results.push(addon.removeNotification('w'));
  windows.clickAll(['t']);
  await until(() => calls.length === 1, { what: 'the click' });
  return { results, calls };
};
