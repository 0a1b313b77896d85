'use strict';
// node bench/instructions.js BUILD_DIR [CLICKS]: the instructions that the
// JavaScript thread spends on each click, counted by callgrind (valgrind,
// repeatable where throughput is not), for tag and launch clicks through the
// add-on beside the honest floors of the benchmark (bench/run.js) on the
// same clicks: everything from the dispatcher's call into C++ to its return,
// the callback itself included (it only counts). Each phase runs in a
// process of its own under valgrind, collecting only inside that callback.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const build = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'linux'));
const clicks = Number(process.argv[3] || 20000);
// Each phase's JavaScript-thread entry, as callgrind names it.
const PHASES = {
  tag: 'bramlith::Environment::CallJs',
  launch: 'bramlith::Environment::CallJs',
  'floor-tags': '*RunFloorClick',
  'floor-launch': '*RunFloorClick',
};

async function phase(name) {
  const addon = require(path.join(build, 'bramlith.node'));
  const bench = require(path.join(build, 'activation_benchmark.node'));
  require(path.join(build, 'simulated_windows.node')).enterMultithreadedApartment();  // node.exe's thread has none
  addon.registerForNotifications('com.example.instructions', 'Instructions', '');
  let seen = 0;
  // Held while the native thread clicks: on the simulated Windows no stored
  // callback holds the event loop, and the process must not end before the
  // last click (nor the thread write into a freed array).
  const waiting = setInterval(() => {}, 1 << 30);
  // A count of fewer clicks than asked is no count: say so, and fail.
  process.on('beforeExit', () => {
    console.error(`${name}: the process was ending after ${seen} of ${clicks} clicks`);
    process.exit(1);
  });
  const done = new Promise((resolve) => {
    globalThis.onClick = () => { if (++seen === clicks) resolve(); };
  }).then(() => clearInterval(waiting));
  const started = new Float64Array(clicks);
  const texts = Array.from({ length: clicks }, (_, i) => `${name}-${i}`);
  if (name === 'tag') {
    for (const text of texts) addon.sendNotification('<toast/>', text, () => globalThis.onClick());
    bench.activate(texts, 0, started);
  } else if (name === 'launch') {
    addon.appLaunchedViaToast(() => globalThis.onClick());
    bench.activate(texts, 0, started);
  } else if (name === 'floor-tags') {
    bench.floorTags(texts.map(() => () => globalThis.onClick()), 0, started);
  } else {
    bench.floorLaunch(() => globalThis.onClick(), clicks, 0, started);
  }
  await done;
  process.exit(0);
}

function count(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-instructions-'));
  const out = path.join(dir, 'callgrind.out');
  const run = spawnSync('valgrind', ['--tool=callgrind', `--callgrind-out-file=${out}`,
    `--toggle-collect=${PHASES[name]}*`, process.execPath, '--no-concurrent-recompilation', __filename, build,
    String(clicks), name], { encoding: 'utf8', timeout: 600000 });
  if (run.status !== 0) throw new Error(`${name}: ${run.stderr}`);
  const summary = fs.readFileSync(out, 'utf8').match(/^summary: (\d+)/m);
  fs.rmSync(dir, { recursive: true, force: true });
  return Number(summary[1]) / clicks;
}

if (process.argv[4]) {
  phase(process.argv[4]);
} else {
  const per = Object.fromEntries(Object.keys(PHASES).map((name) => [name, count(name)]));
  const line = (name, floor) => console.log(`${name} clicks: ${Math.round(per[name])} instructions each, ` +
    `the floor ${Math.round(per[floor])}: ${(per[floor] / per[name]).toFixed(2)} of the floor's speed`);
  console.log(`instructions on the JavaScript thread per click, ${clicks} clicks (callgrind):`);
  line('tag', 'floor-tags');
  line('launch', 'floor-launch');
}
