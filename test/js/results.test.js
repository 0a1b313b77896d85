'use strict';
// Result codes by name, in words, and in the declarations.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { results, describeResult } = require('../../lib/results');

test('results name each code as the functions return it, and describeResult says what it means', () => {
  assert.equal(results.E_INVALIDARG, -2147024809);
  assert.equal(results.WPN_E_NOTIFICATION_DISABLED, -2143420143);
  assert.equal(results.S_FALSE, 1);
  assert.ok(Object.isFrozen(results));
  const cases = [
    [-2143420143, '0x803E0111 WPN_E_NOTIFICATION_DISABLED: notifications are disabled'],
    [0x803E0111, '0x803E0111 WPN_E_NOTIFICATION_DISABLED: notifications are disabled'],
    [0, '0x00000000 S_OK: success'],
    [-2147023728, '0x80070490 ERROR_NOT_FOUND: no such toast is on screen or in the notification centre'],
    [-1072896680, '0xC00CE558 XML_E_MISSINGROOT: the toast XML has no root element'],
    [-1072896759, '0xC00CE509: an XML parse error: the toast XML is not well-formed'],
    [-2147024894, '0x80070002'],
  ];
  for (const [code, text] of cases) assert.equal(describeResult(code), text, String(code));
  for (const bad of [1.5, '0', 2 ** 32, -(2 ** 31) - 1, undefined]) {
    assert.throws(() => describeResult(bad), TypeError, String(bad));
  }
  const names = new Set(Object.keys(results));
  assert.equal(new Set(Object.values(results)).size, names.size, 'no code has two names');
});

test('the declarations give every code its literal type', () => {
  const declarations = fs.readFileSync(path.join(__dirname, '..', '..', 'lib', 'index.d.ts'), 'utf8');
  const block = /export declare const results: Readonly<\{([^}]*)\}>/.exec(declarations)[1];
  const declared = Object.fromEntries([...block.matchAll(/(\w+): (-?\d+);/g)].map(([, name, value]) => [name, Number(value)]));
  assert.deepEqual(declared, { ...results });
});
