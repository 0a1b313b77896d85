'use strict';
// What an application's own tests rely on in the simulated centre: a fresh
// start for each test, and clicks that start a closed application.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows } = require('./support/harness');

const bodies = require.resolve('./bodies/simulated_centre.js');
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };

test('reset forgets what the simulated Windows holds and what the add-on registered', linuxOnly, () => {
  const result = fresh(bodies, 'resetForgetsEverything');
  assert.deepEqual(result.afterReset, {
    toasts: 0, registry: 0, classes: 0, servers: 0, showCalls: 0, starts: 0,
    readings: { state: 5, executablePath: 'C:\\Program Files\\nodejs\\node.exe', elevated: false, sessionId: 1,
      apartment: -2147221008 },
  });
  assert.equal(result.inNoApartment, -2147221008, 'a fresh start is plain node.exe again, in no COM apartment');
  assert.equal(result.shownUnregistered, -2147483634, 'no registration since the fresh start');
  assert.deepEqual([result.registered, result.shown], [0, 0], 'the injected failure is gone');
  assert.equal(result.packagedRegistry, 0, 'the packaged flag set after the reset is seen');
  assert.equal(result.notifier, true, 'a packaged process shows through its default notifier');
});

test('bringToFront restores a window, and brings it in front only with the right a click gives; allowForeground hands that right on', linuxOnly, () => {
  const result = fresh(bodies, 'windowInFront');
  assert.equal(result.outside, false, 'outside a click the process has no right to the foreground');
  assert.deepEqual(result.afterOutside, { all: [{ handle: result.window, minimized: false }], foreground: null, allowedProcesses: [] },
    'but the window was restored');
  assert.deepEqual(result.inside, [true, true, true, true],
    'in the click\'s callback, a Buffer or a bigint, the right handed on, and in a Toast\'s listener');
  assert.equal(result.fromToast, true);
  assert.deepEqual([result.after.foreground, result.after.allowedProcesses], [result.window, [4242]]);
  assert.deepEqual([result.noWindow, result.allowOutside], [false, false]);
});

test('a click with no activator registered is held, recorded as a start, and delivered at registration', linuxOnly, () => {
  const result = fresh(bodies, 'heldClicks');
  assert.equal(result.keptRegistry, 5);
  assert.deepEqual(result.held, [1, 1], 'S_FALSE: held');
  const start = {
    clsid: '{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}',
    commandLine: '"C:\\Program Files\\nodejs\\node.exe" "C:\\app\\main.js" -ToastActivated -Embedding',
  };
  assert.deepEqual(result.starts, [start, start]);
  assert.equal(result.registered, 0);
  assert.deepEqual(result.calls, [['reply&to=4', { reply: 'On my way' }], ['second', {}], ['third', {}]],
    'held clicks in the order they came, before later ones');
  assert.equal(result.registeredClick, 0);
  assert.deepEqual(result.unknownApplication, [1, [{ clsid: null, commandLine: null }]],
    'after a whole reset the registry names no application to start');
});

test('a shown toast is drawn with the name its application registered and its data as updated', linuxOnly, () => {
  const { newest, first, missing } = fresh(bodies, 'previewOfShownToast');
  assert.match(newest, /<span class="app-name">Preview Chat<\/span>/);
  assert.match(newest, /<p class="title"[^>]*>Second<\/p>/);
  assert.match(first, /data-theme="light"/);
  assert.match(first, /<p class="title"[^>]*>First<\/p>/);
  assert.equal(missing, 'RangeError: no shown toast at index 2 (2 shown)');
});

test('clickToast and clickButton click what the shown toast offers, and refuse what a user cannot click', linuxOnly, () => {
  const { hresults, calls, refused } = fresh(bodies, 'clicksFromTheXml');
  assert.deepEqual(hresults, [0, 0, 0]);
  assert.deepEqual(calls, [['launch', 'mute', {}], ['launch', 'send&id=4', { reply: 'ok' }], ['tag', 'open&id=4', {}]]);
  const buttons = 'its buttons: #0 "Send" (arguments "send&id=4"), #1 "Snooze" (arguments "snooze"), ' +
    '#2 "Docs" (arguments "https://example.com"), #3 "Mute" (arguments "mute")';
  assert.deepEqual(refused, [
    `RangeError: the toast at index -1 has no button "Reply"; ${buttons}`,
    'RangeError: button #1 "Snooze" (arguments "snooze") is a system button: Windows handles it itself, and the application gets no click',
    'RangeError: button #2 "Docs" (arguments "https://example.com") is a protocol button: Windows opens its URI, and the application gets no click',
    'RangeError: no shown toast at index 1 (1 shown)',
    'RangeError: no shown toast at index 5 (1 shown)',
  ]);
});

test('a test file ends by itself, with resetAfterEach or without: stored callbacks hold no event loop here', linuxOnly, () => {
  const fs = require('node:fs');
  const os = require('node:os');
  const path = require('node:path');
  const { runNode, addonPath, simulatedPath } = require('./support/harness');
  for (const reset of ['centre.resetAfterEach();', '']) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-'));
    const file = path.join(dir, 'app.test.js');
    // This build's add-on and centre stand in for the installed package's.
    fs.writeFileSync(file, `
      const test = require('node:test');
      const assert = require('node:assert/strict');
      const { createSimulatedCentre } = require(${JSON.stringify(path.join(__dirname, '..', '..', 'lib', 'simulated-centre.js'))});
      const centre = createSimulatedCentre(require(${JSON.stringify(simulatedPath)}));
      const addon = require(${JSON.stringify(addonPath)});
      ${reset}
      test('stores callbacks, and a click it makes still reaches its callback', async () => {
        addon.registerForNotifications('com.example.ends', 'Ends', '');
        addon.appLaunchedViaToast(() => {});
        const clicked = new Promise((resolve) => addon.sendNotification('<toast/>', 'kept', resolve));
        addon.sendNotification('<toast/>', 'never clicked', () => {});
        centre.click('kept');
        await clicked;
      });`);
    const child = runNode(['--test', file], { timeout: 20000 });
    fs.rmSync(dir, { recursive: true, force: true });
    assert.equal(child.signal, null, `the test file did not end by itself (${reset || 'no reset'}):\n${child.output}`);
    assert.equal(child.status, 0, child.output);
  }
});
