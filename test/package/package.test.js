'use strict';
// The npm package as an application developer gets it: the tarball installed
// offline into an empty application folder, on this machine and for others,
// and used through its entry points from CommonJS, ES modules and TypeScript.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const tarball = process.env.BRAMLITH_TARBALL && path.resolve(process.env.BRAMLITH_TARBALL);
const needsTarball = { skip: !tarball && 'set BRAMLITH_TARBALL' };
const root = path.join(__dirname, '..', '..');
const tsc = path.join(root, 'node_modules', 'typescript', 'bin', 'tsc');
const ERROR_NOT_SUPPORTED = -2147024846;

// An application folder with the tarball installed; `npmOptions` such as
// ['--os=darwin', '--cpu=arm64'] install it as for another platform.
function installIntoNewApp(npmOptions = [], packageFields = {}) {
  const app = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-app-'));
  fs.writeFileSync(path.join(app, 'package.json'),
    JSON.stringify({ name: 'example-app', version: '1.0.0', private: true, ...packageFields }));
  // --offline: nothing but the local tarball may be used.
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', ...npmOptions, tarball],
    { cwd: app, stdio: 'pipe' });
  return app;
}

// Runs node with the arguments in the application's folder; returns its output.
function nodeIn(app, args, env = {}) {
  const childEnv = { ...process.env, BRAMLITH_SIMULATED: '', ...env };
  delete childEnv.NODE_TEST_CONTEXT;  // an inner test runner reports as a runner of its own
  const child = spawnSync(process.execPath, args, { cwd: app, encoding: 'utf8', timeout: 60000, env: childEnv });
  assert.equal(child.signal, null, `killed: ${child.stdout}${child.stderr}`);
  assert.equal(child.status, 0, child.stdout + child.stderr);
  return child.stdout;
}

test('the installed package runs the whole flow on the simulated centre', needsTarball, () => {
  const app = installIntoNewApp();
  const output = nodeIn(app, ['-e', `
    const bramlith = require('bramlith');
    const centre = require('bramlith/simulated');
    const { toastXml } = require('bramlith/toast-xml');
    const events = [];
    require('bramlith/com-apartment').enterMultithreadedApartment();  // plain Node.js, as on Windows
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
    done();`]);
  assert.deepEqual(JSON.parse(output), {
    registered: 0, shown: 0, events: ['greeting', 'launch:reply'], toasts: 1,
    clearings: [{ withId: true, applicationId: 'com.example.app' }],
    values: ['DisplayName', 'IconUri', 'IconBackgroundColor', '', 'CustomActivator'],
  });
  const installed = path.join(app, 'node_modules', 'bramlith');
  assert.ok(fs.existsSync(path.join(installed, 'prebuilds', 'win32-x64', 'bramlith.napi.node')),
    'the Windows DLL travels in the package');
  assert.ok(fs.existsSync(path.join(installed, 'LICENSE')));
  const readme = fs.readFileSync(path.join(installed, 'README.md'), 'utf8');
  assert.doesNotMatch(readme, /scripts\/|DEVELOPING\.md|<!--/,
    'the README in the tarball sends no user to a script or a document it does not have');
  for (const [, target] of readme.matchAll(/\]\(([^)#\s]+)[^)]*\)/g)) {
    if (/^[a-z]+:/i.test(target)) continue;  // a web address
    assert.ok(fs.existsSync(path.join(installed, target)), `the README's ${target} is in the package`);
  }
  const manifest = JSON.parse(fs.readFileSync(path.join(installed, 'package.json'), 'utf8'));
  for (const [name, range] of Object.entries(manifest.dependencies)) {
    assert.match(range, /^\^/, `${name} is a caret range, so that applications can share it`);
  }
  fs.rmSync(app, { recursive: true, force: true });
});

test('the installed package\'s Toast gets every click of its toast; the rest reach onActivated, and errors throw', needsTarball, () => {
  const app = installIntoNewApp();
  const output = nodeIn(app, ['-e', `
    const { registerForNotifications, Toast, onActivated, BramlithError } = require('bramlith');
    const { enterMultithreadedApartment } = require('bramlith/com-apartment');
    const centre = require('bramlith/simulated');
    enterMultithreadedApartment();
    const events = [];
    const warnings = [];
    process.on('warning', (warning) => warnings.push(warning.code));
    registerForNotifications('com.example.app', 'Example', '');
    onActivated((click) => events.push(['handler', click]));
    const toast = new Toast({ title: 'Ada', launch: 'open', inputs: [{ id: 'reply' }],
      buttons: [{ content: 'Send', arguments: 'send', inputId: 'reply' }, { content: 'Like', arguments: 'like' }] });
    toast.on('activated', (click) => events.push(['toast', click]));
    toast.show();
    centre.clickButton('Send', { reply: 'yes' });
    centre.clickToast();
    centre.fail('Show', -2143420143);
    let thrown;
    try { new Toast({ title: 'refused' }).show(); } catch (error) { thrown = [error instanceof BramlithError, error.code]; }
    // After a fresh start, as between an application's tests, Toasts route again.
    setTimeout(() => {
      centre.reset();
      enterMultithreadedApartment();
      registerForNotifications('com.example.app', 'Example', '');
      const next = new Toast({ title: 'Bo', buttons: [{ content: 'Like', arguments: 'like' }] });
      next.on('activated', (click) => events.push(['next', click]));
      next.show();
      centre.clickButton('Like');
      setTimeout(() => { console.log(JSON.stringify({ events, thrown, warnings })); }, 50);
    }, 50);`]);
  assert.deepEqual(JSON.parse(output), {
    events: [['toast', { arguments: 'send', userInput: { reply: 'yes' }, actionIndex: 0, element: 'button' }],
      ['handler', { arguments: 'open', userInput: {} }],
      ['next', { arguments: 'like', userInput: {}, actionIndex: 0, element: 'button' }]],
    thrown: [true, 'WPN_E_NOTIFICATION_DISABLED'],
    warnings: [],
  }, 'the toast\'s second click came after the first took it out of the centre');
  fs.rmSync(app, { recursive: true, force: true });
});

test('npm pack at the repository\'s root makes the same package as scripts/package, and leaves the README as it was', needsTarball, () => {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');
  const packed = JSON.parse(execFileSync('npm', ['pack', '--dry-run', '--json'], { cwd: root, encoding: 'utf8' }))[0];
  const listed = execFileSync('tar', ['-tzvf', tarball], { encoding: 'utf8' }).trim().split('\n').map((line) => {
    const fields = line.trim().split(/\s+/);
    return { path: fields.at(-1).replace(/^package\//, ''), size: Number(fields[2]) };
  });
  const entries = (files) => files.map(({ path: file, size }) => [file, size]).sort();
  assert.deepEqual(entries(packed.files), entries(listed));
  assert.equal(fs.readFileSync(path.join(root, 'README.md'), 'utf8'), readme);
});

test('on the simulated centre a toast whose tag no click carries is warned of, once per tag', needsTarball, () => {
  const app = installIntoNewApp();
  const output = nodeIn(app, ['-e', `
    const bramlith = require('bramlith');
    const centre = require('bramlith/simulated');
    const warnings = [];
    process.on('warning', (warning) => warnings.push([warning.code, warning.message]));
    const { enterMultithreadedApartment } = require('bramlith/com-apartment');
    enterMultithreadedApartment();
    bramlith.registerForNotifications('com.example.app', 'Example', '');
    const xml = '<toast launch="open-chat"><visual><binding template="ToastGeneric"><text>Hi</text></binding></visual></toast>';
    for (const tag of ['chat-42', 'chat-42', 'open-chat']) bramlith.sendNotification(xml, tag, () => {});
    centre.reset();
    enterMultithreadedApartment();
    bramlith.registerForNotifications('com.example.app', 'Example', '');
    bramlith.sendNotification(xml, 'chat-42', () => {});
    setImmediate(() => { console.log(JSON.stringify(warnings)); process.exit(0); });`]);
  const warned = JSON.parse(output);
  assert.equal(warned.length, 2, 'once per tag, and again after a reset');
  for (const [code, message] of warned) {
    assert.equal(code, 'BRAMLITH_UNREACHABLE_TAG');
    assert.match(message, /^bramlith: no click carries the tag "chat-42"/);
  }
  fs.rmSync(app, { recursive: true, force: true });
});

test('the installed package\'s pruneToastImages keeps the copy a toast in the notification centre names', needsTarball, () => {
  const app = installIntoNewApp();
  const cacheDir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-prune-'));
  const [shown, unused] = ['a', 'b'].map((c) => path.join(cacheDir, `${c.repeat(64)}.png`));
  for (const file of [shown, unused]) fs.writeFileSync(file, 'x');
  const output = nodeIn(app, ['-e', `
    const bramlith = require('bramlith');
    require('bramlith/simulated');
    require('bramlith/com-apartment').enterMultithreadedApartment();
    const { pruneToastImages } = require('bramlith/web-images');
    const { pathToFileURL } = require('node:url');
    bramlith.registerForNotifications('com.example.app', 'Example', '');
    bramlith.sendNotification('<toast><visual><binding template="ToastGeneric"><text>Ada</text><image src="' +
      pathToFileURL(${JSON.stringify(shown)}).href + '"/></binding></visual></toast>', 't', () => {});
    const { removed, kept } = pruneToastImages({ cacheDir: ${JSON.stringify(cacheDir)}, maxAgeMs: 0 });
    console.log(JSON.stringify({ removed, kept }));
    process.exit(0);`]);
  assert.deepEqual(JSON.parse(output), { removed: [unused], kept: 1 });
  fs.rmSync(cacheDir, { recursive: true, force: true });
  fs.rmSync(app, { recursive: true, force: true });
});

test('on Linux the simulator is used only when a test switches it on', needsTarball, () => {
  const app = installIntoNewApp();
  const probe = `
    const report = () => ({ supported: bramlith.isSupported(),
      shown: bramlith.sendNotification('<toast/>', 't', () => {}), apartment: enterMultithreadedApartment() });`;
  const cases = [
    { name: 'plain require', env: {}, script: `
        const bramlith = require('bramlith');
        const { enterMultithreadedApartment } = require('bramlith/com-apartment');${probe}
        const before = report();
        require('bramlith/simulated');  // after the application's own require
        enterMultithreadedApartment();  // the simulated Windows' own thread, as node.exe's
        bramlith.registerForNotifications('com.example.app', 'Example', '');
        console.log(JSON.stringify([before, report(), process.env.BRAMLITH_SIMULATED]));
        process.exit(0);`,
      expected: [{ supported: false, shown: ERROR_NOT_SUPPORTED, apartment: 0 },
        { supported: true, shown: 0, apartment: 1 }, '1'] },
    { name: 'a child process of a test', env: { BRAMLITH_SIMULATED: '1' }, script: `
        const bramlith = require('bramlith');
        const { enterMultithreadedApartment } = require('bramlith/com-apartment');${probe}
        enterMultithreadedApartment();
        bramlith.registerForNotifications('com.example.app', 'Example', '');
        console.log(JSON.stringify([report()]));
        process.exit(0);`,
      expected: [{ supported: true, shown: 0, apartment: 1 }] },
  ];
  for (const c of cases) {
    assert.deepEqual(JSON.parse(nodeIn(app, ['-e', c.script], c.env)), c.expected, c.name);
  }
  fs.rmSync(app, { recursive: true, force: true });
});

test('it installs for other platforms, and there imports and reports that toasts are not supported', needsTarball, () => {
  const fake = path.join(os.tmpdir(), `bramlith-fake-platform-${process.pid}.js`);
  fs.writeFileSync(fake, `
    const [platform, arch] = process.env.FAKE_PLATFORM.split('-');
    Object.defineProperty(process, 'platform', { value: platform });
    Object.defineProperty(process, 'arch', { value: arch });
    if (process.env.FAKE_RELEASE) require('node:os').release = () => process.env.FAKE_RELEASE;`);
  const script = `
    const bramlith = require('bramlith');
    const { enterMultithreadedApartment } = require('bramlith/com-apartment');
    const { toastXml } = require('bramlith/toast-xml');
    let simulated;
    try { require('bramlith/simulated'); simulated = 'loaded'; } catch (error) { simulated = error.message; }
    console.log(JSON.stringify({
      supported: bramlith.isSupported(),
      registered: bramlith.registerForNotifications('com.example.app', 'Example', ''),
      launch: bramlith.appLaunchedViaToast(() => {}),
      shown: bramlith.sendNotification(toastXml({ title: 'Hi' }), 't', () => {}),
      cleared: bramlith.clearNotifications() === undefined,
      state: bramlith.userNotificationState(),
      diagnosis: bramlith.diagnose({ xml: '<toast/>' }),
      apartment: enterMultithreadedApartment(),
      clsid: bramlith.activatorClsid('com.example.app'),
      simulated,
      // The argument errors an application meets on Windows.
      refused: [() => bramlith.registerForNotifications(), () => bramlith.sendNotification('<toast/>', 't', 17),
        () => bramlith.registerForNotifications('a', 'b', 'c', { launchArguments: ['x\\u0000'] })].map((call) => {
        try { call(); return null; } catch (error) { return \`\${error.name}: \${error.message}\`; }
      }),
    }));`;
  const platforms = [['darwin', 'arm64'], ['linux', 'arm64'], ['win32', 'arm64'],
    // A test on Windows 10 that asks for the simulator, which the package
    // does not carry there, reaches no real toast either.
    ['win32', 'x64', { FAKE_RELEASE: '10.0.19045', BRAMLITH_SIMULATED: '1' }]];
  for (const [os_, cpu, env = {}] of platforms) {
    const app = installIntoNewApp([`--os=${os_}`, `--cpu=${cpu}`]);
    const result = JSON.parse(nodeIn(app, ['--require', fake, '-e', script], { FAKE_PLATFORM: `${os_}-${cpu}`, ...env }));
    assert.deepEqual(result, {
      supported: false, registered: ERROR_NOT_SUPPORTED, launch: ERROR_NOT_SUPPORTED, shown: ERROR_NOT_SUPPORTED,
      cleared: true, state: ERROR_NOT_SUPPORTED, apartment: 0, clsid: result.clsid,
      diagnosis: { ok: false, findings: [{ code: 'not-supported', severity: 'error',
        message: `toasts are not supported on ${os_}-${cpu}: bramlith shows them on Windows 10 and later`,
        hint: 'Check isSupported() before using toasts; in tests, require(\'bramlith/simulated\').' }] },
      simulated: `bramlith/simulated is not available on ${os_}-${cpu}: its simulated Windows is prebuilt for ` +
        'linux-x64, and builds from source on Linux',
      refused: ['TypeError: Arguments expected', 'Error: Invalid argument', 'TypeError: launchArguments must not contain U+0000'],
    }, `${os_}-${cpu}`);
    assert.match(result.clsid, /^\{[0-9A-F-]{36}\}$/);
    fs.rmSync(app, { recursive: true, force: true });
  }
  fs.rmSync(fake);
});

test('on Windows 10 and later for ARM64 it chooses the ARM64 binaries', needsTarball, () => {
  const app = installIntoNewApp(['--os=win32', '--cpu=arm64']);
  const fake = path.join(os.tmpdir(), `bramlith-fake-arm64-${process.pid}.js`);
  // This machine cannot load an ARM64 DLL: loading one records its path instead.
  fs.writeFileSync(fake, `
    Object.defineProperty(process, 'platform', { value: 'win32' });
    Object.defineProperty(process, 'arch', { value: 'arm64' });
    require('node:os').release = () => '10.0.26100';
    globalThis.loaded = [];
    require('node:module')._extensions['.node'] = (module, filename) => {
      globalThis.loaded.push(require('node:path').relative(process.cwd(), filename).replace(/\\\\/g, '/'));
      module.exports = { notificationSetting: () => 0, enterMultithreadedApartment: () => 0 };
    };`);
  const script = `
    const bramlith = require('bramlith');
    const supported = bramlith.isSupported();
    bramlith.notificationSetting();
    require('bramlith/com-apartment').enterMultithreadedApartment();
    console.log(JSON.stringify({ supported, loaded: globalThis.loaded }));`;
  const result = JSON.parse(nodeIn(app, ['--require', fake, '-e', script]));
  assert.deepEqual(result, { supported: true, loaded: [
    'node_modules/bramlith/prebuilds/win32-arm64/bramlith.napi.node',
    'node_modules/bramlith/prebuilds/win32-arm64/com_apartment.napi.node',
  ] });
  for (const file of ['bramlith.napi.node', 'com_apartment.napi.node']) {
    const header = fs.readFileSync(path.join(app, 'node_modules', 'bramlith', 'prebuilds', 'win32-arm64', file));
    assert.equal(header.readUInt16LE(header.readUInt32LE(0x3C) + 4), 0xAA64, `${file} is an ARM64 image`);
  }
  fs.rmSync(fake);
  fs.rmSync(app, { recursive: true, force: true });
});

test('every entry point has named ES module imports, and the package.json is exported', needsTarball, () => {
  const app = installIntoNewApp([], { type: 'module' });
  fs.writeFileSync(path.join(app, 'imports.js'), `
    import { registerForNotifications, appLaunchedViaToast, sendNotification, clearNotifications,
      isSupported, activatorClsid } from 'bramlith';
    import bramlith from 'bramlith';
    import { toastXml } from 'bramlith/toast-xml';
    import { enterMultithreadedApartment } from 'bramlith/com-apartment';
    import { checkToastXml, renderToastHtml, renderToastPng } from 'bramlith/preview';
    import { fetchToastImages, pruneToastImages } from 'bramlith/web-images';
    import * as centre from 'bramlith/simulated';
    import { createRequire } from 'node:module';
    const manifest = createRequire(import.meta.url)('bramlith/package.json');
    const functions = [registerForNotifications, appLaunchedViaToast, sendNotification, clearNotifications,
      isSupported, activatorClsid, toastXml, enterMultithreadedApartment, checkToastXml, renderToastHtml, renderToastPng,
      fetchToastImages, pruneToastImages];
    console.log(JSON.stringify({
      functions: functions.map((f) => typeof f),
      sameAsDefault: bramlith.sendNotification === sendNotification,
      centre: Object.keys(centre).filter((name) => name !== 'default' && typeof centre[name] === 'function').sort(),
      name: manifest.name,
    }));`);
  const result = JSON.parse(nodeIn(app, ['imports.js']));
  const { createSimulatedCentre } = require(path.join(root, 'lib', 'simulated-centre.js'));
  assert.deepEqual(result, {
    functions: Array(13).fill('function'), sameAsDefault: true,
    centre: Object.keys(createSimulatedCentre({})).sort(), name: 'bramlith',
  });
  fs.rmSync(app, { recursive: true, force: true });
});

test('the installed preview command checks a toast and writes its page', needsTarball, () => {
  const app = installIntoNewApp();
  fs.writeFileSync(path.join(app, 'toast.xml'), '<toast><visual><binding template="ToastGeneric"><text>Hi</text></binding></visual></toast>');
  const command = path.join(app, 'node_modules', '.bin', 'bramlith-preview');
  const child = spawnSync(command, ['toast.xml', '-o', 'toast.html'], { cwd: app, encoding: 'utf8' });
  assert.equal(child.status, 0, child.stderr);
  assert.equal(child.stdout, 'toast.xml: no problems found\nwrote toast.html\n');
  assert.match(fs.readFileSync(path.join(app, 'toast.html'), 'utf8'), /^<!doctype html>/);
  fs.rmSync(app, { recursive: true, force: true });
});

test('the shipped binaries carry no build paths and find their libraries only beside themselves', needsTarball, () => {
  const app = installIntoNewApp();
  const prebuilds = path.join(app, 'node_modules', 'bramlith', 'prebuilds');
  const files = fs.readdirSync(prebuilds, { recursive: true })
    .map((file) => path.join(prebuilds, file)).filter((file) => fs.statSync(file).isFile());
  assert.deepEqual(files.map((file) => path.relative(prebuilds, file)).sort(), [
    'linux-x64/bramlith.napi.node', 'linux-x64/libbramlith_simulated_windows.so',
    'linux-x64/simulated_windows.napi.node', 'win32-arm64/bramlith.napi.node', 'win32-arm64/com_apartment.napi.node',
    'win32-x64/bramlith.napi.node', 'win32-x64/com_apartment.napi.node',
  ]);
  // Each as it is, and as a symbol spells a path (GNU dlltool's names of an
  // import library's members: every "/" and "." an "_").
  const places = [root, os.homedir(), os.tmpdir()].filter((place) => place.length > 1)
    .flatMap((place) => [`${place}/`, `${place}/`.replace(/[/.]/g, '_')]);
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    for (const place of places) {
      for (const encoding of ['latin1', 'utf16le']) {
        assert.equal(bytes.indexOf(Buffer.from(place, encoding)), -1, `${file} holds the build path ${place} (${encoding})`);
      }
    }
    if (bytes.subarray(0, 4).toString('latin1') === '\x7fELF') {
      const dynamic = execFileSync('readelf', ['-d', file], { encoding: 'utf8' });
      const paths = [...dynamic.matchAll(/\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]/g)]
        .flatMap((match) => match[1].split(':'));
      assert.ok(paths.every((entry) => entry === '$ORIGIN'), `${file}: ${paths.join(':')}`);
    }
  }
  fs.rmSync(app, { recursive: true, force: true });
});

// The application's own test suite (test/package/app), compiled as its
// developer would compile it, then run by Node's test runner.
const builds = [
  { name: 'ES modules, nodenext resolution', packageFields: { type: 'module' },
    compilerOptions: { module: 'nodenext', moduleResolution: 'nodenext' } },
  { name: 'CommonJS, node10 resolution', packageFields: {},
    compilerOptions: { module: 'commonjs', moduleResolution: 'node10', esModuleInterop: true } },
];

for (const build of builds) {
  test(`an application's strict TypeScript test suite runs and ends by itself: ${build.name}`, needsTarball, () => {
    const app = installIntoNewApp([], build.packageFields);
    fs.cpSync(path.join(__dirname, 'app'), app, { recursive: true });
    fs.writeFileSync(path.join(app, 'tsconfig.json'), JSON.stringify({
      compilerOptions: {
        strict: true, exactOptionalPropertyTypes: true, noUncheckedIndexedAccess: true, target: 'es2022',
        outDir: 'out', rootDir: '.', types: ['node'], typeRoots: [path.join(root, 'node_modules', '@types')],
        ...build.compilerOptions,
      },
      include: ['src', 'test'],
    }));
    const compiled = spawnSync(process.execPath, [tsc, '-p', '.'], { cwd: app, encoding: 'utf8' });
    assert.equal(compiled.status, 0, compiled.stdout + compiled.stderr);
    const output = nodeIn(app, ['--test', path.join('out', 'test', 'chat-notifications.test.js')]);
    assert.match(output, /# pass 4\n# fail 0\n/);
    fs.rmSync(app, { recursive: true, force: true });
  });
}

test('the declarations compile under bundler resolution too', needsTarball, () => {
  const app = installIntoNewApp([], { type: 'module' });
  fs.copyFileSync(path.join(__dirname, 'example.ts'), path.join(app, 'example.ts'));
  fs.writeFileSync(path.join(app, 'tsconfig.json'), JSON.stringify({
    compilerOptions: { strict: true, exactOptionalPropertyTypes: true, noEmit: true, module: 'esnext',
      moduleResolution: 'bundler', types: [], lib: ['es2020', 'dom'] },
    files: ['example.ts'],
  }));
  const child = spawnSync(process.execPath, [tsc, '-p', '.'], { cwd: app, encoding: 'utf8' });
  assert.equal(child.status, 0, child.stdout + child.stderr);
  fs.rmSync(app, { recursive: true, force: true });
});
