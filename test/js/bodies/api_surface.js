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

exports.stringsOfAnotherType = ({ addon, windows, enterApartment }) => {
  const simulated = windows && windows.registryValues ? windows : null;
  enterApartment();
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
  enterApartment();
  const got = [];
  addon.appLaunchedViaToast((args) => got.push(args));
  let thrown = null;
  try { addon.appLaunchedViaToast('not a function'); } catch (error) { thrown = error.constructor.name; }
  let sendThrown = null;
  try { addon.sendNotification('<toast/>', 'tag', 17); } catch (error) { sendThrown = error.constructor.name; }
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

// Each bad value of the toast lifecycle's arguments, as [name, args, [error, message]]:
// the add-on's outcome, the same checks' where it is not loaded, and whether
// anything was shown.
exports.lifecycleArguments = ({ addon, windows, libDir }) => {
  const path = require('node:path');
  const { checkArguments } = require(path.join(libDir, 'arguments.js'));
  const fn = () => {};
  const toast = (options) => ['<toast/>', 'tag', fn, options];
  const getter = (what) => ({ get [what]() { throw new RangeError(`from the ${what} getter`); } });
  const type = (message) => ['TypeError', message];
  const range = (message) => ['RangeError', message];
  const tagLength = range('windowsTag must be 1 to 64 UTF-16 units long');
  const groupLength = range('group must be at most 64 UTF-16 units long');
  const data = type('data must be an object whose values are strings');
  const time = range('expirationTime must be a valid time');
  const priority = type("priority must be 'default' or 'high'");
  const cases = [
    ['sendNotification', toast({ windowsTag: '' }), tagLength],
    ['sendNotification', toast({ windowsTag: 'x'.repeat(65) }), tagLength],
    ['sendNotification', toast({ windowsTag: 'a\uD800' }), range('windowsTag must not contain a lone surrogate')],
    ['sendNotification', toast({ windowsTag: '\uDC00\uD800' }), range('windowsTag must not contain a lone surrogate')],
    ['sendNotification', toast({ windowsTag: 7 }), type('windowsTag must be a string')],
    ['sendNotification', toast({ windowsTag: 'a\u0000b' }), range('windowsTag must not contain U+0000')],
    ['sendNotification', toast({ windowsTag: 'ok', group: 'g'.repeat(65) }), groupLength],
    ['sendNotification', toast({ windowsTag: 'ok', group: '\u0000' }), range('group must not contain U+0000')],
    ['sendNotification', toast({ windowsTag: 'ok', group: '\uDFFF' }), range('group must not contain a lone surrogate')],
    ['sendNotification', toast({ data: 'x' }), data],
    ['sendNotification', toast({ data: { progressValue: 0.5 } }), data],
    ['sendNotification', toast({ data: getter('progressValue') }), range('from the progressValue getter')],
    ['sendNotification', toast({ suppressPopup: 1 }), type('suppressPopup must be a boolean')],
    ['sendNotification', toast({ expirationTime: '2027-01-01' }), type('expirationTime must be a Date or milliseconds since 1970')],
    ['sendNotification', toast({ expirationTime: new Date(NaN) }), time],
    ['sendNotification', toast({ expirationTime: 1e16 }), time],
    ['sendNotification', toast({ expirationTime: -1.2e13 }), time],
    ['sendNotification', toast({ expirationTime: Date.now() - 1000 }), range('expirationTime must be in the future')],
    ['sendNotification', toast({ expirationTime: new Date(0) }), range('expirationTime must be in the future')],
    ['sendNotification', toast({ priority: 'urgent' }), priority],
    ['sendNotification', toast({ priority: 1 }), priority],
    ['sendNotification', toast(getter('windowsTag')), range('from the windowsTag getter')],
    ['sendNotification', toast({ onDismissed: 'later' }), type('onDismissed must be a function')],
    ['sendNotification', toast({ onDismissed: fn, onFailed: {} }), type('onFailed must be a function')],
    // An option's fault comes before the strings'.
    ['sendNotification', [7, 'tag', fn, { windowsTag: '' }], tagLength],
    ['updateNotification', ['tag'], type('Arguments expected')],
    ['updateNotification', [7, {}], type('windowsTag must be a string')],
    ['updateNotification', ['tag', null], data],
    ['updateNotification', ['tag', {}, { group: 'g'.repeat(65) }], groupLength],
    ['updateNotification', ['tag', {}, 'options'], type('options must be an object')],
    ['updateNotification', ['tag', {}, { sequenceNumber: '2' }], type('sequenceNumber must be a number')],
    ['updateNotification', ['tag', {}, { sequenceNumber: -1 }], range('sequenceNumber must be an integer from 0 to 4294967295')],
    ['updateNotification', ['tag', {}, { sequenceNumber: 2 ** 32 }], range('sequenceNumber must be an integer from 0 to 4294967295')],
    ['updateNotification', ['tag', {}, { sequenceNumber: 1.5 }], range('sequenceNumber must be an integer from 0 to 4294967295')],
    ['removeNotification', [], type('Argument expected')],
    ['removeNotification', [''], tagLength],
    ['removeNotification', ['tag', 'g'.repeat(65)], groupLength],
    ['removeNotification', ['tag', 7], type('group must be a string')],
    ['removeNotificationGroup', [], type('Argument expected')],
    ['removeNotificationGroup', [{}], type('group must be a string')],
    ['unregisterForNotifications', [7], type('appId must be a string')],
    ['scheduleNotification', ['<toast/>'], type('Arguments expected')],
    ['scheduleNotification', [7, Date.now() + 60000], type('xml must be a string')],
    ['scheduleNotification', ['<toast/>', 'soon'], type('deliveryTime must be a Date or milliseconds since 1970')],
    ['scheduleNotification', ['<toast/>', Date.now() - 1000], range('deliveryTime must be in the future')],
    ['scheduleNotification', ['<toast/>', NaN], range('deliveryTime must be a valid time')],
    ['scheduleNotification', ['<toast/>', 4102444800000, 'options'], type('options must be an object')],
    ['scheduleNotification', ['<toast/>', 4102444800000, { id: '' }], range('id must be 1 to 16 UTF-16 units long')],
    ['scheduleNotification', ['<toast/>', 4102444800000, { id: 'x'.repeat(17) }], range('id must be 1 to 16 UTF-16 units long')],
    ['scheduleNotification', ['<toast/>', 4102444800000, { id: 7 }], type('id must be a string')],
    ['scheduleNotification', ['<toast/>', 4102444800000, { windowsTag: '' }], tagLength],
    ['scheduleNotification', ['<toast/>', 4102444800000, { group: 'g'.repeat(65) }], groupLength],
    ['scheduleNotification', ['<toast/>', 4102444800000, { suppressPopup: 'yes' }], type('suppressPopup must be a boolean')],
    ...['data', 'expirationTime', 'priority', 'onDismissed', 'onFailed'].map((name) => ['scheduleNotification',
      ['<toast/>', 4102444800000, { [name]: name === 'priority' ? 'high' : {} }], type(`${name} is not an option of a scheduled toast`)]),
    ['unscheduleNotification', [], type('Argument expected')],
    ['unscheduleNotification', ['a\u0000'], range('id must not contain U+0000')],
    ['unregisterForNotifications', [{ appId: 'x' }], type('appId must be a string')],
    ['onActivated', [], type('onActivated: handler must be a function')],
    ['bringToFront', [], type('Argument expected')],
    ...[Buffer.alloc(3), -1, 1.5, -1n, 2n ** 64n, 'window', null].map((handle) => ['bringToFront', [handle],
      type('windowHandle must be a Buffer of its 8 bytes, a number or a bigint')]),
    ['allowForeground', [], type('Argument expected')],
    ...[-1, 1.5, 2 ** 32, '42'].map((id) => ['allowForeground', [id], type('processId must be an integer from 0 to 4294967295')]),
    ['onActivated', ['handler'], type('onActivated: handler must be a function')],
  ];
  const outcome = (call) => {
    try {
      call();
      return null;
    } catch (error) {
      return [error.constructor.name, error.message];
    }
  };
  return {
    results: cases.map(([name, args, expected]) => ({
      call: `${name}(${args.map((arg) => typeof arg).join(', ')}) -> ${expected[1]}`,
      expected,
      native: outcome(() => addon[name](...args)),
      elsewhere: outcome(() => checkArguments(name, args)),
    })),
    shown: windows ? windows.shownToasts().length : null,
  };
};
