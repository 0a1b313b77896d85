'use strict';
// The npm package as an application developer gets it: the tarball installed
// offline into an empty application folder, used through its entry points.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const tarball = process.env.BRAMLITH_TARBALL && path.resolve(process.env.BRAMLITH_TARBALL);
const root = path.join(__dirname, '..', '..');

function installIntoNewApp() {
  const app = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-app-'));
  fs.writeFileSync(path.join(app, 'package.json'), JSON.stringify({ name: 'example-app', version: '1.0.0', private: true }));
  // --offline: nothing but the local tarball may be used.
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tarball], { cwd: app, stdio: 'pipe' });
  return app;
}

function runIn(app, script) {
  const child = spawnSync(process.execPath, ['-e', script], { cwd: app, encoding: 'utf8', timeout: 30000 });
  assert.equal(child.status, 0, child.stderr);
  return child.stdout;
}

test('the installed package runs the whole flow on the simulated centre', { skip: !tarball && 'set BRAMLITH_TARBALL' }, () => {
  const app = installIntoNewApp();
  const output = runIn(app, `
    const bramlith = require('bramlith');
    const centre = require('bramlith/simulated');
    const { toastXml } = require('bramlith/toast-xml');
    const events = [];
    const registered = bramlith.registerForNotifications('com.example.app', 'Example', '');
    bramlith.appLaunchedViaToast((args) => events.push('launch:' + args));
    const xml = toastXml({ title: 'Hello', buttons: [{ content: 'Reply', arguments: 'reply' }], launch: 'greeting' });
    const shown = bramlith.sendNotification(xml, 'greeting', () => events.push('greeting'));
    centre.click('greeting');
    centre.click('reply');
    const done = () => {
      if (events.length < 2) return setTimeout(done, 10);
      bramlith.clearNotifications();
      console.log(JSON.stringify({ registered, shown, events: events.sort(), toasts: centre.shownToasts().length,
        clearings: centre.historyClearings(), values: centre.registryValues().map((v) => v.name) }));
      process.exit(0);
    };
    done();`);
  assert.deepEqual(JSON.parse(output), {
    registered: 0, shown: 0, events: ['greeting', 'launch:reply'], toasts: 1,
    clearings: [{ withId: true, applicationId: 'com.example.app' }],
    values: ['DisplayName', 'IconUri', 'IconBackgroundColor', '', 'CustomActivator'],
  });
  assert.ok(fs.existsSync(path.join(app, 'node_modules', 'bramlith', 'prebuilds', 'win32-x64', 'bramlith.node')),
    'the Windows DLL travels in the package');
  fs.rmSync(app, { recursive: true, force: true });
});

test('the TypeScript declarations compile against an example', { skip: !tarball && 'set BRAMLITH_TARBALL' }, () => {
  const app = installIntoNewApp();
  fs.copyFileSync(path.join(__dirname, 'example.ts'), path.join(app, 'example.ts'));
  const tsc = path.join(root, 'node_modules', 'typescript', 'bin', 'tsc');
  fs.writeFileSync(path.join(app, 'tsconfig.json'), JSON.stringify({
    compilerOptions: { strict: true, noEmit: true, module: 'node16', moduleResolution: 'node16', types: [], lib: ['es2020', 'dom'] },
    files: ['example.ts'],
  }));
  const child = spawnSync(process.execPath, [tsc, '-p', '.'], { cwd: app, encoding: 'utf8' });
  assert.equal(child.status, 0, child.stdout + child.stderr);
  fs.rmSync(app, { recursive: true, force: true });
});
