'use strict';
// The package's own JavaScript costs a call nothing beyond the add-on's.
const test = require('node:test');
const assert = require('node:assert/strict');
const { runNode } = require('./support/harness');

test('calls through the package choose their add-on once, not at each call', () => {
  const lib = require.resolve('../../lib/index.js');
  const script = `
    const bramlith = require(${JSON.stringify(lib)});
    bramlith.notificationSetting();
    let reads = 0;
    const env = process.env;
    process.env = new Proxy(env, { get(target, name) { ++reads; return target[name]; } });
    for (let i = 0; i < 100; ++i) bramlith.notificationSetting();
    process.env = env;
    console.log(JSON.stringify({ reads }));`;
  const child = runNode(['-e', script], { env: { BRAMLITH_SIMULATED: '' } });
  assert.equal(child.status, 0, child.output);
  assert.deepEqual(JSON.parse(child.output), { reads: 0 });
});
