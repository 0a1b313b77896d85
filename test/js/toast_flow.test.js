'use strict';
// Showing and clearing toasts, and the whole flow from registration to a
// click that reaches JavaScript. Runs on the simulated Windows and, under
// Wine, against the test runtime component (`windows` is whichever is there).
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const options = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a toast centre to look at' };
const E_ILLEGAL_METHOD_CALL = -2147483634;

test('before registration well-formed XML is refused and malformed XML gets its parse error', options, () => {
  const result = fresh(({ addon, windows, enterApartment }) => {
    enterApartment();
    return {
      wellFormed: addon.sendNotification('<toast><visual/></toast>', 't', () => {}),
      malformed: addon.sendNotification('<toast><visual></toast>', 't', () => {}),
      shown: windows.shownToasts().length,
      cleared: (addon.clearNotifications(), windows.historyClearings().length),
    };
  });
  assert.equal(result.wellFormed, E_ILLEGAL_METHOD_CALL);
  assert.ok(result.malformed < 0 && result.malformed !== E_ILLEGAL_METHOD_CALL, String(result.malformed));
  assert.equal(result.shown, 0);
  assert.equal(result.cleared, 0);
});

test('register, show, click, callback, clear', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    enterApartment();
    const calls = [];
    const registered = addon.registerForNotifications('com.example.flow', 'Flow', '');
    addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
    const toast = '<toast launch="order-17"><visual><binding template="ToastGeneric">' +
      '<text>Order 17 shipped</text></binding></visual></toast>';
    const withButton = '<toast launch="order-18"><visual><binding template="ToastGeneric">' +
      '<text>Order 18</text></binding></visual><actions>' +
      '<action content="Track" arguments="track&amp;id=18"/></actions></toast>';
    const shownFirst = addon.sendNotification(toast, 'order-17', function () { calls.push(['order-17', arguments.length]); });
    const shownSecond = addon.sendNotification(withButton, 'order-18', () => calls.push(['order-18']));
    const activations = [...windows.clickAll(['order-17']), ...windows.clickAll(['track&id=18'])];
    await settle(200);
    addon.clearNotifications();
    return {
      registered, shownFirst, shownSecond, activations, calls,
      shown: windows.shownToasts(), clearings: windows.historyClearings(), live: windows.liveRuntimeObjects(),
    };
  });
  assert.deepEqual([result.registered, result.shownFirst, result.shownSecond], [0, 0, 0]);
  assert.deepEqual(result.activations, [0, 0]);
  assert.deepEqual(result.calls.sort(), [['launch', 'track&id=18'], ['order-17', 0]]);
  assert.equal(result.shown.length, 2);
  assert.deepEqual(result.shown.map((t) => [t.applicationId, t.defaultNotifier]),
    [['com.example.flow', false], ['com.example.flow', false]]);
  assert.match(result.shown[0].xml, /^<toast launch="order-17">/);
  assert.deepEqual(result.clearings, [{ withId: true, applicationId: 'com.example.flow' }]);
  assert.equal(result.live, 0, 'every runtime object was released');
});

test('a failing step is returned by sendNotification and is silent in clearNotifications', { skip: !onSimulatedWindows }, () => {
  const result = fresh(({ addon, windows }) => {
    addon.registerForNotifications('com.example.app', 'Example', '');
    windows.fail('Show', -2147024882);
    const shown = addon.sendNotification('<toast/>', 't', () => {});
    windows.fail('ClearWithId', -2147467259);
    const cleared = addon.clearNotifications();
    return { shown, cleared: cleared === undefined, live: windows.liveRuntimeObjects() };
  });
  assert.deepEqual(result, { shown: -2147024882, cleared: true, live: 0 });
});

test('what reaches the notifier and the history, case by case', options, () => {
  const toast = '<toast launch="x"><visual><binding template="ToastGeneric"><text>x</text></binding></visual></toast>';
  const cases = [
    { name: 'a registered id: the notifier and the clearing by that id', id: 'com.example.case', xml: toast,
      expected: { shown: 0, notifier: ['com.example.case', false], xml: toast, clearing: { withId: true, applicationId: 'com.example.case' } } },
    { name: 'an empty id: the default notifier and Clear', id: '', xml: toast,
      expected: { shown: 0, notifier: ['', true], xml: toast, clearing: { withId: false, applicationId: '' } } },
    { name: 'a 0 unit ends the XML that is loaded', id: 'com.example.case', xml: `${toast}\u0000<not xml`,
      expected: { shown: 0, notifier: ['com.example.case', false], xml: toast, clearing: { withId: true, applicationId: 'com.example.case' } } },
  ];
  for (const c of cases) {
    const result = fresh(new Function('context', `
      const { addon, windows, enterApartment } = context;
      const c = ${JSON.stringify(c)};
      enterApartment();
      addon.registerForNotifications(c.id, 'Case', '');
      const shown = addon.sendNotification(c.xml, 'x', () => {});
      addon.clearNotifications();
      const [toast] = windows.shownToasts();
      return { shown, notifier: [toast.applicationId, toast.defaultNotifier], xml: toast.xml,
        clearing: windows.historyClearings()[0] };`));
    assert.deepEqual(result, c.expected, c.name);
  }
});
