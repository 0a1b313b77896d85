'use strict';
// node bench/run.js BUILD_DIR: activations per second and the latency from
// Activate on a native thread to the start of the JavaScript callback, for
// the add-on and for a bare thread-safe function.
const path = require('node:path');

const build = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'linux'));
const addon = require(path.join(build, 'bramlith.node'));
const bench = require(path.join(build, 'activation_benchmark.node'));
const now = () => Number(process.hrtime.bigint());  // the same monotonic clock as the native side

const COUNT = 20000;
const PACED = 2000;
const PAUSE_US = 200;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// Runs `start(onCallback, started)` and resolves with the moments each call
// was started (written by the native thread) and reached its callback.
function measure(count, start) {
  return new Promise((resolve) => {
    const started = new Float64Array(count);
    const reached = new Array(count);
    let seen = 0;
    const onCallback = (i) => {
      reached[i] = now();
      if (++seen === count) setImmediate(() => resolve({ started: Array.from(started), reached }));
    };
    start(onCallback, started);
  });
}

function summary(name, burst, paced) {
  const seconds = (Math.max(...burst.reached) - burst.started[0]) / 1e9;
  const latencies = paced.reached.map((t, i) => (t - paced.started[i]) / 1000).sort((a, b) => a - b);
  return { name, perSecond: COUNT / seconds, median: percentile(latencies, 50), p99: percentile(latencies, 99) };
}

async function addonRun(count, pause, prefix) {
  return measure(count, (onCallback, started) => {
    const tags = [];
    for (let i = 0; i < count; ++i) {
      const tag = `${prefix}-${i}`;
      tags.push(tag);
      addon.sendNotification('<toast/>', tag, () => onCallback(i));
    }
    bench.activate(tags, pause, started);
  });
}

// Clicks that match no tag: each reaches the launch callback.
let onLaunch = () => {};
async function launchRun(count, pause, prefix) {
  return measure(count, (onCallback, started) => {
    const clicks = [];
    for (let i = 0; i < count; ++i) clicks.push(`${prefix}-${i}`);
    onLaunch = (args) => onCallback(Number(args.slice(prefix.length + 1)));
    bench.activate(clicks, pause, started);
  });
}

// The functions of a run are finalised after it; that work is let finish
// before the next run is measured.
const quiet = () => new Promise((resolve) => setTimeout(resolve, 300));

async function main() {
  addon.registerForNotifications('com.example.benchmark', 'Benchmark', '');
  await addonRun(1000, 0, 'warm');
  await quiet();
  const oursPaced = await addonRun(PACED, PAUSE_US, 'paced');
  await quiet();
  const ours = summary('tag clicks', await addonRun(COUNT, 0, 'burst'), oursPaced);
  await quiet();

  addon.appLaunchedViaToast((args) => onLaunch(args));
  await launchRun(1000, 0, 'warm-launch');
  const launchPaced = await launchRun(PACED, PAUSE_US, 'paced-launch');
  const launch = summary('launch clicks', await launchRun(COUNT, 0, 'burst-launch'), launchPaced);
  await quiet();

  // Tag clicks again with 100,000 toasts that are never clicked.
  for (let i = 0; i < 100000; ++i) addon.sendNotification('<toast/>', `outstanding-${i}`, () => {});
  await quiet();
  const crowdedPaced = await addonRun(PACED, PAUSE_US, 'crowded-paced');
  const crowded = summary('tag clicks, 100k outstanding', await addonRun(COUNT, 0, 'crowded'), crowdedPaced);
  await quiet();

  const bareRun = (count, pause) => measure(count, (onCallback, started) => bench.callBare(onCallback, pause, started));
  await bareRun(1000, 0);
  const barePaced = await bareRun(PACED, PAUSE_US);
  const bare = summary('bare thread-safe function', await bareRun(COUNT, 0), barePaced);

  console.log(`${COUNT} activations in a burst; latency over ${PACED} activations ${PAUSE_US} µs apart`);
  for (const r of [ours, launch, crowded, bare]) {
    console.log(`${r.name.padEnd(30)} ${Math.round(r.perSecond).toString().padStart(9)} /s   ` +
      `latency median ${r.median.toFixed(1)} µs, p99 ${r.p99.toFixed(1)} µs   ` +
      `ratio to bare: throughput ${(r.perSecond / bare.perSecond).toFixed(2)}, ` +
      `median ${(r.median / bare.median).toFixed(2)}, p99 ${(r.p99 / bare.p99).toFixed(2)}`);
  }
  process.exit(0);
}

main();
