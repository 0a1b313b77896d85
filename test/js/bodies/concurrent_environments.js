'use strict';
// Bodies of the tests of several JavaScript environments using the add-on
// at once while native threads click.
const { Worker } = require('node:worker_threads');

// params: { workers, duration }. Workers register, show, clear and start
// afresh while the main thread shows and reads what was shown: every toast
// is shown under an id that some environment registered.
exports.identityUnderWorkers = async ({ addon, windows, addonPath, params, enterApartment }) => {
  const path = require('node:path');
  const simulatedPath = path.join(path.dirname(addonPath), 'simulated_windows.node');
  enterApartment();
  addon.registerForNotifications('com.example.main', 'Main', '');
  const workers = Array.from({ length: params.workers }, (_, index) => new Worker(
    require.resolve('./identity_worker.js'),
    { workerData: { addonPath, simulatedPath, index, duration: params.duration } }));
  let running = workers.length;
  for (const worker of workers) worker.once('message', () => { running -= 1; });
  const clicks = Array.from({ length: 200 }, (_, i) => `w${i % params.workers}-${i}`);
  windows.clickInBackground(clicks, 2);
  const registered = /^com\.example\.(main|race\.\d+\.[012])$/;
  const strange = new Set();
  let shown = 0;
  for (let n = 0; running > 0; ++n) {
    if (addon.sendNotification('<toast/>', `main-${n}`, () => {}) === 0) shown += 1;
    for (const toast of windows.shownToasts()) {
      if (!registered.test(toast.applicationId)) strange.add(JSON.stringify(toast.applicationId));
    }
    await new Promise((resolve) => setImmediate(resolve));
  }
  // Their stored callbacks keep them alive, as an application wants.
  await Promise.all(workers.map((worker) => worker.terminate()));
  return { shown, strange: [...strange] };
};
