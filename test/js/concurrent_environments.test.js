'use strict';
// Several JavaScript environments use the add-on at once while native
// threads click. BRAMLITH_STRESS=1 runs the long version; scripts/sanitize
// runs it under AddressSanitizer and ThreadSanitizer.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows } = require('./support/harness');

const bodies = require.resolve('./bodies/concurrent_environments.js');
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };
const long = Boolean(process.env.BRAMLITH_STRESS);

test('Workers that register, show, clear and start afresh never show a toast under an id nobody registered', linuxOnly, () => {
  const { shown, strange } = fresh(bodies, 'identityUnderWorkers', { workers: 4, duration: long ? 10000 : 1500 });
  assert.ok(shown > 0, 'the main thread showed toasts meanwhile');
  assert.deepEqual(strange, []);
});
