'use strict';
// node bench/run.js BUILD_DIR [ROUNDS]: activations per second and the
// latency from Activate on a native thread to the start of the JavaScript
// callback, for the add-on, for a bare thread-safe function, for a
// thread-safe function per toast called once (the floor of that design),
// and for the honest floors of what the add-on promises (raw Node-API with
// the same lookup, arguments and async context); and the native memory each
// outstanding tag costs. Each round runs in a process of
// its own (the add-on's state is process-wide); the medians and the spreads
// (lowest to highest) of the rounds are printed.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const build = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'linux'));
const rounds = Number(process.argv[3] || 9);

const COUNT = 20000;
const PACED = 2000;
const PAUSE_US = 200;
const OUTSTANDING = 100000;
const BARE = 'bare thread-safe function';
const ONCE_EACH = 'a function per toast, called once';
// What the add-on promises, at its least: a click converted from UTF-16 as
// Windows hands it over, found by its text in a locked hash map and called
// through one thread-safe function with (input, text) for a tag and (text,
// input) at launch, a fresh input object and the callback's own async
// context.
const FLOOR_TAGS = 'honest floor of tag clicks: a reference and an async context per tag';
const FLOOR_LAUNCH = 'honest floor of launch clicks: one reference and context, after a missed lookup';

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// One round, in this process: writes its figures as JSON to `resultFile`
// (a file: under Wine, Windows node.exe cannot write to pipes).
async function round(resultFile) {
  // Plain node.exe's thread, and the simulated Windows' (node.exe's too), is in no apartment.
  require(path.join(build, process.platform === 'win32' ? 'com_apartment.node' : 'simulated_windows.node'))
    .enterMultithreadedApartment();
  const addon = require(path.join(build, 'bramlith.node'));
  const bench = require(path.join(build, 'activation_benchmark.node'));
  const now = () => Number(process.hrtime.bigint());  // the same monotonic clock as the native side

  // Runs `start(onCallback, started)` and resolves with the moments each call
  // was started (written by the native thread) and reached its callback.
  // The native thread clicks while JavaScript waits: on the simulated
  // Windows no stored callback holds the event loop, so the wait does,
  // until every callback has come (and the thread has written every moment).
  const measure = (count, start) => new Promise((resolve) => {
    const started = new Float64Array(count);
    const reached = new Array(count);
    const waiting = setInterval(() => {}, 1 << 30);
    let seen = 0;
    const onCallback = (i) => {
      reached[i] = now();
      if (++seen !== count) return;
      clearInterval(waiting);
      setImmediate(() => resolve({ started: Array.from(started), reached }));
    };
    start(onCallback, started);
  });
  const summary = (burst, paced) => {
    const seconds = (Math.max(...burst.reached) - burst.started[0]) / 1e9;
    const latencies = paced.reached.map((t, i) => (t - paced.started[i]) / 1000).sort((a, b) => a - b);
    return { perSecond: COUNT / seconds, median: percentile(latencies, 50), p99: percentile(latencies, 99) };
  };
  const tagRun = (count, pause, prefix) => measure(count, (onCallback, started) => {
    const tags = [];
    for (let i = 0; i < count; ++i) {
      const tag = `${prefix}-${i}`;
      tags.push(tag);
      addon.sendNotification('<toast/>', tag, () => onCallback(i));
    }
    bench.activate(tags, pause, started);
  });
  // Clicks that match no tag: each reaches the launch callback.
  let onLaunch = () => {};
  const launchRun = (count, pause, prefix) => measure(count, (onCallback, started) => {
    const clicks = [];
    for (let i = 0; i < count; ++i) clicks.push(`${prefix}-${i}`);
    onLaunch = (args) => onCallback(Number(args.slice(prefix.length + 1)));
    bench.activate(clicks, pause, started);
  });
  // The functions of a run are let go after it; that work is let finish
  // before the next run is measured.
  const quiet = () => new Promise((resolve) => setTimeout(resolve, 300));
  // One figure of a run(count, pause, prefix): a warm-up (unless `warm` is
  // false), the latency over paced activations, then the throughput of a
  // burst. Each prefix is the figure's own, so that no tag is met twice.
  const figure = async (name, run, { warm = true } = {}) => {
    if (warm) {
      await run(1000, 0, `${name}-warm`);
      await quiet();
    }
    const paced = await run(PACED, PAUSE_US, `${name}-paced`);
    await quiet();
    const burst = await run(COUNT, 0, `${name}-burst`);
    await quiet();
    return summary(burst, paced);
  };
  const figures = {};

  addon.registerForNotifications('com.example.benchmark', 'Benchmark', '');
  figures['tag clicks'] = await figure('tag', tagRun);

  addon.appLaunchedViaToast((args) => onLaunch(args));
  figures['launch clicks'] = await figure('launch', launchRun);

  // Native memory per outstanding tag: the C heap's growth for toasts stored
  // under distinct tags, less its growth for as many toasts shown under one
  // tag, each replacing the one before (what the simulated Windows records of
  // each toast).
  // The functions are made beforehand: only what the add-on keeps is counted.
  const heapGrowth = (store) => {
    const functions = Array.from({ length: OUTSTANDING }, () => () => {});
    global.gc();
    const before = bench.nativeHeapBytes();
    for (let i = 0; i < OUTSTANDING; ++i) store(i, functions[i]);
    global.gc();
    return bench.nativeHeapBytes() - before;
  };
  const pad = (i) => String(i).padStart(6, '0');
  const measurable = Number.isFinite(bench.nativeHeapBytes());  // not under Windows
  const shownOnly = measurable ? heapGrowth((i, f) => addon.sendNotification('<toast/>', 'outstanding-000000', f)) : NaN;
  const outstanding = heapGrowth((i, f) => addon.sendNotification('<toast/>', `outstanding-${pad(i)}`, f));
  figures.bytesPerTag = measurable ? (outstanding - shownOnly) / OUTSTANDING : null;

  // Tag clicks again with those 100,000 toasts never clicked.
  await quiet();
  figures['tag clicks, 100k outstanding'] = await figure('crowded', tagRun, { warm: false });

  figures[BARE] = await figure('bare', (count, pause) =>
    measure(count, (onCallback, started) => bench.callBare(onCallback, pause, started)));
  figures[ONCE_EACH] = await figure('once', (count, pause) => measure(count, (onCallback, started) => {
    bench.callOnceEach(Array.from({ length: count }, (_, i) => () => onCallback(i)), pause, started);
  }));
  figures[FLOOR_TAGS] = await figure('floor-tags', (count, pause) => measure(count, (onCallback, started) => {
    bench.floorTags(Array.from({ length: count }, (_, i) => () => onCallback(i)), pause, started);
  }));
  figures[FLOOR_LAUNCH] = await figure('floor-launch', (count, pause) => measure(count, (onCallback, started) => {
    bench.floorLaunch((args) => onCallback(Number(args.slice('launch-'.length))), count, pause, started);
  }));
  fs.writeFileSync(resultFile, JSON.stringify(figures));
  process.exit(0);
}

function report(results) {
  const median = (values) => percentile([...values].sort((a, b) => a - b), 50);
  const spread = (values, digits) =>
    `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)})`;
  console.log(`${results.length} rounds; each: ${COUNT} activations in a burst, latency over ${PACED} ` +
    `activations ${PAUSE_US} µs apart. Medians, with the spread of the rounds in brackets.`);
  const line = (name) => {
    const of = (key) => results.map((r) => r[name][key]);
    console.log(`${name}:\n  ${spread(of('perSecond').map((v) => v / 1000), 0)} k/s, ` +
      `latency median ${spread(of('median'), 1)} µs, p99 ${spread(of('p99'), 1)} µs`);
  };
  const ratios = (name, base) => {
    const ratio = (key) => results.map((r) => r[name][key] / r[base][key]);
    console.log(`  ratio to ${base}: throughput ${spread(ratio('perSecond'), 2)}, ` +
      `latency median ${spread(ratio('median'), 2)}, p99 ${spread(ratio('p99'), 2)}`);
  };
  for (const name of ['tag clicks', 'launch clicks', 'tag clicks, 100k outstanding']) {
    line(name);
    ratios(name, name === 'launch clicks' ? FLOOR_LAUNCH : FLOOR_TAGS);
    ratios(name, BARE);
    if (name !== 'launch clicks') ratios(name, ONCE_EACH);
  }
  line(BARE);
  line(ONCE_EACH);
  line(FLOOR_TAGS);
  line(FLOOR_LAUNCH);
  const crowding = results.map((r) => r['tag clicks, 100k outstanding'].perSecond / r['tag clicks'].perSecond);
  console.log(`tag click rate with 100k outstanding over the rate with none: ${spread(crowding, 2)}`);
  const bytes = results.map((r) => r.bytesPerTag).filter((value) => value !== null);
  if (bytes.length) console.log(`native memory per outstanding tag: ${spread(bytes, 0)} bytes`);
}

if (process.env.BRAMLITH_BENCHMARK_ROUND) {
  round(process.env.BRAMLITH_BENCHMARK_ROUND);
} else {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-benchmark-'));
  const results = [];
  for (let i = 0; i < rounds; ++i) {
    const resultFile = path.join(dir, `round-${i}.json`);
    const log = path.join(dir, `round-${i}.log`);
    const output = fs.openSync(log, 'w');
    // A round whose clicks do not all come waits for them: ended, it fails.
    spawnSync(process.execPath, ['--expose-gc', __filename, build],
      { env: { ...process.env, BRAMLITH_BENCHMARK_ROUND: resultFile }, stdio: ['ignore', output, output], timeout: 600000 });
    fs.closeSync(output);
    if (!fs.existsSync(resultFile)) throw new Error(`round ${i} failed:\n${fs.readFileSync(log, 'utf8')}`);
    results.push(JSON.parse(fs.readFileSync(resultFile, 'utf8')));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  report(results);
}
