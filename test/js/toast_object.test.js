'use strict';
// The Toast object over the add-on: every click routed by the add-on to its
// Toast or to the launch path without the mark that routes it, a Toast that
// lives as long as its toast, its events, and errors that throw. On the
// simulated Windows and, under Wine, through COM.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const bodies = require.resolve('./bodies/toast_object.js');
const onBoth = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to click' };
const click = (args, actionIndex, element, userInput = {}) => ({ arguments: args, userInput, actionIndex, element });

test('each element of a Toast reaches it with what the application wrote; the rest reach onActivated', onBoth, () => {
  const { events, protocolButton } = fresh(bodies, 'routing');
  assert.deepEqual(events, [
    ['body', click('open&c=9', null, 'body')],
    ['reply', click('send&c=9', 0, 'button', { reply: 'On my way' })],
    ['like', click('like&c=9', 1, 'button')],
    ['header', click('conversation&c=9', null, 'header')],
    ['handler', { arguments: 'open&c=9', userInput: {} }],
    ['handler', { arguments: 'open&c=9', userInput: {} }],
    ['handler', { arguments: 'from an earlier run', userInput: {} }],
    ['plain tag'],
    ['handler', { arguments: 'no tag at all', userInput: {} }],
    ['listener added after show()', 'like&c=9'],
  ], 'a place the toast lacks, a removed toast\'s click, an earlier run\'s and an unmarked one reach the handler');
  assert.ok(protocolButton, 'a button whose press never reaches the application keeps its arguments');
});

test('the history, the launch callback and a toast shown again see only what the application wrote', onBoth, () => {
  const result = fresh(bodies, 'marksNeverSeen');
  assert.deepEqual(result.listed, { launchArguments: 'open&c=9', marked: false });
  assert.ok(result.markLength > 0 && result.markLength <= 16, `a mark of ${result.markLength} units`);
  assert.equal(result.marksInShownBody, 1, 'shown again from the history, its body carries one mark');
  assert.deepEqual(result.clicks, [click('open&c=9', null, 'body')]);
  assert.equal(result.builtLength, 5120);
  for (const [name, message] of result.tooLarge) {  // built by the Toast, and given as XML
    assert.equal(name, 'RangeError');
    assert.match(message, /of 5\d{3} UTF-16 units with the \d+ that its clicks' marks take; Windows refuses more than 5120/);
  }
  assert.deepEqual(result.appLaunches, ['open&c=9'], 'an earlier run\'s click reaches the launch callback without its mark');
});

test('a Toast never takes the place of the application\'s launch callback', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'launchCallbackStays'), [
    ['launch', 'elsewhere', { k: 'v' }],
    ['launch', 'old', {}],
    ['toast', 'mine'],
    ['handler', 'after the handler'],
  ]);
});

test('a Worker\'s Toast and handler beside the main thread\'s each get their own thread\'s clicks', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'workerBesideMain'), [
    ['main toast', 'like&c=9'],
    ['worker toast', 'worker&c=1'],
    ['worker handler', 'unmarked'],  // the Worker stored its handler last
  ]);
});

test('held clicks reach the handler one call each, the newest 64: a handler that throws loses none', onBoth, () => {
  assert.deepEqual(fresh(bodies, 'heldClicksAndAThrow'),
    { seen: [64, 'c1', 'c2', 'first', 'second', 'third'], errors: ['the handler threw'] });
});

for (const way of ['clicked', 'dismissed', 'failed', 'removed', 'replaced', 'cleared', 'groupRemoved', 'unregistered']) {
  test(`200 Toasts are kept while their toasts can be clicked and collected once they are ${way}`, onBoth, () => {
    const result = fresh(bodies, 'lifeOfItsToast', { way });
    assert.equal(result.keptWhileClickable, 200);
    assert.equal(result.collected, 200);
    assert.equal(result.clicked, way === 'clicked' ? 200 : 0);
  });
}

test('a click queued before a Toast is shown again, removed or replaced reaches it; a pendingUpdate press keeps it', onBoth, () => {
  const { events } = fresh(bodies, 'queuedClicks');
  assert.deepEqual(events, [
    ['reshown', 'open&c=9'], ['reshown', 'open&c=9'],
    ['removed', 'open&c=9'], ['replaced', 'open&c=9'],
    ['typing', 'typing&c=9'], ['typing', 'typing&c=9'],
  ]);
});

test('each Toast\'s clicks run in the async context of its show() or its listener\'s, the handler in its own', onBoth, () => {
  const { seen } = fresh(bodies, 'asyncContext');
  assert.deepEqual(seen, [['first', 'first show'], ['handler', 'handler'], ['second', 'listener']]);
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
    ['TypeError', null, 'toastXml: launch must be a string'],
  ]);
  assert.equal(result.toStringCalls, 0, 'no application code runs while the content is checked');
});

test('the click that started the application reaches the new run\'s handler, without the mark', { skip: !onSimulatedWindows }, () => {
  assert.deepEqual(fresh(bodies, 'coldStart'), { held: 1, clicks: [{ arguments: 'open&c=1', userInput: {} }] });
});
