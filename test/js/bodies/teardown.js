'use strict';
// Bodies of the teardown tests: environments that end while native threads
// click. They need the simulated Windows' background clicks.
const { Worker } = require('node:worker_threads');

const ENDINGS = ['terminate at once', 'terminate while busy', 'process.exit inside', 'uncaught exception inside'];

// params: { workers }. Each Worker stores a tag and a launch callback, then
// ends in one of the four ways while native threads click its tag and other
// arguments. Every click is counted where it ran: in the Worker, or in the
// main thread's launch callback once the Worker is ending; none may be lost
// or run twice. A terminated Worker may be cut off inside the callback it is
// running, before that callback has counted: one click per terminated
// Worker may go uncounted, never more.
exports.workersEndingUnderClicks = async ({ addon, windows, until, addonPath, params, enterApartment }) => {
  const launches = [];
  enterApartment();
  addon.registerForNotifications('com.example.app', 'Example', '');
  addon.appLaunchedViaToast((args) => launches.push(args));
  const reached = [];
  const clicks = 100;
  let sent = 0;
  let ranInWorkers = 0;
  let mayBeCut = 0;
  for (let i = 0; i < params.workers; ++i) {
    const ending = ENDINGS[i % ENDINGS.length];
    const tag = `worker-${i}`;
    const counter = new SharedArrayBuffer(4);
    const worker = new Worker(require.resolve('./worker.js'), {
      workerData: {
        addonPath, tags: [tag], counter,
        ending: { 'process.exit inside': 'exit', 'uncaught exception inside': 'throw' }[ending],
        busy: ending === 'terminate while busy' ? 50 : 0,
      },
    });
    worker.on('error', () => {});  // the uncaught exception inside
    const exited = new Promise((resolve) => worker.once('exit', resolve));
    await new Promise((resolve) => worker.once('message', resolve));
    windows.clickInBackground(Array(clicks / 2).fill(tag).concat(Array(clicks / 2).fill(`while-${i}`)), 1);
    sent += clicks;
    if (ending.startsWith('terminate')) {
      worker.terminate();
      mayBeCut += 1;
    }
    await exited;
    windows.clickAll([`after-${i}`]);
    sent += 1;
    await until(() => launches.includes(`after-${i}`), { what: `the click after ${ending}` });
    const counted = () => ranInWorkers + Atomics.load(new Int32Array(counter), 0) + launches.length;
    await until(() => counted() >= sent - mayBeCut, { what: `every click of Worker ${i} (${ending}): ${counted()} of ${sent}` });
    ranInWorkers += Atomics.load(new Int32Array(counter), 0);
    reached.push(ending);
  }
  await new Promise((resolve) => setTimeout(resolve, 200));  // a late click, or one run twice, would show now
  return { reached, sent, counted: ranInWorkers + launches.length, mayBeCut };
};

// params: { delay }. The process exits while native threads still click.
exports.exitUnderClicks = ({ addon, windows, params }) => {
  addon.registerForNotifications('com.example.app', 'Example', '');
  addon.appLaunchedViaToast(() => {});
  const clicks = [];
  for (let i = 0; i < 200; ++i) {
    addon.sendNotification('<toast/>', `t${i}`, () => {});
    clicks.push(`t${i}`, `other-${i}`);
  }
  windows.clickInBackground(clicks.concat(clicks), 4);
  setTimeout(() => process.exit(0), params.delay);
  return new Promise(() => {});  // ends by process.exit
};

// params: { rounds }. For each exported function, Workers that call it in a
// loop are terminated at once, a turn or two later, or after some calls: the
// call that Node cuts off must end quietly, not abort the process.
exports.workersTerminatedInsideCalls = async ({ addonPath, params }) => {
  const source = `
    const { parentPort, workerData } = require('node:worker_threads');
    const addon = require(workerData.addonPath);
    const fn = () => {};
    const calls = {
      registerForNotifications: () => addon.registerForNotifications('com.example.app', 'Example', ''),
      sendNotification: () => addon.sendNotification('<toast/>', 'tag', fn),
      sendWithOptions: () => addon.sendNotification('<toast/>', 'tag', fn,
        { windowsTag: 'w', group: 'g', data: { a: 'b' }, onDismissed: fn, onFailed: fn }),
      updateNotification: () => addon.updateNotification('w', { a: 'b' }, { group: 'g', sequenceNumber: 1 }),
      removeNotification: () => addon.removeNotification('w', 'g'),
      removeNotificationGroup: () => addon.removeNotificationGroup('g'),
      clearNotifications: () => addon.clearNotifications(),
      appLaunchedViaToast: () => addon.appLaunchedViaToast(fn),
      notificationSetting: () => addon.notificationSetting(),
    };
    const call = calls[workerData.name];
    call();
    parentPort.postMessage('calling');
    for (;;) call();`;
  const { Worker } = require('node:worker_threads');
  const names = ['registerForNotifications', 'sendNotification', 'sendWithOptions', 'updateNotification',
    'removeNotification', 'removeNotificationGroup', 'clearNotifications', 'appLaunchedViaToast',
    'notificationSetting'];
  const ended = [];
  for (const name of names) {
    for (let round = 0; round < params.rounds; ++round) {
      const worker = new Worker(source, { eval: true, workerData: { addonPath, name } });
      await new Promise((resolve) => worker.once('message', resolve));
      if (round % 3 === 1) await new Promise((resolve) => setImmediate(resolve));
      if (round % 3 === 2) await new Promise((resolve) => setTimeout(resolve, round % 7));
      await worker.terminate();
    }
    ended.push(name);
  }
  return ended;
};

// params: { delay }. The process exits while Workers end under clicks, so
// that their clicks are being sent on (to the main thread's launch callback)
// as the add-on unloads.
exports.exitWhileWorkersRedeliver = async ({ addon, windows, addonPath, params }) => {
  addon.registerForNotifications('com.example.app', 'Example', '');
  addon.appLaunchedViaToast(() => {});
  const workers = [];
  for (let i = 0; i < 4; ++i) {
    const worker = new Worker(require.resolve('./worker.js'), { workerData: { addonPath, tags: [`w${i}`] } });
    workers.push(worker);
    await new Promise((resolve) => worker.once('message', resolve));
  }
  const clicks = [];
  for (let i = 0; i < 200; ++i) clicks.push('w0', 'w1', 'w2', 'w3', `other-${i}`);
  windows.clickInBackground(clicks, 4);
  for (const worker of workers) worker.terminate();
  setTimeout(() => process.exit(0), params.delay);
  return new Promise(() => {});  // ends by process.exit
};
