'use strict';
// The IIDs of the parameterised interface instances that the add-on declares
// (IMap<String, String>, IReference<DateTime>, the event handlers), derived
// again from their signatures as Windows derives them: a version-5 UUID in
// the Windows Runtime's namespace. A wrong one passes every stand-in and
// fails only on Windows.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { nameBasedUuid } = require('../../lib/activator-clsid');
const { onSimulatedWindows, simulatedPath } = require('./support/harness');

const WINRT_PINTERFACE_NAMESPACE = '11f47ad5-7b73-42c0-abae-878b1e16adee';

test('each parameterised IID is the one its signature gives', { skip: !onSimulatedWindows && 'needs the simulated Windows' }, () => {
  const { parameterisedIids } = require(path.resolve(simulatedPath));
  const signatures = Object.keys(parameterisedIids);
  assert.ok(signatures.length >= 2, signatures.join(', '));
  for (const signature of signatures) {
    assert.equal(parameterisedIids[signature], `{${nameBasedUuid(WINRT_PINTERFACE_NAMESPACE, signature)}}`, signature);
  }
});
