'use strict';
// Runs a test body in a fresh Node process, because the add-on's state is
// process-wide and a stored callback keeps a process alive for good. The body
// is a function's source; it gets a context and returns a JSON-able result,
// which is handed back to the test. The context holds:
// - addon: the add-on under test;
// - windows: what the tests look at and act through: the simulated centre of
//   bramlith/simulated on Linux; under Wine, the host fixture, which clicks
//   through COM and reads the test runtime's records through the same names;
// - enterApartment(): puts the JavaScript thread into the multithreaded
//   apartment under Wine, as a desktop runtime does; nothing to do on Linux;
// - assert, and settle(ms), which lets queued calls run on the JavaScript thread.
//
// The child writes its result to a file and its output to another: under
// Wine, Windows node.exe cannot write to pipes.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const buildDir = process.env.BRAMLITH_BUILD || path.join(__dirname, '..', '..', '..', 'build', 'linux');
const addonPath = process.env.BRAMLITH_ADDON || path.join(buildDir, 'bramlith.node');
const simulatedPath = path.join(buildDir, 'simulated_windows.node');
// The Windows build has no simulated Windows; tests that need it are Linux-only.
const onSimulatedWindows = fs.existsSync(simulatedPath);
const hostFixturePath = process.env.BRAMLITH_HOST_FIXTURE || '';
const libDir = process.env.BRAMLITH_LIB || path.join(__dirname, '..', '..', '..', 'lib');

function childMain() {
  const fs = require('node:fs');
  const path = require('node:path');
  const [, , bodyFile, resultFile, addonPath, simulatedPath, hostFixturePath, libDir] = process.argv;
  const { createSimulatedCentre } = require(path.join(libDir, 'simulated-centre.js'));
  const fixture = hostFixturePath ? require(hostFixturePath) : null;
  const apartment = fixture ? require(path.join(path.dirname(hostFixturePath), 'com_apartment.node')) : null;
  const context = {
    assert: require('node:assert/strict'),
    addon: require(addonPath),
    windows: simulatedPath ? createSimulatedCentre(require(simulatedPath)) : fixture,
    enterApartment: () => (apartment ? apartment.enterMultithreadedApartment() : 0),
    // A timer can fire before the loop has polled for queued calls (after a
    // stall, timers come first), so a poll phase is waited for after it.
    settle: async (ms = 50) => {
      await new Promise((resolve) => setTimeout(resolve, ms));
      for (let i = 0; i < 2; ++i) await new Promise((resolve) => setImmediate(resolve));
    },
  };
  const body = eval(`(${fs.readFileSync(bodyFile, 'utf8')})`);
  Promise.resolve()
    .then(() => body(context))
    .then(
      (value) => ({ value: value === undefined ? null : value }),
      (error) => ({ error: { name: error && error.name, message: String(error && error.message), stack: String(error && error.stack) } }),
    )
    .then((result) => {
      fs.writeFileSync(resultFile, JSON.stringify(result));
      process.exit(0);  // stored thread-safe functions would keep the process alive
    });
}

function fresh(body, { env = {} } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-'));
  const bodyFile = path.join(dir, 'body.js');
  const resultFile = path.join(dir, 'result.json');
  const logFile = path.join(dir, 'log.txt');
  const mainFile = path.join(dir, 'main.js');
  fs.writeFileSync(bodyFile, body.toString());
  fs.writeFileSync(mainFile, `(${childMain.toString()})();\n`);
  const log = fs.openSync(logFile, 'w');
  const child = spawnSync(process.execPath, [mainFile, bodyFile, resultFile, addonPath,
    onSimulatedWindows ? simulatedPath : '', onSimulatedWindows ? '' : hostFixturePath, libDir],
    { stdio: ['ignore', log, log], timeout: 60000, env: { ...process.env, ...env } });
  fs.closeSync(log);
  const output = fs.readFileSync(logFile, 'utf8');
  if (!fs.existsSync(resultFile)) {
    throw new Error(`test process ended without a result (status ${child.status}, signal ${child.signal}):\n${output}`);
  }
  if (child.status !== 0) {
    throw new Error(`test process ended with status ${child.status} after its result:\n${output}`);
  }
  const result = JSON.parse(fs.readFileSync(resultFile, 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  if (result.error) {
    const error = new Error(`in the test process: ${result.error.message}\n${result.error.stack}\n${output}`);
    throw error;
  }
  return result.value;
}

module.exports = { fresh, onSimulatedWindows, hostFixturePath, addonPath };
