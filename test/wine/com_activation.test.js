'use strict';
// Registration and activation through Wine's real registry and COM, with the
// official Windows node.exe.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { fresh } = require('../js/support/harness');

const bodies = require.resolve('./bodies.js');

const CO_E_NOTINITIALIZED = -2147221008;
const appKey = (id) => `HKCU\\Software\\Classes\\AppUserModelId\\${id}`;
const serverKey = 'HKCU\\Software\\Classes\\CLSID\\{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}\\LocalServer32';

function registryValues(key) {
  let output;
  try {
    output = execFileSync('reg', ['query', key], { encoding: 'utf8' });
  } catch {
    return {};
  }
  const values = {};
  for (const line of output.split(/\r?\n/)) {
    const match = /^\s+(\S+)\s+(REG_\w+)\s+(.*)$/.exec(line);
    if (match) values[match[1]] = [match[2], match[3]];
  }
  return values;
}

test('in plain node.exe registration writes the identity and returns the COM failure', () => {
  const result = fresh(bodies, 'plainNodeExe');
  assert.equal(result, CO_E_NOTINITIALIZED, 'no COM apartment: the class object cannot be registered');
  assert.deepEqual(registryValues(appKey('com.example.plain')), {
    DisplayName: ['REG_SZ', 'Plain'],
    IconUri: ['REG_SZ', 'C:\\plain.png'],
    IconBackgroundColor: ['REG_SZ', 'FFDDDDDD'],
    CustomActivator: ['REG_SZ', '{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}'],
  });
});

test('in the multithreaded apartment registration succeeds and clicks reach JavaScript', () => {
  const result = fresh(bodies, 'multithreadedApartment');
  assert.equal(result.apartment, 0);
  assert.equal(result.registered, 0);
  assert.deepEqual(result.hresults, [0, 0, 0]);
  assert.deepEqual(result.calls.sort(), [
    ['launch', 'no such tag — 张伟', { reply: 'héllo', pick: '2' }], ['launch', 'tag-1', {}], ['tag-1', {}]]);

  const values = registryValues(appKey('com.example.mta'));
  assert.deepEqual(Object.keys(values).sort(),
    ['CustomActivator', 'DisplayName', 'IconBackgroundColor', 'IconUri']);
  assert.deepEqual(registryValues(serverKey)['(Default)'], ['REG_SZ', `"${result.exe}" -ToastActivated`]);
});
