'use strict';
// A Worker that, for workerData.duration ms, registers under ids of its own,
// shows and clears toasts and now and then starts the simulated Windows
// afresh, while other environments do the same.
const { parentPort, workerData } = require('node:worker_threads');
const addon = require(workerData.addonPath);
const simulated = require(workerData.simulatedPath);

simulated.enterMultithreadedApartment();
const end = Date.now() + workerData.duration;
for (let n = 0; Date.now() < end; ++n) {
  addon.registerForNotifications(`com.example.race.${workerData.index}.${n % 3}`, 'Race', '');
  addon.sendNotification('<toast/>', `w${workerData.index}-${n}`, () => {});
  if (n % 5 === 0) addon.clearNotifications();
  if (n % 17 === 0) {
    simulated.startAfresh(false);
    simulated.enterMultithreadedApartment();  // a fresh start is a new node.exe, in no apartment
  }
}
parentPort.postMessage('done');
