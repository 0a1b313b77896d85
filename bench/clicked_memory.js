'use strict';
// node bench/clicked_memory.js BUILD_DIR [TOASTS]: the native memory that
// clicked toasts leave behind, watched (onDismissed and onFailed) against
// unwatched, each kind in a process of its own: the C heap's growth over a
// round of TOASTS toasts (100,000 by default) shown under distinct tags and
// each clicked, once every callback has run and after GC; three rounds. The
// first round also grows what later rounds reuse (Node's handle blocks, the
// table's buckets); what the simulated Windows records of each toast stays
// in every round.
const { spawnSync } = require('node:child_process');
const path = require('node:path');

const build = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'linux'));
const toasts = Number(process.argv[3] || 100000);
const ROUNDS = 3;

async function measure(watched) {
  const centre = require(path.join(build, 'simulated_windows.node'));
  const addon = require(path.join(build, 'bramlith.node'));
  const bench = require(path.join(build, 'activation_benchmark.node'));
  centre.enterMultithreadedApartment();  // the simulated node.exe's thread has none
  addon.registerForNotifications('com.example.memory', 'Memory', '');
  const options = watched ? { onDismissed: () => {}, onFailed: () => {} } : undefined;
  const growth = [];
  for (let round = 0; round < ROUNDS; ++round) {
    const tags = Array.from({ length: toasts }, (_, i) => `toast-${round}-${String(i).padStart(6, '0')}`);
    let clicked = 0;
    const callback = () => { ++clicked; };
    global.gc();
    const before = bench.nativeHeapBytes();
    for (const tag of tags) addon.sendNotification('<toast/>', tag, callback, options);
    centre.clickInBackground(tags, 1);
    while (clicked < toasts) await new Promise((resolve) => setTimeout(resolve, 5));
    await new Promise((resolve) => setTimeout(resolve, 50));
    global.gc();
    growth.push(bench.nativeHeapBytes() - before);
  }
  return growth;
}

if (process.argv[4] === 'child') {
  measure(process.argv[5] === 'watched').then((growth) => {
    console.log(JSON.stringify(growth));
    process.exit(0);
  });
} else {
  const run = (kind) => {
    const child = spawnSync(process.execPath, ['--expose-gc', __filename, build, String(toasts), 'child', kind],
      { encoding: 'utf8' });
    if (child.status !== 0) throw new Error(`${kind}: ${child.stderr}`);
    return JSON.parse(child.stdout);
  };
  const unwatched = run('unwatched');
  const watched = run('watched');
  console.log(`native memory left by ${toasts} clicked toasts per round, watched against unwatched:`);
  unwatched.forEach((bytes, round) => {
    console.log(`  round ${round + 1}: ${watched[round]} against ${bytes} bytes ` +
      `(${(watched[round] / bytes).toFixed(3)})`);
  });
}
