'use strict';
// node bench/package_cost.js [ROUNDS]: what the package's own JavaScript
// costs an application, on the simulated Windows of the staged prebuilds:
// require('bramlith') after the module loader's first use and the first
// Toast after it; a call through the package against the same call of the
// add-on itself; and a Toast against sendNotification doing the same (the
// same XML, a tag of its own, onDismissed and onFailed, so that the toast is
// forgotten when it ends): shown, and shown with its click delivered and
// awaited, both sides warmed. Each round runs in a process of its own;
// medians and spreads are printed. The instructions each Toast and each
// sendNotification costs, counted by callgrind (repeatable where times are
// not), follow where valgrind is installed.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const rounds = Number(process.argv[2] || 9);
const lib = path.join(__dirname, '..', 'lib');
const addonPath = path.join(__dirname, '..', 'prebuilds', 'linux-x64', 'bramlith.napi.node');
const controlPath = path.join(__dirname, '..', 'prebuilds', 'linux-x64', 'simulated_windows.napi.node');
const CALLS = 100000;
const TOASTS = 2000;
const WARM = 200;

// The toast cases: each shows (and clicks) toast `i` as an application
// would, through a Toast or through sendNotification.
const CASES = `
  const control = require(${JSON.stringify(controlPath)});
  const content = (i) => ({ title: 'Ada', body: 'Lunch?', launch: 'open&c=' + i,
    buttons: [{ content: 'Like', arguments: 'like&c=' + i }] });
  const { toastXml } = require(${JSON.stringify(path.join(lib, 'toast-xml.js'))});
  const newestBody = () =>
    /launch="([^"]*)"/.exec(control.shownToastAt(control.shownToastCount() - 1).xml)[1].replace(/&amp;/g, '&');
  const forgotten = { onDismissed: () => {}, onFailed: () => {} };
  const cases = {
    toastShow: (i) => {
      const toast = new bramlith.Toast(content(i));
      toast.on('activated', () => {});
      toast.show();
    },
    sendShow: (i) => {
      bramlith.sendNotification(toastXml(content(i)), 'open&c=' + i, () => {}, { windowsTag: 'w' + i, ...forgotten });
    },
    toastClick: (i) => new Promise((resolve) => {
      const toast = new bramlith.Toast(content(i));
      toast.on('activated', resolve);
      toast.show();
      control.activate([newestBody()]);
    }),
    sendClick: (i) => new Promise((resolve) => {
      bramlith.sendNotification(toastXml(content(i)), 'open&c=' + i, resolve, { windowsTag: 'w' + i, ...forgotten });
      control.activate([newestBody()]);
    }),
  };
  const each = async (round, count) => {
    for (let i = 0; i < ${WARM}; ++i) await round(i);
    const begin = process.hrtime.bigint();
    for (let i = 0; i < count; ++i) await round(${WARM} + i);
    return Number(process.hrtime.bigint() - begin) / count;
  };`;

// One round's first process: JSON of { requireMs, firstToastMs, calls: {
// name: [packageNs, addonNs] } }; the toast cases follow, each in its own.
const ROUND = `
  process.env.BRAMLITH_SIMULATED = '1';
  // A file module first: the loader's own first use is not the package's cost.
  require(${JSON.stringify(path.join(__dirname, '..', 'package.json'))});
  const start = process.hrtime.bigint();
  const bramlith = require(${JSON.stringify(lib)});
  const requireMs = Number(process.hrtime.bigint() - start) / 1e6;
  const addon = require(${JSON.stringify(addonPath)});
  require(${JSON.stringify(path.join(lib, 'com-apartment.js'))}).enterMultithreadedApartment();
  addon.registerForNotifications('com.example.cost', 'Cost', '');
  const firstStart = process.hrtime.bigint();
  new bramlith.Toast({ title: 'first', launch: 'first', buttons: [{ content: 'Go', arguments: 'go' }] });
  const firstToastMs = Number(process.hrtime.bigint() - firstStart) / 1e6;
  const timed = (call) => {
    for (let i = 0; i < 10000; ++i) call(i);
    const begin = process.hrtime.bigint();
    for (let i = 0; i < ${CALLS}; ++i) call(i);
    return Number(process.hrtime.bigint() - begin) / ${CALLS};
  };
  const calls = {
    notificationSetting: [timed(() => bramlith.notificationSetting()), timed(() => addon.notificationSetting())],
    sendNotification: [timed((i) => bramlith.sendNotification('<toast/>', 'p' + i, () => {})),
      timed((i) => addon.sendNotification('<toast/>', 'a' + i, () => {}))],
  };
  console.log(JSON.stringify({ requireMs, firstToastMs, calls }));`;

// A process of its own for one toast case, run `count` times after the
// warm-up: prints its time per toast in ns.
const CASE = (name, count) => `
  process.env.BRAMLITH_SIMULATED = '1';
  const bramlith = require(${JSON.stringify(lib)});
  require(${JSON.stringify(path.join(lib, 'com-apartment.js'))}).enterMultithreadedApartment();
  require(${JSON.stringify(addonPath)}).registerForNotifications('com.example.cost', 'Cost', '');
  ${CASES}
  each(cases.${name}, ${count}).then((ns) => { console.log(ns); process.exit(0); });`;
const TOAST_CASES = {
  'a Toast shown, against sendNotification': ['toastShow', 'sendShow'],
  'a Toast shown and clicked, against sendNotification': ['toastClick', 'sendClick'],
};
const runCase = (name) => {
  const run = spawnSync(process.execPath, ['-e', CASE(name, TOASTS)], { encoding: 'utf8' });
  if (run.status !== 0 || run.stdout === '') throw new Error(`${name} ended with ${run.status}: ${run.stderr}`);
  return Number(run.stdout);
};

const spread = (values, digits) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${median.toFixed(digits)} (${sorted[0].toFixed(digits)}-${sorted.at(-1).toFixed(digits)})`;
};

const results = [];
for (let i = 0; i < rounds; ++i) {
  const run = spawnSync(process.execPath, ['-e', ROUND], { encoding: 'utf8' });
  if (run.status !== 0 || run.stdout === '') throw new Error(`a round ended with ${run.status}: ${run.stderr}`);
  const result = JSON.parse(run.stdout);
  for (const [label, [toast, send]] of Object.entries(TOAST_CASES)) result.calls[label] = [runCase(toast), runCase(send)];
  results.push(result);
}
console.log(`${rounds} rounds. require('bramlith') after the loader's first use: ${spread(results.map((r) => r.requireMs), 2)} ms; ` +
  `the first Toast after it: ${spread(results.map((r) => r.firstToastMs), 2)} ms`);
for (const name of Object.keys(results[0].calls)) {
  const [first, second] = name.startsWith('a Toast') ? ['a Toast', 'sendNotification'] : ['through the package', 'the add-on itself'];
  const through = results.map((r) => r.calls[name][0]);
  const direct = results.map((r) => r.calls[name][1]);
  console.log(`${name}: ${first} ${spread(through, 0)} ns, ${second} ${spread(direct, 0)} ns, ` +
    `ratio ${spread(results.map((r) => r.calls[name][0] / r.calls[name][1]), 2)}`);
}

// The instructions of the whole process, as callgrind totals them.
function instructions(name, count) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-cost-'));
  const out = path.join(dir, 'callgrind.out');
  const run = spawnSync('valgrind', ['--tool=callgrind', `--callgrind-out-file=${out}`, process.execPath,
    '--jitless', '-e', CASE(name, count)], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(run.stderr);
  const total = Number(/^(?:summary|totals): (\d+)/m.exec(fs.readFileSync(out, 'utf8'))[1]);
  fs.rmSync(dir, { recursive: true, force: true });
  return total;
}

if (spawnSync('valgrind', ['--version']).status === 0) {
  // Per toast: the difference between two counts, so that start-up and the
  // warm-up cancel out. --jitless, so that the count does not depend on
  // when the optimising compiler happens to run.
  const [few, many] = [200, 1200];
  const per = (name) => (instructions(name, many) - instructions(name, few)) / (many - few);
  for (const [label, [toast, send]] of Object.entries(TOAST_CASES)) {
    const [a, b] = [per(toast), per(send)];
    console.log(`${label}, in instructions (callgrind, --jitless): a Toast ${Math.round(a)}, ` +
      `sendNotification ${Math.round(b)}, ratio ${(a / b).toFixed(2)}`);
  }
}
