'use strict';
// Registration and activation through Wine's real registry and COM, with the
// official Windows node.exe.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { fresh, runNode, addonPath } = require('../js/support/harness');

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

test('the first number each module returns is right however binding a Node-API name leaves the floating-point registers', () => {
  const E_ILLEGAL_METHOD_CALL = -2147483634;
  assert.deepEqual(fresh(bodies, 'firstNumbers'), { patched: [true, true], setting: E_ILLEGAL_METHOD_CALL, apartment: 0 });
});

test('once the DLLs have loaded, every delay-import entry is bound: no thunk is left to run', () => {
  // lld lists the delay-import table in the header; GNU ld's is found by its shape.
  assert.deepEqual(fresh(bodies, 'delayImportsAfterLoad'), [true, true]);
});

test('in a host that serves Node-API from a libnode.dll the add-on binds it there, and names what it lacks', () => {
  const host = path.join(path.dirname(addonPath), 'node_dll_host.exe');
  const output = execFileSync(host, [addonPath], { encoding: 'utf8' }).trim();
  assert.match(output, /^null\|bramlith: the host's Node-API lacks napi_\w+$/);
});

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
  assert.equal(result.noWindow, false);

  const values = registryValues(appKey('com.example.mta'));
  assert.deepEqual(Object.keys(values).sort(),
    ['CustomActivator', 'DisplayName', 'IconBackgroundColor', 'IconUri']);
  assert.deepEqual(registryValues(serverKey)['(Default)'], ['REG_SZ', `"${result.exe}" -ToastActivated`]);
});

test('bringToFront restores a minimized window of the application and brings it to the foreground', () => {
  const { window, before, brought, after } = fresh(bodies, 'windowInFront');
  assert.deepEqual(before.all, [{ handle: window, minimized: true }]);
  assert.equal(brought, true);
  assert.deepEqual([after.all, after.foreground], [[{ handle: window, minimized: false }], window]);
});

// The activation callback's marshalling proxy is registered in the test
// prefix (Windows ships it); a client process plays Windows.
const clientPath = path.join(process.env.BRAMLITH_BUILD || '', 'activate_client.exe');
const input = ['reply=héllo wörld — 张伟', 'pick=②'];
const expectedInput = { reply: 'héllo wörld — 张伟', pick: '②' };

test('an activation from another process reaches the right callback with its text and input intact', () => {
  const clsid = '{5B0E3C71-2A94-4C1D-9E6F-0D8A7B3C2E15}';
  const result = fresh(bodies, 'fromAnotherProcess',
    { clsid, tag: 'reply&to=张伟 café', other: 'no such tag — 𝄞', input });
  assert.deepEqual([result.registered, result.shown, result.hresults], [0, 0, [0, 0]]);
  assert.deepEqual(result.calls, [['tag', expectedInput], ['launch', 'no such tag — 𝄞', expectedInput]]);
});

test('a Toast\'s button and body, and a Worker\'s Toast, clicked from another process reach their Toasts with what the application wrote', () => {
  const result = fresh(bodies, 'toastFromAnotherProcess', { clsid: '{4F1C8E26-93B7-4A5D-8E02-6C7D1B9A3F54}', input });
  assert.deepEqual([result.registered, result.hresults, result.marked], [0, [0, 0, 0], true]);
  assert.deepEqual(result.clicks, [
    { arguments: 'like&c=9', userInput: expectedInput, actionIndex: 1, element: 'button' },
    { arguments: 'open&c=9', userInput: expectedInput, actionIndex: null, element: 'body' },
    ['worker', 'worker&c=1', expectedInput],
  ]);
});

test('in a single-threaded apartment whose messages a timer dispatches, clicks from another process arrive once, even while the thread is busy, and an event raised on it reaches its callback', () => {
  const result = fresh(bodies, 'singleThreadedApartment', { clsid: '{2E7B94C1-6A3D-4F05-8C12-B9D0E4A7F361}' });
  assert.deepEqual([result.apartment, result.registered, result.hresults, result.dismissed], [0, 0, [0, 0, 0], 0]);
  assert.equal(result.beforeItRan, 3, 'the event waits for the handler to return');
  assert.deepEqual(result.calls, [['first'], ['launch', 'elsewhere'], ['busy'], ['dismissed', 0, 0]]);
});

test('a click on the toast of a closed plain-Node application starts its script, which receives the click', async () => {
  const clsid = '{9D2F6A04-7C31-4E8B-B5A9-3F1E0C7D6B82}';
  const appDir = fs.mkdtempSync(path.join(os.tmpdir(), 'closed app '));
  const script = path.join(appDir, 'main.js');
  fs.copyFileSync(path.join(__dirname, 'closed_app.js'), script);
  fs.writeFileSync(path.join(appDir, 'config.json'), JSON.stringify({
    appId: 'com.example.closed', clsid,
    addon: path.join(process.env.BRAMLITH_BUILD, 'bramlith.node'),
    comApartment: path.join(process.env.BRAMLITH_BUILD, 'com_apartment.node'),
  }));
  const resultFile = path.join(appDir, 'result.json');
  const readResult = () => {
    const result = JSON.parse(fs.readFileSync(resultFile, 'utf8'));
    fs.rmSync(resultFile);
    return result;
  };

  const first = runNode([script]);
  assert.equal(first.status, 0, first.output);
  assert.deepEqual(readResult(), { argv: [script], registered: 0 });
  const commandLine = `"${process.execPath}" "${script}" -ToastActivated`;
  const userServerKey = `HKCU\\Software\\Classes\\CLSID\\${clsid}\\LocalServer32`;
  assert.deepEqual(registryValues(userServerKey)['(Default)'], ['REG_SZ', commandLine]);
  // Wine's HKEY_CLASSES_ROOT does not merge the per-user classes as Windows
  // does, so COM finds the command line only under the machine's classes.
  execFileSync('reg', ['add', `HKLM\\Software\\Classes\\CLSID\\${clsid}\\LocalServer32`, '/ve', '/d', commandLine, '/f']);

  const client = spawnSync(clientPath, [clsid, 'open&thread=42 — 张伟', ...input], { encoding: 'utf8', timeout: 60000 });
  assert.equal(client.stdout.trim(), '0', `the activation: ${client.stdout}${client.stderr}`);
  const deadline = Date.now() + 30000;
  while (!fs.existsSync(resultFile)) {
    assert.ok(Date.now() < deadline, 'the started application reported no click');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.deepEqual(readResult(), {
    argv: [script, '-ToastActivated', '-Embedding'], args: 'open&thread=42 — 张伟', input: expectedInput });
  fs.rmSync(appDir, { recursive: true, force: true });
});
