'use strict';
// Activations delivered through COM on native threads reach the right
// JavaScript callback: on the simulated Windows, and under Wine through its
// COM with the host fixture as the clicking user.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { fresh, onSimulatedWindows, hostFixturePath, addonPath } = require('./support/harness');

const options = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to click through' };

test('a matching tag calls its callback once with no arguments; then it is forgotten', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const calls = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.appLaunchedViaToast(function () { calls.push(['launch', [...arguments]]); });
    addon.sendNotification('<toast launch="t1"/>', 't1', function () { calls.push(['t1', [...arguments]]); });
    const first = windows.clickAll(['t1']);
    await settle();
    const second = windows.clickAll(['t1']);
    await settle();
    return { calls, hresults: [...first, ...second] };
  });
  assert.deepEqual(result.calls, [['t1', []], ['launch', ['t1']]], 'settled between the activations');
  assert.deepEqual(result.hresults, [0, 0]);
});

test('arguments that match no tag reach the launch callback as one string', options, () => {
  const cases = [
    { name: 'plain text', tags: ['t1'], activations: ['action=open&id=7'], expected: [['launch', 'action=open&id=7']] },
    { name: 'matching is exact and case-sensitive', tags: ['Tag'], activations: ['tag', 'Tag '], expected: [['launch', 'tag'], ['launch', 'Tag ']] },
    { name: 'empty arguments without a tag ""', tags: [], activations: [''], expected: [['launch', '']] },
    { name: 'empty arguments match the tag ""', tags: [''], activations: [''], expected: [['tag', '']] },
    { name: 'a unit with a low byte of 0 matches only those bytes', tags: ['a\u0000b'], activations: ['a\u4E00b'], expected: [['tag', 'a\u0000b']] },
    { name: 'the 0 byte reaches the launch callback', tags: [], activations: ['a\u0100b'], expected: [['launch', 'a\u0000b']] },
    { name: 'a non-ASCII tag does not match the same text', tags: ['é'], activations: ['é'], expected: [['launch', '\uFFFD']] },
    { name: 'a null arguments pointer is the empty string', tags: [''], activations: [null], expected: [['tag', '']] },
  ];
  for (const c of cases) {
    // A fresh process per case: tags and callbacks are process-wide.
    const calls = fresh(new Function('context', `
      const { addon, windows, enterApartment, settle } = context;
      const c = ${JSON.stringify(c)};
      const calls = [];
      enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
      addon.appLaunchedViaToast((args) => calls.push(['launch', args]));
      for (const tag of c.tags) addon.sendNotification('<toast/>', tag, () => calls.push(['tag', tag]));
      for (const args of c.activations) windows.clickAll([args]);
      return settle().then(() => calls);`));
    assert.deepEqual(calls, c.expected, c.name);
  }
});

test('without a matching tag or a launch callback nothing is called and Activate succeeds', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const calls = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.sendNotification('<toast/>', 'kept', () => calls.push('kept'));
    const hresults = windows.clickAll(['unmatched']);
    await settle();
    return { calls, hresults };
  });
  assert.deepEqual(result, { calls: [], hresults: [0] });
});

test('a tag whose callback could not be wrapped falls back to the launch callback', options, () => {
  const calls = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const calls = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.appLaunchedViaToast((args) => calls.push(args));
    try { addon.sendNotification('<toast/>', 'broken', 'not a function'); } catch {}
    windows.clickAll(['broken', 'broken']);
    await settle();
    return calls;
  });
  assert.deepEqual(calls, ['broken', 'broken'], 'the null entry is erased after one activation');
});

test('a tag that is not a string throws, yet its callback is stored under the empty tag', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const calls = [];
    let thrown = null;
    try { addon.sendNotification('<toast/>', 42, function () { calls.push(arguments.length); }); } catch (error) { thrown = error.constructor.name; }
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    windows.clickAll(['']);
    await settle();
    return { thrown, calls };
  });
  assert.deepEqual(result, { thrown: 'TypeError', calls: [0] });
});

test('a second callback for a tag replaces the first; a second launch callback replaces the first', options, () => {
  const calls = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const calls = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.appLaunchedViaToast((args) => calls.push(['launch1', args]));
    addon.appLaunchedViaToast((args) => calls.push(['launch2', args]));
    addon.sendNotification('<toast/>', 't', function () { calls.push(['f1', arguments.length]); });
    addon.sendNotification('<toast/>', 't', function () { calls.push(['f2', arguments.length]); });
    windows.clickAll(['t', 't']);
    await settle();
    return calls;
  });
  // Calls of different functions have no order among themselves.
  assert.deepEqual(calls.sort(), [['f2', 0], ['launch2', 't']]);
});

test('activations of one tag on many threads at once call its callback exactly once', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    let tagCalls = 0;
    const launches = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.appLaunchedViaToast((args) => launches.push(args));
    for (let round = 0; round < 20; ++round) {
      addon.sendNotification('<toast/>', `same-${round}`, () => { tagCalls += 1; });
      windows.clickAll(Array(16).fill(`same-${round}`));
    }
    await settle(200);
    return { tagCalls, launches: launches.length };
  });
  assert.deepEqual(result, { tagCalls: 20, launches: 20 * 15 });
});

// A replaced or dispatched callback is released, so it does not keep the
// application's event loop alive: this script ends by itself.
test('released callbacks let the process end by itself', { skip: !onSimulatedWindows && 'needs the simulated Windows' }, () => {
  const script = `
    const addon = require(${JSON.stringify(addonPath)});
    const simulated = require(${JSON.stringify(addonPath.replace(/bramlith\.node$/, 'simulated_windows.node'))});
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.sendNotification('<toast/>', 't', () => console.log('first'));
    addon.sendNotification('<toast/>', 't', () => console.log('second'));
    simulated.activate(['t']);`;
  const child = spawnSync(process.execPath, ['-e', script], { encoding: 'utf8', timeout: 10000 });
  assert.equal(child.signal, null, 'the process had to be killed: a callback kept it alive');
  assert.equal(child.status, 0, child.stderr);
  assert.equal(child.stdout, 'second\n');
});

test('callbacks of a Worker that has ended are dropped, not called', options, () => {
  const result = fresh(async ({ addon, windows, enterApartment, settle }) => {
    const { Worker } = require('node:worker_threads');
    const launches = [];
    enterApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');
    const workerSource = `
      const { parentPort, workerData } = require('node:worker_threads');
      const addon = require(workerData);
      addon.sendNotification('<toast/>', 'from-worker', () => {});
      addon.appLaunchedViaToast(() => {});
      parentPort.postMessage('stored');`;
    const worker = new Worker(workerSource, { eval: true, workerData: process.argv[4] });
    await new Promise((resolve) => worker.once('message', resolve));
    await worker.terminate();
    const afterWorker = windows.clickAll(['from-worker', 'anything']);
    addon.appLaunchedViaToast((args) => launches.push(args));
    windows.clickAll(['from-worker']);
    await settle();
    return { afterWorker, launches };
  });
  assert.deepEqual(result.afterWorker, [0, 0]);
  assert.deepEqual(result.launches, ['from-worker'], "the worker's tag entry is gone");
});
