'use strict';
// Runs a test body in a fresh Node process, because the add-on's state is
// process-wide and a stored callback keeps a process alive. A body is a named
// export of a module; it gets the context of support/child.js (the add-on,
// the Windows it acts through, its parameters, `until`) and returns a
// JSON-able result, which is handed back to the test.
//
// The child writes its result and its output to files: under Wine, Windows
// node.exe cannot write to pipes.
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

// Spawns node with the arguments, its output in a file; returns the status
// and that output.
function runNode(args, { env = {}, timeout = 60000 } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-'));
  const logFile = path.join(dir, 'log.txt');
  const log = fs.openSync(logFile, 'w');
  const child = spawnSync(process.execPath, args,
    { stdio: ['ignore', log, log], timeout, env: { ...process.env, ...env } });
  fs.closeSync(log);
  const output = fs.readFileSync(logFile, 'utf8');
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: child.status, signal: child.signal, output };
}

function fresh(bodyModule, bodyName, params = {}, { env = {} } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-'));
  const resultFile = path.join(dir, 'result.json');
  const setup = {
    bodyModule, bodyName, params, resultFile, addonPath, libDir,
    simulatedPath: onSimulatedWindows ? simulatedPath : '',
    hostFixturePath: onSimulatedWindows ? '' : hostFixturePath,
  };
  const child = runNode([path.join(__dirname, 'child.js'), JSON.stringify(setup)], { env });
  const where = `${path.basename(bodyModule)} ${bodyName}`;
  if (!fs.existsSync(resultFile)) {
    throw new Error(`${where} ended without a result (status ${child.status}, signal ${child.signal}):\n${child.output}`);
  }
  const result = JSON.parse(fs.readFileSync(resultFile, 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  if (child.status !== 0) throw new Error(`${where} ended with status ${child.status} after its result:\n${child.output}`);
  if (result.error) throw new Error(`in ${where}: ${result.error.message}\n${result.error.stack}\n${child.output}`);
  return result.value;
}

module.exports = { fresh, runNode, onSimulatedWindows, hostFixturePath, addonPath, simulatedPath };
