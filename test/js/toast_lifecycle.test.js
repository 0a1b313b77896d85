'use strict';
// A toast's life after Show: whether toasts can show, Windows' own tag and
// group, bound data, updates and removals. Runs on the simulated Windows and,
// under Wine, against the test runtime component.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const bodies = require.resolve('./bodies/toast_lifecycle.js');

const options = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a toast centre to look at' };
const APPLICATION_ID = 'com.example.lifecycle';
const NOT_FOUND = -2147023728;  // HRESULT_FROM_WIN32(ERROR_NOT_FOUND)

test('notificationSetting gives the notifier\'s setting, or the HRESULT of the step that failed', options, () => {
  const result = fresh(bodies, 'setting');
  assert.equal(result.before, -2147483634, 'before a registration');
  assert.equal(result.enabled, 0);
  assert.deepEqual(result.values, [2, 4, -2147024891, 0]);
});

test('windowsTag, group, data, suppressPopup, expirationTime and priority are set on the toast before Show', options, () => {
  const { results, shown } = fresh(bodies, 'optionsReachTheToast');
  assert.deepEqual(results, [0, 0, 0]);
  assert.deepEqual(shown, [
    {
      windowsTag: 'download-1', group: null, data: { progressValue: '0.1', progressStatus: 'Downloading…' },
      suppressPopup: true, expirationTime: Date.UTC(2100, 0, 1, 12), priority: 'high',
    },
    {
      windowsTag: 't'.repeat(64), group: '\u{1F600}'.repeat(32), data: null, suppressPopup: null,
      expirationTime: 4102444800000, priority: 'default',
    },
    { windowsTag: null, group: null, data: null, suppressPopup: null, expirationTime: null, priority: null },
  ]);
});

test('a tag alone is in Windows\' empty group, which updates and removals name by default; null and a fourth argument that is no object are none', options, () => {
  const result = fresh(bodies, 'tagsAndGroups');
  assert.deepEqual(result.shown, [0, 0, 0, 0, 0, 0, 0, 0]);
  assert.deepEqual(result.names.slice(0, 4), [['a', null, false], ['b', null, false], ['c', null, false], ['d', 'chat', true]],
    'the empty group is never set: it is Windows\' own default');
  assert.deepEqual(result.names.slice(4), Array(4).fill([null, null, true]), 'the extra argument was ignored');
  assert.deepEqual(result.changed, [0, 0, NOT_FOUND, 0, 0, 0, 0]);
  assert.deepEqual(result.updates, [['a', '', 'applied'], ['b', '', 'applied'], ['d', '', 'notFound']]);
  assert.deepEqual(result.removals, [['a', ''], ['b', ''], ['c', ''], ['d', '']]);
});

test('updates apply in sequence, and a toast of another group or one removed is not found', options, () => {
  const result = fresh(bodies, 'updates');
  assert.deepEqual(result.results, [0, 0, 0, 0, NOT_FOUND, NOT_FOUND]);
  assert.equal(result.removed, 0);
  assert.deepEqual(result.outcomes, [
    ['', 0, 'applied'], ['', 5, 'applied'], ['', 3, 'ignoredAsOlder'],
    ['', 6, 'applied'], ['uploads', 0, 'notFound'], ['', 0, 'notFound'],
  ]);
  assert.deepEqual(result.data, { progressValue: '0.5', progressStatus: 'Done' }, 'the older update left no trace');
});

test('a group\'s toasts taken out one at a time and then by the group each release their callback once', options, () => {
  const { removed, calls } = fresh(bodies, 'groupListedToasts');
  assert.equal(removed, 0);
  assert.deepEqual(calls, [['own', 't4'], ['launch', 't1'], ['launch', 't2'], ['launch', 't3'], ['launch', 't5'],
    ['launch', 't6'], ['own', 't7']], 'only the other group\'s toast still had its callback');
});

test('removing a toast, a group, or showing one in a toast\'s place releases the callbacks of those toasts only', options, () => {
  const result = fresh(bodies, 'removalsReleaseCallbacks');
  assert.deepEqual(result.removed, [0, 0, 0, 0, 0]);
  assert.deepEqual([result.handlersAfterRemoval, result.handlersAfterClear], [1, 1], 'no handler is left attached');
  assert.deepEqual(result.calls, [
    ['launch', 'a'], ['launch', 'b'], ['launch', 'c'], ['launch', 'e1'], ['launch', 'f'], ['launch', 'g'],
    ['own', 'd'], ['own', 'e2'], ['own', 'h'],
  ], 'the removed and cleared toasts\' event callbacks are never called; the empty group removed nothing');
  assert.deepEqual(result.removals, [
    ['a', '', APPLICATION_ID], [null, 'chat', APPLICATION_ID], ['d', 'chat', APPLICATION_ID],
    ['f', '', APPLICATION_ID], [null, '', APPLICATION_ID],
  ]);
  assert.deepEqual(result.present, [false, false, false, false, false, false, false, false, false],
    'the clear took the rest out of the centre');
});

test('on a Windows without an option\'s interface the call fails with its QueryInterface result and shows nothing', { skip: !onSimulatedWindows }, () => {
  const result = fresh(bodies, 'olderWindows');
  const E_NOINTERFACE = -2147467262;
  assert.deepEqual(result.results, [E_NOINTERFACE, E_NOINTERFACE, E_NOINTERFACE, 0]);
  assert.deepEqual(result.calls, [['launch', 'bound'], ['launch', 'named'], ['own', 'plain']],
    'the callbacks of toasts not shown were released');
  assert.equal(result.shown, 1);
  assert.equal(result.live, 0);
});

test('Dismissed and Failed reach their callbacks on the JavaScript thread; a time-out keeps the toast clickable, a failure releases it', options, () => {
  const result = fresh(bodies, 'dismissedAndFailed');
  assert.deepEqual(result.shown, [0, 0, 0, 0]);
  const S_FALSE = 1;
  assert.deepEqual(result.raised, [0, 0, 0, S_FALSE, S_FALSE, S_FALSE, S_FALSE],
    'once a watch ends (the toast clicked, dismissed for good or failed), or without one, no handler is attached');
  assert.deepEqual(result.calls, [
    ['timed-out', 'dismissed', 2, result.threadId],
    ['failing', 'failed', -2143420143, result.threadId],
    ['cancelled', 'dismissed', 0],
    ['timed-out', 'clicked'],
    ['launch', 'failing'],
  ]);
  assert.equal(result.live, 0, 'no toast is kept once its watch has ended');
});

test('a click ends the watch of its toast, through the activator or as the toast\'s Activated event', options, () => {
  const result = fresh(bodies, 'clickedToastsAreNotWatched');
  const S_FALSE = 1;
  assert.deepEqual(result.shown, [0, 0, 0]);
  assert.equal(result.activated, 0);
  assert.deepEqual(result.afterwards, [S_FALSE, S_FALSE, S_FALSE], 'no handler is left attached');
  assert.equal(result.removed, 0);
  assert.deepEqual(result.calls, [['a', 'clicked'], ['c', 'clicked']], 'no event reached a clicked toast');
  assert.ok(result.whileShown >= 3, `the watched toasts were alive while shown (${result.whileShown})`);
  assert.equal(result.live, 0, 'no clicked toast is kept');
});

test('an event callback that throws reaches uncaughtException', options, () => {
  assert.deepEqual(fresh(bodies, 'throwingEventCallback'), ['from onFailed']);
});

test('a Worker that ends while its toasts are watched removes their handlers', options, () => {
  const result = fresh(bodies, 'workerEndsWatching');
  assert.equal(result.shown, 0);
  assert.equal(result.whileAlive, 0);
  assert.deepEqual(result.afterwards, [1, 1]);
});

test('toast events raised while Workers end reach their callbacks or go with the Worker', options, () => {
  const rounds = process.env.BRAMLITH_STRESS ? 200 : 12;
  const result = fresh(bodies, 'eventsWhileWorkersEnd', { rounds, toasts: 6 });
  assert.deepEqual(result.unexpected, []);
});

test('an event raised before its toast is removed, replaced or cleared reaches its callback once', options, () => {
  const result = fresh(bodies, 'eventsBeforeRemoval');
  assert.deepEqual(result.raised, [0, 0, 0, 0]);
  assert.deepEqual(result.calls, [
    ['cleared', 'dismissed', 1], ['removed', 'dismissed', 0], ['replaced', 'failed', -1], ['timed-out', 'dismissed', 2],
  ]);
  assert.equal(result.live, 0, 'every watch has ended');
});

test('a watched named toast is found by its name after it lost its callback, however many follow', options, () => {
  const S_FALSE = 1;
  const result = fresh(bodies, 'namedToastsStayFound', { more: 40 });
  assert.deepEqual(result.removed, [0, 0]);
  assert.deepEqual(result.afterwards, [S_FALSE, S_FALSE], 'no handler is left attached');
  assert.deepEqual(result.calls, [['clicked', 'clicked'], ['second', 'clicked']]);
});

test('removing a toast releases the callback that a failed re-show kept for it', { skip: !onSimulatedWindows }, () => {
  const result = fresh(bodies, 'failedReshowThenRemoval');
  assert.deepEqual(result.results, [0, -2147467259, 0]);
  assert.deepEqual(result.calls, [['launch', 't']]);
});
