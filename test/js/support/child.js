'use strict';
// A test body's process: node child.js SETUP_JSON. Loads the add-on and what
// the body acts through, runs the body (a named export of a module) with its
// parameters, and writes what it returned, or threw, to the result file.
const fs = require('node:fs');
const path = require('node:path');

const setup = JSON.parse(process.argv[2]);
const fixture = setup.hostFixturePath ? require(setup.hostFixturePath) : null;
// What plain Node.js enters the multithreaded apartment with: under Wine the
// add-on's opt-in, on the simulated Windows (whose executable is node.exe)
// its own.
const apartment = fixture ? require(path.join(path.dirname(setup.hostFixturePath), 'com_apartment.node'))
  : setup.simulatedPath ? require(setup.simulatedPath) : null;

// Resolves once `predicate()` holds, polling between turns of the event loop
// so that queued calls run; rejects after `timeout` ms.
async function until(predicate, { timeout = 10000, what = 'the condition' } = {}) {
  const deadline = Date.now() + timeout;
  while (!predicate()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
}

const context = {
  params: setup.params,
  addonPath: setup.addonPath,
  libDir: setup.libDir,
  addon: require(setup.addonPath),
  // The simulated centre on Linux; under Wine, the host fixture, which
  // clicks through COM and reads the test runtime's records by the same names.
  windows: setup.simulatedPath
    ? require(path.join(setup.libDir, 'simulated-centre.js')).createSimulatedCentre(require(setup.simulatedPath))
    : fixture,
  enterApartment: () => (apartment ? apartment.enterMultithreadedApartment() : 0),
  until,
};

const body = require(setup.bodyModule)[setup.bodyName];
if (typeof body !== 'function') throw new Error(`${setup.bodyModule} exports no ${setup.bodyName}`);

Promise.resolve()
  .then(() => body(context))
  .then(
    (value) => ({ value: value === undefined ? null : value }),
    (error) => ({ error: { message: String(error && error.message), stack: String(error && error.stack) } }),
  )
  .then((result) => {
    fs.writeFileSync(setup.resultFile, JSON.stringify(result));
    // Stored callbacks keep the process alive, as an application wants.
    process.exit(0);
  });
