'use strict';
// The packed package's Windows DLL in the official node.exe: plain node.exe
// with the COM apartment opt-in registers, and a click through COM reaches
// the callback.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const packageDir = process.env.BRAMLITH_PACKAGE;

test('the package is supported and works in plain node.exe with the apartment opt-in', { skip: !packageDir && 'set BRAMLITH_PACKAGE' }, () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-package-'));
  const resultFile = path.join(dir, 'result.json');
  const script = `
    const fs = require('fs');
    const bramlith = require(${JSON.stringify(packageDir)});
    const { enterMultithreadedApartment } = require(${JSON.stringify(path.join(packageDir, 'lib', 'com-apartment.js'))});
    const fixture = require(${JSON.stringify(process.env.BRAMLITH_HOST_FIXTURE)});
    const apartment = enterMultithreadedApartment();
    const registered = bramlith.registerForNotifications('com.example.package', 'Package', '');
    const calls = [];
    bramlith.sendNotification('<toast launch="p"/>', 'p', () => calls.push('p'));
    const clicks = fixture.clickAll(['p']);
    const done = () => {
      if (calls.length === 0) return setTimeout(done, 10);
      fs.writeFileSync(${JSON.stringify(resultFile)}, JSON.stringify({ supported: bramlith.isSupported(), apartment, registered, clicks, calls }));
      process.exit(0);
    };
    done();`;
  const log = fs.openSync(path.join(dir, 'log.txt'), 'w');
  spawnSync(process.execPath, ['-e', script], { stdio: ['ignore', log, log], timeout: 60000 });
  fs.closeSync(log);
  assert.ok(fs.existsSync(resultFile), fs.readFileSync(path.join(dir, 'log.txt'), 'utf8'));
  assert.deepEqual(JSON.parse(fs.readFileSync(resultFile, 'utf8')),
    { supported: true, apartment: 0, registered: 0, clicks: [0], calls: ['p'] });
});
