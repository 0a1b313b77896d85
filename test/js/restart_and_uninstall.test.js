'use strict';
// What outlives the process: the notification centre's toasts, toasts
// scheduled for later, and unregistering for uninstallers. On the simulated
// Windows and, under Wine, against its registry, COM and the test component.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, runNode, onSimulatedWindows, hostFixturePath, addonPath } = require('./support/harness');

const bodies = require.resolve('./bodies/restart_and_uninstall.js');
const onBoth = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows with a registry' };
const ILLEGAL_METHOD_CALL = -2147483634;
const E_INVALIDARG = -2147024809;
const NOT_FOUND = -2147023728;
const LATER = 4102444800000;
const xml = (launch) => `<toast launch="${launch}"><visual><binding template="ToastGeneric"><text>${launch}</text></binding></visual></toast>`;

test('the notification centre\'s toasts are listed with their names, launch arguments, XML and expiry, and after a restart', onBoth, () => {
  const result = fresh(bodies, 'history');
  assert.equal(result.before, ILLEGAL_METHOD_CALL);
  const expected = [
    { windowsTag: 'chat-1', group: 'chats', launchArguments: 'chat-1', xml: xml('chat-1'), expirationTime: LATER },
    { windowsTag: '', group: '', launchArguments: '', xml: '<toast/>', expirationTime: null },
  ];
  assert.deepEqual(result.listed, expected, 'the removed toast is not listed');
  if (onSimulatedWindows) {
    assert.deepEqual(result.afterRestart, { unregistered: ILLEGAL_METHOD_CALL, listed: expected });
  }
  assert.equal(result.live, 0, 'every object and string of the listing was released');
});

test('a scheduled toast is listed, shown at its time and clicked into the launch callback; unscheduling removes by id', onBoth, () => {
  const result = fresh(bodies, 'schedule');
  assert.equal(result.before, ILLEGAL_METHOD_CALL);
  assert.deepEqual(result.scheduled, [0, 0, 0]);
  assert.deepEqual(result.listed, [
    { id: 'reminder-1', windowsTag: 'reminder', group: 'reminders', deliveryTime: LATER, xml: xml('reminder-1') },
    { id: 'twice', windowsTag: '', group: '', deliveryTime: LATER + 1000, xml: xml('twice') },
    { id: 'twice', windowsTag: '', group: '', deliveryTime: LATER + 2000, xml: xml('twice') },
  ]);
  assert.deepEqual(result.unscheduled, [0, NOT_FOUND], 'every toast of the id goes at once');
  assert.equal(result.delivered, 0);
  assert.deepEqual(result.shown, [['reminder', 'reminders', true, true]], 'shown as scheduled, without its popup');
  assert.deepEqual(result.clicked, ['reminder-1']);
  assert.equal(result.left, 0);
  assert.equal(result.live, 0);
});

test('unregistering removes the id\'s scheduled toasts', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'unregisterUnschedules'), { before: 1, result: 0, after: 0 });
});

test('unregistering removes what the registration wrote, and keeps an activator that another id still names', onBoth, () => {
  const result = fresh(bodies, 'twoIdsOneActivator');
  assert.deepEqual(result.registered, [0, 0]);
  assert.equal(result.first, 0);
  assert.deepEqual(result.afterFirst, { values: [null, null, null, null], server: true, shown: 0 },
    'the second id still names the activator, and its registration still shows toasts');
  assert.equal(result.second, 0);
  assert.deepEqual(result.afterSecond, {
    values: [null, null, null, null], server: null, shown: ILLEGAL_METHOD_CALL, setting: ILLEGAL_METHOD_CALL,
    again: ILLEGAL_METHOD_CALL,
  }, 'the last id took the activator with it, and the process has to register again');
  if (onSimulatedWindows) assert.equal(result.classes, 0, 'the class object the registration served is revoked');
  assert.deepEqual(result.clearings, ['com.example.first', 'com.example.second'], 'each id\'s toasts are cleared');
});

test('unregistering one of two ids under one activator keeps it for the other, and the other\'s unregistering revokes it', onBoth, () => {
  const result = fresh(bodies, 'unregisterOneOfTwo');
  assert.deepEqual([result.unregisteredB, result.clickA, result.clicked, result.unregisteredA], [0, [0], ['a'], 0]);
  if (onSimulatedWindows) {
    assert.ok(result.classesAfterB > 0, 'the id registered first still has its activator');
    assert.equal(result.classesAfterA, 0, 'the id registered earlier, unregistered, takes its activator with it');
  }
});

test('a process that never registered unregisters what another wrote', onBoth, () => {
  if (!onSimulatedWindows) assert.equal(fresh(bodies, 'registerOnly'), 0);
  const result = fresh(bodies, 'uninstaller');
  assert.deepEqual(result.before.server, true);
  assert.ok(result.before.values.every((value) => value !== null), JSON.stringify(result.before));
  assert.deepEqual([result.result, result.values, result.server], [0, [null, null, null, null], null]);
  assert.equal(result.setting, ILLEGAL_METHOD_CALL, 'unregistering registers nothing');
});

test('without an id or a registration, or with an id that is no key, nothing is removed', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'refusals'), [E_INVALIDARG, E_INVALIDARG, ILLEGAL_METHOD_CALL]);
});

test('a failing step is returned, and every later step still runs', { skip: !onSimulatedWindows }, () => {
  const result = fresh(bodies, 'failingStep');
  assert.equal(result.result, -2147024891, 'E_ACCESSDENIED, from the first value');
  assert.deepEqual(result.values, ['Unregistered', null, null, null]);
  assert.deepEqual([result.clearings, result.shown, result.classes], [1, ILLEGAL_METHOD_CALL, 0]);
});

test('with tracing on, an activator kept for another id is said, with that id', { skip: !onSimulatedWindows }, () => {
  const traced = runNode(['-e', `
    const addon = require(${JSON.stringify(addonPath)});
    addon.registerForNotifications('com.example.one', 'One', '');
    addon.registerForNotifications('com.example.two', 'Two', '');
    addon.unregisterForNotifications('com.example.one');`], { env: { BRAMLITH_TRACE: '1' } });
  assert.equal(traced.status, 0, traced.output);
  assert.match(traced.output, /: kept the activator \{[0-9A-F-]{36}\}: the id com\.example\.two still names it\n/);
});
