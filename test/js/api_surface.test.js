'use strict';
// The add-on's JavaScript surface, on both builds.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');
const path = require('node:path');
const libDir = process.env.BRAMLITH_LIB || path.join(__dirname, '..', '..', 'lib');

const bodies = require.resolve('./bodies/api_surface.js');

test('exports its unnamed functions, in order, that can be reassigned and deleted', () => {
  const result = fresh(bodies, 'exports');
  assert.deepEqual(result.names,
    ['registerForNotifications', 'appLaunchedViaToast', 'sendNotification', 'clearNotifications',
      'notificationSetting', 'updateNotification', 'removeNotification', 'removeNotificationGroup',
      'userNotificationState', 'readDiagnosis', 'unregisterForNotifications', 'notificationHistory',
      'scheduleNotification', 'scheduledNotifications', 'unscheduleNotification', 'notificationMode', 'openNotificationSettings',
      'bringToFront', 'allowForeground', 'onActivated', 'newToastMarks', 'showToast']);
  assert.deepEqual(result.kinds, Array(22).fill(['function', '']));
  assert.deepEqual(result.descriptor, { w: true, e: true, c: true });
  const { FUNCTIONS } = require(path.join(libDir, 'arguments.js'));
  assert.deepEqual([...result.names].sort(), [...FUNCTIONS].sort(),
    'the package checks, where the add-on is not loaded, exactly the functions the add-on exports');
  assert.deepEqual(result.after, ['registerForNotifications', 'appLaunchedViaToast', 'sendNotification',
    'notificationSetting', 'updateNotification', 'removeNotification', 'removeNotificationGroup',
    'userNotificationState', 'readDiagnosis', 'unregisterForNotifications', 'notificationHistory',
    'scheduleNotification', 'scheduledNotifications', 'unscheduleNotification', 'notificationMode', 'openNotificationSettings',
    'bringToFront', 'allowForeground', 'onActivated', 'newToastMarks', 'showToast']);
  assert.equal(result.reassigned, 42);
});

test('too few arguments throw the TypeError of each function and change nothing', () => {
  const result = fresh(bodies, 'tooFewArguments');
  const expected = { registerForNotifications: 'Arguments expected', appLaunchedViaToast: 'Argument expected', sendNotification: 'Arguments expected' };
  for (const outcome of result.outcomes) {
    assert.deepEqual(outcome, { name: outcome.name, error: 'TypeError', message: expected[outcome.name], code: null });
  }
  if (onSimulatedWindows) {
    assert.equal(result.registry, 0);
    assert.equal(result.loads, 0);
  }
  if (result.shown !== null) assert.equal(result.shown, 0);
});

const withWindows = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to activate through' };

test('after an argument error nothing is stored and the earlier launch callback stays', withWindows, () => {
  const received = fresh(bodies, 'argumentErrorStoresNothing');
  assert.deepEqual(received.sort(), ['not stored', 'still here']);
});

test('string arguments of another type throw a TypeError and read as empty text', () => {
  const result = fresh(bodies, 'stringsOfAnotherType');
  assert.deepEqual([result.register, result.xml, result.tag], Array(3).fill({ error: 'TypeError' }));
  if (onSimulatedWindows) {
    assert.equal(result.registry, 0, 'the id read as empty, which is refused');
    assert.equal(result.loaded, 2, 'the XML is still handed on');
  }
});

test('a callback that is not a function throws an Error; appLaunchedViaToast then holds none', withWindows, () => {
  const result = fresh(bodies, 'callbackNotAFunction');
  assert.equal(result.thrown, 'Error');
  assert.equal(result.sendThrown, 'Error');
  assert.deepEqual(result.got, [], 'the launch callback was replaced by none');
  if (onSimulatedWindows) assert.equal(result.loads, 2, 'sendNotification still shows the toast (and the sentinel)');
});

test('a call with several faults throws its first, or what a getter threw, and the process goes on; elsewhere the same is thrown', () => {
  const string = ['TypeError', 'A string was expected'];
  const options = ['TypeError', 'options must be an object'];
  const clsid = ['TypeError', 'activatorClsid must be a CLSID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}'];
  const strings = ['TypeError', 'launchArguments must be an array of strings'];
  const invalid = ['Error', 'Invalid argument'];
  const expected = [
    string, string, string, options, clsid, clsid, strings, ['TypeError', 'launchArguments must not contain U+0000'],
    ['RangeError', 'from the activatorClsid getter'], ['RangeError', 'from the launchArguments getter'],
    ['RangeError', 'from the element getter'], ['RangeError', 'from the proxy trap'],
    null, strings, options,
    string, string, string, string, invalid, string,
    invalid, invalid, invalid,
  ];
  const results = fresh(bodies, 'badCalls');
  assert.equal(results.length, expected.length);
  results.forEach((result, i) => {
    const want = expected[i] && { error: expected[i][0], message: expected[i][1] };
    assert.deepEqual(result.native, want, result.call);
    assert.deepEqual(result.elsewhere, want, `${result.call}, where the add-on is not loaded`);
  });
});

test('each bad option or lifecycle argument is refused before anything is shown, the same everywhere', () => {
  const { results, shown } = fresh(bodies, 'lifecycleArguments');
  for (const result of results) {
    assert.deepEqual(result.native, result.expected, result.call);
    assert.deepEqual(result.elsewhere, result.expected, `${result.call}, where the add-on is not loaded`);
  }
  if (shown !== null) assert.equal(shown, 0);
});

test('clearNotifications returns undefined whatever it is given', () => {
  const results = fresh(bodies, 'clearReturnsUndefined');
  assert.deepEqual(results, [true, true, true]);
});

test('large and odd strings are handled without a crash', () => {
  const results = fresh(bodies, 'largeAndOddStrings');
  assert.ok(results.length === 15 && results.every(Boolean), JSON.stringify(results));
});
