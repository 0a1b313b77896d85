'use strict';
// Bodies of the tests of the add-on's JavaScript surface.

exports.exports = ({ addon }) => {
  const names = Object.keys(addon);
  const kinds = names.map((name) => [typeof addon[name], addon[name].name]);
  const descriptor = Object.getOwnPropertyDescriptor(addon, 'sendNotification');
  addon.registerForNotifications = 42;
  delete addon.clearNotifications;
  return {
    names, kinds, descriptor: { w: descriptor.writable, e: descriptor.enumerable, c: descriptor.configurable },
    after: Object.keys(addon), reassigned: addon.registerForNotifications,
  };
};

exports.tooFewArguments = ({ addon, windows }) => {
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
};

exports.argumentErrorStoresNothing = async ({ addon, windows, enterApartment, until }) => {
  const { strict: assert } = require('node:assert');
  const got = [];
  addon.appLaunchedViaToast((args) => got.push(args));
  assert.throws(() => addon.appLaunchedViaToast(), TypeError);
  assert.throws(() => addon.sendNotification('<toast/>', 'not stored'), TypeError);
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  windows.clickAll(['still here', 'not stored']);
  await until(() => got.length === 2);
  return got.sort();
};

exports.stringsOfAnotherType = ({ addon, windows }) => {
  const simulated = windows && windows.registryValues ? windows : null;
  const attempt = (fn) => {
    try { return { returned: fn() }; } catch (error) { return { error: error.constructor.name }; }
  };
  return {
    register: attempt(() => addon.registerForNotifications(7, 'Example', '')),
    xml: attempt(() => addon.sendNotification({}, 'tag', () => {})),
    tag: attempt(() => addon.sendNotification('<toast/>', 42, () => {})),
    registry: simulated ? simulated.registryValues().length : null,
    loaded: simulated ? simulated.callCount('LoadXml') : null,
  };
};

exports.callbackNotAFunction = async ({ addon, windows, enterApartment, until }) => {
  const got = [];
  addon.appLaunchedViaToast((args) => got.push(args));
  let thrown = null;
  try { addon.appLaunchedViaToast('not a function'); } catch (error) { thrown = error.constructor.name; }
  let sendThrown = null;
  try { addon.sendNotification('<toast/>', 'tag', 17); } catch (error) { sendThrown = error.constructor.name; }
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  let done = false;
  addon.sendNotification('<toast/>', 'sentinel', () => { done = true; });
  windows.clickAll(['tag', 'other', 'sentinel']);
  await until(() => done);
  return { thrown, sendThrown, got, loads: windows.callCount ? windows.callCount('LoadXml') : null };
};

exports.clearReturnsUndefined = ({ addon }) => [
  addon.clearNotifications(),
  addon.clearNotifications(1, 2, 3),
  addon.clearNotifications(undefined, {}, 'x'),
].map((value) => value === undefined);

exports.largeAndOddStrings = ({ addon }) => {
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
};

// Calls with more than one thing wrong, and getters that throw: each must
// throw its first error, and the process must go on. Each case is also run
// through the checks the package makes where the add-on is not loaded.
exports.badCalls = ({ addon, libDir }) => {
  const path = require('node:path');
  const { checkArguments } = require(path.join(libDir, 'arguments.js'));
  const thrower = (what) => ({ get [what]() { throw new RangeError(`from the ${what} getter`); } });
  const throwingElement = () => {
    const list = ['main.js'];
    Object.defineProperty(list, 1, { get() { throw new RangeError('from the element getter'); }, enumerable: true });
    list.push(7);  // a second fault after the first
    return list;
  };
  const throwingProxy = new Proxy({}, { get() { throw new RangeError('from the proxy trap'); } });
  const str = 'x';
  const fn = () => {};
  const cases = {
    registerForNotifications: [
      [7, 8, 9], [7, str, 9], [str, {}, []],
      [7, str, str, 'not options'], [7, str, str, { activatorClsid: 'nope' }],
      [str, str, str, { activatorClsid: 42, launchArguments: 'x' }],
      [str, str, str, { launchArguments: [1, 'a\u0000b'] }],
      [str, str, str, { launchArguments: ['a\u0000b', 1] }],
      [7, str, str, thrower('activatorClsid')], [str, str, str, thrower('launchArguments')],
      [str, str, str, { launchArguments: throwingElement() }], [7, 8, 9, throwingProxy],
      [str, str, str, new Proxy(['main.js'], {})], [str, str, str, { launchArguments: new Proxy(['a'], {}) }],
      [str, str, str, fn],
    ],
    sendNotification: [
      [undefined, str, undefined], [undefined, 42, fn], [str, 42, 'not a function'],
      [{}, [], null], [str, str, 17], [Symbol('x'), str, fn],
    ],
    appLaunchedViaToast: [['not a function'], [undefined], [null, fn]],
  };
  const outcome = (call) => {
    try {
      call();
      return null;
    } catch (error) {
      return { error: error.constructor.name, message: error.message };
    }
  };
  const results = [];
  for (const [name, list] of Object.entries(cases)) {
    list.forEach((args, index) => {
      results.push({
        call: `${name} #${index}`,
        native: outcome(() => addon[name](...args)),
        elsewhere: outcome(() => checkArguments(name, args)),
      });
    });
  }
  return results;
};
