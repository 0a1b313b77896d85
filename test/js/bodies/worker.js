'use strict';
// A Worker that stores a callback for each tag of workerData.tags and a
// launch callback (which tells its parent of each click it takes, and counts
// every click in workerData.counter when there is one, which outlives the
// Worker), tells its parent, then ends as workerData.ending says: not at all
// (it waits to be terminated, busy for workerData.busy ms first), 'exit'
// (process.exit inside) or 'throw' (an uncaught exception).
const { parentPort, workerData } = require('node:worker_threads');
const addon = require(workerData.addonPath);

const counter = workerData.counter ? new Int32Array(workerData.counter) : null;
const count = () => counter && Atomics.add(counter, 0, 1);
for (const tag of workerData.tags) addon.sendNotification('<toast/>', tag, count);
addon.appLaunchedViaToast((args) => {
  count();
  parentPort.postMessage({ launched: args });
});
parentPort.postMessage('stored');
if (workerData.ending === 'exit') setImmediate(() => process.exit(0));
else if (workerData.ending === 'throw') setImmediate(() => { throw new Error('the Worker ends'); });
else {
  if (workerData.busy) { const end = Date.now() + workerData.busy; while (Date.now() < end); }
  // Waits to be terminated: where stored callbacks hold no event loop (the
  // simulated Windows), the Worker holds its own.
  setInterval(() => {}, 1 << 30);
}
