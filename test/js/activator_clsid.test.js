'use strict';
// An application's own activator CLSID, from its id, and what the add-on
// does with it and with the launch arguments of its command line.
const test = require('node:test');
const assert = require('node:assert/strict');
const { activatorClsid, nameBasedUuid } = require('../../lib/activator-clsid');
const { fresh, onSimulatedWindows } = require('./support/harness');

const bodies = require.resolve('./bodies/registration.js');
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };

test('activatorClsid is a stable version-5 UUID of the id', () => {
  // RFC 9562's example: "www.example.com" in the DNS namespace.
  assert.equal(nameBasedUuid('6ba7b810-9dad-11d1-80b4-00c04fd430c8', 'www.example.com'),
    '2ED6657D-E927-568B-95E1-2665A8AEA6A2');
  const clsid = activatorClsid('com.example.chat');
  assert.match(clsid, /^\{[0-9A-F]{8}-[0-9A-F]{4}-5[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\}$/);
  assert.equal(activatorClsid('com.example.chat'), clsid);
  assert.notEqual(activatorClsid('com.example.mail'), clsid);
  assert.throws(() => activatorClsid(undefined), TypeError);
});

test('the options name the activator and the command line; bad ones throw before anything is written', linuxOnly, () => {
  const own = activatorClsid('com.example.app');
  const cases = [
    { name: 'an own CLSID, in lower case, and launch arguments',
      options: { activatorClsid: own.toLowerCase(), launchArguments: ['C:\\app\\main.js', 'a "quoted" arg', 'ends\\'] },
      expected: { result: 0, clsid: own, command: '"C:\\Program Files\\nodejs\\node.exe" "C:\\app\\main.js" "a \\"quoted\\" arg" "ends\\\\" -ToastActivated', clicked: true } },
    { name: 'no options: the built-in CLSID', options: undefined,
      expected: { result: 0, clsid: '{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}', command: '"C:\\Program Files\\nodejs\\node.exe" -ToastActivated', clicked: true } },
    { name: 'options that are not an object', options: 'x', expected: { thrown: 'TypeError', values: 0 } },
    { name: 'null options: none, as a spare argument means', options: null,
      expected: { result: 0, clsid: '{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}', command: '"C:\\Program Files\\nodejs\\node.exe" -ToastActivated', clicked: true } },
    { name: 'a CLSID without braces', options: { activatorClsid: own.slice(1, -1) }, expected: { thrown: 'TypeError', values: 0 } },
    { name: 'a CLSID that is not a string', options: { activatorClsid: 42 }, expected: { thrown: 'TypeError', values: 0 } },
    { name: 'launch arguments that are not an array', options: { launchArguments: 'main.js' }, expected: { thrown: 'TypeError', values: 0 } },
    { name: 'launch arguments that are not all strings', options: { launchArguments: ['main.js', 1] }, expected: { thrown: 'TypeError', values: 0 } },
    { name: 'a U+0000 in a launch argument, which the command line would end at', options: { launchArguments: ['a\u0000b', 'c'] }, expected: { thrown: 'TypeError', values: 0 } },
  ];
  for (const c of cases) {
    assert.deepEqual(fresh(bodies, 'registerWithOptions', { options: c.options, hasOptions: 'options' in c && c.options !== undefined }), c.expected, c.name);
  }
});

test('ids that cannot be registry keys are refused with E_INVALIDARG', linuxOnly, () => {
  // A key name of over 255 units is refused by the registry itself, with
  // ERROR_INVALID_PARAMETER, which folds to the same HRESULT.
  const cases = [['', -2147024809], ['com\\example', -2147024809], [undefined, 'TypeError'], ['x'.repeat(256), -2147024809]];
  for (const [id, result] of cases) {
    assert.deepEqual(fresh(bodies, 'refusedId', { id: id ?? null }), { result, values: 0, classes: 0 }, String(id).slice(0, 20));
  }
  assert.equal(fresh(bodies, 'refusedId', { id: 'x'.repeat(255) }).result, 0, 'a key name of 255 units is a key');
});
