'use strict';
// Bodies of the activation tests, each run in a process of its own.

// The callbacks' calls, in the order they ran, as [name, ...arguments].
function recorder() {
  const calls = [];
  const record = (name) => (...args) => { calls.push([name, ...args]); };
  return { calls, record };
}

function registered({ addon, enterApartment }) {
  enterApartment();
  return addon.registerForNotifications('com.example.app', 'Example', '');
}

exports.tagOnceThenLaunch = async (context) => {
  const { addon, windows, until } = context;
  const { calls, record } = recorder();
  registered(context);
  addon.appLaunchedViaToast(record('launch'));
  addon.sendNotification('<toast launch="t1"/>', 't1', record('t1'));
  const hresults = [...windows.clickAll(['t1'])];
  await until(() => calls.length === 1);
  hresults.push(...windows.clickAll(['t1']));
  await until(() => calls.length === 2);
  return { calls, hresults };
};

// params: { tags, clicks }. A sentinel tag clicked last proves that every
// earlier click has run: one environment's clicks run in their order.
exports.routeClicks = async (context) => {
  const { addon, windows, until, params } = context;
  const { calls, record } = recorder();
  registered(context);
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  for (const tag of params.tags) addon.sendNotification('<toast/>', tag, () => calls.push(['tag', tag]));
  let done = false;
  addon.sendNotification('<toast/>', 'sentinel', () => { done = true; });
  for (const click of params.clicks) windows.clickAll([click]);
  windows.clickAll(['sentinel']);
  await until(() => done);
  return calls;
};

exports.userInput = async (context) => {
  const { addon, windows, until, params } = context;
  const seen = [];
  const describe = (input) => ({
    plain: Object.getPrototypeOf(input) === Object.prototype,
    own: Object.getOwnPropertyNames(input).map((id) => {
      const d = Object.getOwnPropertyDescriptor(input, id);
      return [id, d.value, d.enumerable && d.writable && d.configurable];
    }),
  });
  registered(context);
  addon.appLaunchedViaToast((args, input) => seen.push(['launch', args, describe(input)]));
  addon.sendNotification('<toast/>', 'reply', function (input, launchArguments) {
    seen.push(['tag', arguments.length, launchArguments, describe(input)]);
  });
  windows.clickAll([['reply', params.input], ['button', params.input]]);
  await until(() => seen.length === 2);
  return seen.sort();
};

exports.nothingStored = (context) => {
  registered(context);
  return context.windows.clickAll(['unmatched', '']);
};

exports.unwrappedCallback = async (context) => {
  const { addon, windows, until } = context;
  const calls = [];
  registered(context);
  addon.appLaunchedViaToast((args) => calls.push(args));
  let thrown = null;
  try { addon.sendNotification('<toast/>', 'broken', 'not a function'); } catch (error) { thrown = error.constructor.name; }
  windows.clickAll(['broken', 'broken']);
  await until(() => calls.length === 2);
  return { thrown, calls };
};

exports.tagOfAnotherType = async (context) => {
  const { addon, windows, until } = context;
  const calls = [];
  registered(context);
  let thrown = null;
  try { addon.sendNotification('<toast/>', 42, (input) => calls.push(input)); } catch (error) { thrown = error.constructor.name; }
  windows.clickAll(['']);
  await until(() => calls.length === 1);
  return { thrown, calls };
};

exports.replacing = async (context) => {
  const { addon, windows, until } = context;
  const { calls, record } = recorder();
  registered(context);
  addon.appLaunchedViaToast(record('launch1'));
  addon.appLaunchedViaToast(record('launch2'));
  addon.sendNotification('<toast/>', 't', record('f1'));
  addon.sendNotification('<toast/>', 't', record('f2'));
  windows.clickAll(['t', 't']);
  await until(() => calls.length === 2);
  return calls.sort();
};

exports.sameTagOnManyThreads = async (context) => {
  const { addon, windows, until } = context;
  let tagCalls = 0;
  let launches = 0;
  registered(context);
  addon.appLaunchedViaToast(() => { launches += 1; });
  for (let round = 0; round < 20; ++round) {
    addon.sendNotification('<toast/>', `same-${round}`, () => { tagCalls += 1; });
    windows.clickAll(Array(16).fill(`same-${round}`));
  }
  await until(() => tagCalls + launches === 20 * 16);
  return { tagCalls, launches };
};

// A Worker stores a tag and a launch callback, then ends; its tag's clicks
// then reach the main thread's launch callback.
exports.workerThatEnded = async (context) => {
  const { addon, windows, until, addonPath } = context;
  const { Worker } = require('node:worker_threads');
  const launches = [];
  registered(context);
  addon.appLaunchedViaToast((args) => launches.push(args));
  const worker = new Worker(require.resolve('./worker.js'), { workerData: { addonPath, tags: ['from-worker'] } });
  await new Promise((resolve) => worker.once('message', resolve));
  const ranInWorker = new Promise((resolve) => worker.on('message', (m) => m.launched === 'other' && resolve()));
  const whileAlive = windows.clickAll(['other']);  // the Worker's launch callback is the newest
  await ranInWorker;
  await worker.terminate();
  const afterWorker = windows.clickAll(['from-worker', 'anything']);
  await until(() => launches.length === 2);
  return { whileAlive, afterWorker, launches };
};

// In the same async context as the call that stored it.
exports.asyncContext = async (context) => {
  const { addon, windows, until } = context;
  const { AsyncLocalStorage } = require('node:async_hooks');
  const storage = new AsyncLocalStorage();
  const seen = [];
  registered(context);
  storage.run('launch store', () => addon.appLaunchedViaToast(() => seen.push(['launch', storage.getStore()])));
  storage.run('tag store', () => addon.sendNotification('<toast/>', 't', () => seen.push(['tag', storage.getStore()])));
  windows.clickAll(['t', 'x']);
  await until(() => seen.length === 2);
  return seen.sort();
};

// params: { where: 'tag' | 'launch', listener }. Throws from a callback.
exports.throwingCallback = async (context) => {
  const { addon, windows, params } = context;
  const fs = require('node:fs');
  registered(context);
  const thrower = () => { throw new Error(`thrown by the ${params.where} callback`); };
  if (params.where === 'tag') addon.sendNotification('<toast/>', 't', thrower);
  else addon.appLaunchedViaToast(thrower);
  if (params.listener) {
    await new Promise((resolve) => {
      process.once('uncaughtException', (error) => { fs.writeSync(1, `heard: ${error.message}\n`); resolve(); });
      windows.clickAll(['t']);
    });
    return 'heard';
  }
  windows.clickAll(['t']);
  await new Promise(() => {});  // the uncaught exception ends the process
};

// A clear removes the toasts of the id registered now: a toast shown under
// an earlier id stays in the centre, and so does its callback.
exports.clearUnderAnotherId = async ({ addon, windows, until, enterApartment }) => {
  const calls = [];
  enterApartment();
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  addon.registerForNotifications('com.example.first', 'First', '');
  addon.sendNotification('<toast/>', 'first', () => calls.push(['tag', 'first']));
  addon.registerForNotifications('com.example.second', 'Second', '');
  addon.sendNotification('<toast/>', 'second', () => calls.push(['tag', 'second']));
  addon.clearNotifications();
  windows.clickAll(['first']);
  await until(() => calls.length === 1);
  windows.clickAll(['second']);
  await until(() => calls.length === 2);
  return calls;
};

// params: { replacement: 'function' | 'not a function' }. A launch click
// queued before the launch callback is replaced reaches the one stored when
// it arrived; a later one reaches the replacement, or is held while the
// replacement is none, for the next callback stored.
exports.launchClickKeepsItsCallback = async ({ addon, windows, until, params, enterApartment }) => {
  const calls = [];
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  addon.appLaunchedViaToast((args) => calls.push(['first', args]));
  windows.clickAll(['queued before']);
  let thrown = null;
  try {
    addon.appLaunchedViaToast(params.replacement === 'function' ? (args) => calls.push(['second', args]) : 17);
  } catch (error) {
    thrown = error.message;
  }
  await until(() => calls.length === 1);
  windows.clickAll(['after']);
  if (thrown) addon.appLaunchedViaToast((args) => calls.push(['third', args]));
  await until(() => calls.length === 2);
  return { calls, thrown };
};

// Clicks that arrive before any launch callback is stored are held, in
// order, up to the bound, and reach the first one stored.
exports.heldUntilStored = async ({ addon, windows, until, params, enterApartment }) => {
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  const sent = Array.from({ length: params.clicks }, (_, i) => `click-${i}`);
  for (const click of sent) windows.clickAll([click]);
  await new Promise((resolve) => setTimeout(resolve, 50));  // nothing is delivered meanwhile
  const received = [];
  const result = addon.appLaunchedViaToast((args) => received.push(args));
  const expected = Math.min(params.clicks, params.bound);
  await until(() => received.length === expected);
  await new Promise((resolve) => setTimeout(resolve, 50));  // and nothing more
  return { result, received };
};

// A failed show of a toast whose tag already held a callback keeps the new
// callback for the toast still on screen; the launch callback gets nothing.
exports.failedShowOverAStoredTag = async ({ addon, windows, until, enterApartment }) => {
  const calls = [];
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
  addon.sendNotification('<toast/>', 't', () => calls.push(['first']));
  windows.fail('Show', -2147024882);
  const failed = addon.sendNotification('<toast/>', 't', () => calls.push(['second']));
  windows.clickAll(['t']);
  await until(() => calls.length === 1);
  return { failed, calls };
};
