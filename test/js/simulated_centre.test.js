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
  assert.deepEqual(result.afterReset, { toasts: 0, registry: 0, classes: 0, servers: 0, showCalls: 0, starts: 0 });
  assert.equal(result.shownUnregistered, -2147483634, 'no registration since the fresh start');
  assert.deepEqual([result.registered, result.shown], [0, 0], 'the injected failure is gone');
  assert.equal(result.packagedRegistry, 0, 'the packaged flag set after the reset is seen');
  assert.equal(result.notifier, true, 'a packaged process shows through its default notifier');
});

test('a click with no activator registered is held, recorded as a start, and delivered at registration', linuxOnly, () => {
  const result = fresh(bodies, 'heldClicks');
  assert.equal(result.keptRegistry, 5);
  assert.deepEqual(result.held, [1, 1], 'S_FALSE: held');
  const start = {
    clsid: '{3C9A51E2-7B04-4D6F-A8E3-52F0C61B9D47}',
    commandLine: '"C:\\Program Files\\Simulated App\\app.exe" "C:\\app\\main.js" -ToastActivated -Embedding',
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
