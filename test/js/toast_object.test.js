'use strict';
// The Toast object over the add-on: every click routed to its Toast or to the
// onActivated handler without the mark that routes it, its events, and
// errors that throw. On the simulated Windows and, under Wine, through COM.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const bodies = require.resolve('./bodies/toast_object.js');
const onBoth = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to click' };

test('a click on a Toast\'s body or any of its buttons reaches that Toast, with what the application wrote; the rest reach onActivated', onBoth, () => {
  const { events, protocolButton } = fresh(bodies, 'routing');
  assert.deepEqual(events, [
    ['body', { arguments: 'open&c=9', userInput: {}, actionIndex: null }],
    ['reply', { arguments: 'send&c=9', userInput: { reply: 'On my way' }, actionIndex: 0 }],
    ['like', { arguments: 'like&c=9', userInput: {}, actionIndex: 1 }],
    ['handler', { arguments: 'open&c=9', userInput: {} }],
    ['handler', { arguments: 'from an earlier run', userInput: {} }],
    ['plain tag'],
    ['handler', { arguments: 'no tag at all', userInput: {} }],
  ], 'a removed toast\'s click, an earlier run\'s and an unmarked one reach the handler');
  assert.ok(protocolButton, 'a button whose press never reaches the application keeps its arguments');
});

test('a Toast tells of its dismissal and failure, updates and removes itself, and throws a BramlithError when Windows refuses', onBoth, () => {
  const result = fresh(bodies, 'events');
  assert.deepEqual(result.seen, [
    ['failing', 'failed', true, 'WPN_E_NOTIFICATION_DISABLED', -2143420143],
    ['timed out', 'dismissed', 2],
  ]);
  assert.deepEqual(result.names, ['download-7', 'downloads']);
  assert.deepEqual(result.updates, [['download-7', 'downloads', 'applied'], ['download-7', 'downloads', 'notFound']]);
  assert.deepEqual(result.afterRemoval, ['BramlithError', 'ERROR_NOT_FOUND',
    '0x80070490 ERROR_NOT_FOUND: no such toast is on screen or in the notification centre']);
  assert.deepEqual(result.refused, [
    ['TypeError', null, 'content must be toast XML or the input of toastXml'],
    ['TypeError', null, "a Toast tells of dismissals and failures by its 'dismissed' and 'failed' events"],
    ['RangeError', null, 'windowsTag must be 1 to 64 UTF-16 units long'],
    ['TypeError', null, 'options must be an object'],
    ['TypeError', null, 'toastXml: title must be a string'],
  ]);
});

test('once Toasts route, the application\'s own launch callback gets what no Toast and no handler takes', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'launchCallbackUnderneath'), [
    ['launch', 'elsewhere', { k: 'v' }], ['launch', 'old', {}],
  ]);
});

test('the click that started the application reaches the new run\'s handler, without the mark', { skip: !onSimulatedWindows }, () => {
  assert.deepEqual(fresh(bodies, 'coldStart'), { held: 1, clicks: [{ arguments: 'open&c=1', userInput: {} }] });
});
