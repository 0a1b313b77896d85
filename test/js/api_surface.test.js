'use strict';
// The add-on's JavaScript surface, on both builds.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

test('exports exactly four unnamed functions, in order, that can be reassigned and deleted', () => {
  const result = fresh(({ addon }) => {
    const names = Object.keys(addon);
    const kinds = names.map((name) => [typeof addon[name], addon[name].name]);
    const descriptor = Object.getOwnPropertyDescriptor(addon, 'sendNotification');
    addon.registerForNotifications = 42;
    delete addon.clearNotifications;
    return {
      names, kinds, descriptor: { w: descriptor.writable, e: descriptor.enumerable, c: descriptor.configurable },
      after: Object.keys(addon), reassigned: addon.registerForNotifications,
    };
  });
  assert.deepEqual(result.names,
    ['registerForNotifications', 'appLaunchedViaToast', 'sendNotification', 'clearNotifications']);
  assert.deepEqual(result.kinds, Array(4).fill(['function', '']));
  assert.deepEqual(result.descriptor, { w: true, e: true, c: true });
  assert.deepEqual(result.after, ['registerForNotifications', 'appLaunchedViaToast', 'sendNotification']);
  assert.equal(result.reassigned, 42);
});

test('too few arguments throw the TypeError of each function and change nothing', () => {
  const result = fresh(({ addon, windows }) => {
    const simulated = windows && windows.registryValues ? windows : null;
    const cases = [
      ['registerForNotifications', []],
      ['registerForNotifications', ['com.example.app', 'Example']],
      ['appLaunchedViaToast', []],
      ['sendNotification', []],
      ['sendNotification', ['<toast/>', 'tag']],
    ];
    const outcomes = cases.map(([name, args]) => {
      try {
        return { name, returned: addon[name](...args) };
      } catch (error) {
        return { name, error: error.constructor.name, message: error.message, code: error.code ?? null };
      }
    });
    return {
      outcomes,
      // Only the simulated Windows can tell what was written and loaded.
      registry: simulated ? simulated.registryValues().length : null,
      shown: windows ? windows.shownToasts().length : null,
      loads: simulated ? simulated.callCount('LoadXml') : null,
    };
  });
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
  const received = fresh(async ({ assert, addon, windows, enterApartment, settle }) => {
    const got = [];
    addon.appLaunchedViaToast((args) => got.push(args));
    assert.throws(() => addon.appLaunchedViaToast(), TypeError);
    assert.throws(() => addon.sendNotification('<toast/>', 'not stored'), TypeError);
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    windows.clickAll(['still here', 'not stored']);
    await settle();
    return got;
  });
  assert.deepEqual(received.sort(), ['not stored', 'still here']);
});

test('string arguments of another type throw a TypeError and read as empty text', () => {
  const result = fresh(({ addon, windows }) => {
    const simulated = windows && windows.registryValues ? windows : null;
    const attempt = (fn) => {
      try { return { returned: fn() }; } catch (error) { return { error: error.constructor.name }; }
    };
    return {
      register: attempt(() => addon.registerForNotifications(7, 'Example', '')),
      xml: attempt(() => addon.sendNotification({}, 'tag', () => {})),
      tag: attempt(() => addon.sendNotification('<toast/>', 42, () => {})),
      keys: simulated ? simulated.registryValues().map((value) => value.key) : null,
      loaded: simulated ? simulated.callCount('LoadXml') : null,
    };
  });
  assert.deepEqual([result.register, result.xml, result.tag], Array(3).fill({ error: 'TypeError' }));
  if (onSimulatedWindows) {
    assert.equal(result.keys[0], 'SOFTWARE\\Classes\\AppUserModelId\\', 'registered with an empty id');
    assert.equal(result.loaded, 2, 'the XML is still handed on');
  }
});

test('a callback that is not a function throws an Error; appLaunchedViaToast then holds none', withWindows, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const got = [];
    addon.appLaunchedViaToast((args) => got.push(args));
    let thrown = null;
    try { addon.appLaunchedViaToast('not a function'); } catch (error) { thrown = error.constructor.name; }
    let sendThrown = null;
    try { addon.sendNotification('<toast/>', 'tag', 17); } catch (error) { sendThrown = error.constructor.name; }
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    windows.clickAll(['tag', 'other']);
    await settle();
    return { thrown, sendThrown, got, loads: windows.callCount ? windows.callCount('LoadXml') : null };
  });
  assert.equal(result.thrown, 'Error');
  assert.equal(result.sendThrown, 'Error');
  assert.deepEqual(result.got, [], 'the launch callback was replaced by none');
  if (onSimulatedWindows) assert.equal(result.loads, 1, 'sendNotification still shows the toast');
});

test('clearNotifications returns undefined whatever it is given', () => {
  const results = fresh(({ addon }) => [
    addon.clearNotifications(),
    addon.clearNotifications(1, 2, 3),
    addon.clearNotifications(undefined, {}, 'x'),
  ].map((value) => value === undefined));
  assert.deepEqual(results, [true, true, true]);
});

test('large and odd strings are handled without a crash', () => {
  const results = fresh(({ addon }) => {
    const big = 'x'.repeat(4 * 1024 * 1024);
    const odd = ['a\u0000b', '\ud800', 'z\udfff\ud800', '\u{1F514}'.repeat(1000), big];
    const numbers = [];
    for (const text of odd) {
      numbers.push(addon.registerForNotifications(text, text, text));
      numbers.push(addon.sendNotification(text, text, () => {}));
      numbers.push(addon.sendNotification(`<toast launch="${text}"/>`, text, () => {}));
    }
    addon.clearNotifications(big);
    return numbers.map((n) => typeof n === 'number' && Number.isInteger(n) && n <= 0);
  });
  assert.ok(results.length === 15 && results.every(Boolean), JSON.stringify(results));
});
