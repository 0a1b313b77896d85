'use strict';
// node bench/package_cost.js [ROUNDS]: what the package's own JavaScript
// costs an application, on the simulated Windows of the staged prebuilds:
// require('bramlith') after the module loader's first use, and a call
// through the package against the same call of the add-on itself; and a
// Toast against sendNotification of the same toast: shown, and shown with
// a click delivered to it. Each round runs in a process of its own; medians
// and spreads are printed.
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const rounds = Number(process.argv[2] || 9);
const lib = path.join(__dirname, '..', 'lib');
const addonPath = path.join(__dirname, '..', 'prebuilds', 'linux-x64', 'bramlith.napi.node');
const controlPath = path.join(__dirname, '..', 'prebuilds', 'linux-x64', 'simulated_windows.napi.node');
const CALLS = 100000;
const TOASTS = 2000;

// One round: JSON of { requireMs, calls: { name: [packageNs, addonNs] } }.
const ROUND = `
  process.env.BRAMLITH_SIMULATED = '1';
  // A file module first: the loader's own first use is not the package's cost.
  require(${JSON.stringify(path.join(__dirname, '..', 'package.json'))});
  const start = process.hrtime.bigint();
  const bramlith = require(${JSON.stringify(lib)});
  const requireMs = Number(process.hrtime.bigint() - start) / 1e6;
  const addon = require(${JSON.stringify(addonPath)});
  const timed = (call) => {
    for (let i = 0; i < 10000; ++i) call(i);
    const begin = process.hrtime.bigint();
    for (let i = 0; i < ${CALLS}; ++i) call(i);
    return Number(process.hrtime.bigint() - begin) / ${CALLS};
  };
  addon.registerForNotifications('com.example.cost', 'Cost', '');
  const calls = {
    notificationSetting: [timed(() => bramlith.notificationSetting()), timed(() => addon.notificationSetting())],
    sendNotification: [timed((i) => bramlith.sendNotification('<toast/>', 'p' + i, () => {})),
      timed((i) => addon.sendNotification('<toast/>', 'a' + i, () => {}))],
  };
  // A Toast against sendNotification of the same toast, with its tag the
  // body's launch: shown, then shown and clicked, each click awaited.
  const control = require(${JSON.stringify(controlPath)});
  const content = { title: 'Ada', body: 'Lunch?', launch: 'open', buttons: [{ content: 'Like', arguments: 'like' }] };
  // The same toast for sendNotification, built as an application builds it.
  const { toastXml } = require(${JSON.stringify(path.join(lib, 'toast-xml.js'))});
  const each = async (round) => {
    for (let i = 0; i < 200; ++i) await round(i);
    const begin = process.hrtime.bigint();
    for (let i = 0; i < ${TOASTS}; ++i) await round(i);
    return Number(process.hrtime.bigint() - begin) / ${TOASTS};
  };
  (async () => {
    const listened = () => {
      const toast = new bramlith.Toast(content);
      toast.on('activated', () => {});
      return toast;
    };
    calls.toastShow = [await each(() => listened().show()),
      await each((i) => { bramlith.sendNotification(toastXml(content), 'open', () => {}, { windowsTag: 'w' + i }); })];
    calls.toastShowAndClick = [
      await each(() => new Promise((resolve) => {
        const toast = new bramlith.Toast(content);
        toast.on('activated', resolve);
        toast.show();
        control.activate([/launch="([^"]*)"/.exec(control.shownToastAt(control.shownToastCount() - 1).xml)[1]]);
      })),
      await each((i) => new Promise((resolve) => {
        bramlith.sendNotification(toastXml(content), 'open', resolve, { windowsTag: 'w' + i });
        control.shownToastAt(control.shownToastCount() - 1);  // as the Toast's click finds what to click
        control.activate(['open']);
      })),
    ];
    console.log(JSON.stringify({ requireMs, calls }));
    process.exit(0);
  })();`;

const spread = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${median.toFixed(digits)} (${sorted[0].toFixed(digits)}-${sorted.at(-1).toFixed(digits)})`;
};

const results = [];
for (let i = 0; i < rounds; ++i) {
  const run = spawnSync(process.execPath, ['-e', ROUND], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(run.stderr);
  results.push(JSON.parse(run.stdout));
}
console.log(`${rounds} rounds. require('bramlith') after the loader's first use: ${spread(results.map((r) => r.requireMs), 2)} ms`);
for (const name of Object.keys(results[0].calls)) {
  const through = results.map((r) => r.calls[name][0]);
  const direct = results.map((r) => r.calls[name][1]);
  console.log(`${name}: through the package ${spread(through, 0)} ns, the add-on itself ${spread(direct, 0)} ns, ` +
    `ratio ${spread(results.map((r) => r.calls[name][0] / r.calls[name][1]), 2)}`);
}
