'use strict';
// Environments that end while clicks are on their way: Workers ending in
// each of the four ways (here and with the DLL under Wine) and processes
// exiting, with native threads clicking.
// BRAMLITH_STRESS=1 runs the long version; scripts/sanitize runs them under
// AddressSanitizer.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const bodies = require.resolve('./bodies/teardown.js');
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };
const withWindows = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to click through' };
const long = Boolean(process.env.BRAMLITH_STRESS);

test('Workers that end while their clicks are queued take nothing down with them and lose no click', withWindows, () => {
  const rounds = long ? 10 : 1;
  for (let round = 0; round < rounds; ++round) {
    const workers = long ? 20 : 8;
    const { reached, sent, counted, mayBeCut } = fresh(bodies, 'workersEndingUnderClicks', { workers });
    assert.equal(reached.length, workers, `round ${round}`);
    assert.ok(counted <= sent, `round ${round}: ${counted - sent} clicks ran twice`);
    assert.ok(counted >= sent - mayBeCut, `round ${round}: ${sent - counted} of ${sent} clicks lost`);
  }
});

// Runs the body in `processes` processes, each of which must exit by itself,
// cleanly, before it writes a result.
function assertEachExitsCleanly(body, processes, params) {
  for (let i = 0; i < processes; ++i) {
    let failure = null;
    try { fresh(bodies, body, params(i)); } catch (error) { failure = error; }
    assert.ok(failure, 'the body cannot return');
    assert.match(failure.message, /ended without a result \(status 0, signal null\):\n$/, `process ${i}`);
  }
}

test('a process that exits while native threads click ends cleanly', linuxOnly, () => {
  assertEachExitsCleanly('exitUnderClicks', long ? 60 : 6, (i) => ({ delay: i % 3 }));
});

test('a process that exits while Workers end and their clicks are sent on ends cleanly', linuxOnly, () => {
  assertEachExitsCleanly('exitWhileWorkersRedeliver', long ? 60 : 8, (i) => ({ delay: i % 4 }));
});

test('a Worker terminated inside any call of the add-on ends alone', withWindows, () => {
  const rounds = long ? 60 : 12;
  for (let process = 0; process < (long ? 10 : 2); ++process) {
    const ended = fresh(bodies, 'workersTerminatedInsideCalls', { rounds });
    assert.equal(ended.length, 9, `process ${process}`);
  }
});
