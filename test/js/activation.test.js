'use strict';
// Activations delivered through COM on native threads reach the right
// JavaScript callback: on the simulated Windows, and under Wine through its
// COM with the host fixture as the clicking user.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, runNode, onSimulatedWindows, hostFixturePath, addonPath, simulatedPath } = require('./support/harness');

const bodies = require.resolve('./bodies/activation.js');
const options = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to click through' };
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };
// What Node's own encoding makes of a JavaScript string, read back.
const asNodeReadsIt = (text) => Buffer.from(text, 'utf8').toString('utf8');

test('a matching tag calls its callback once with the user input; then it is forgotten', options, () => {
  const result = fresh(bodies, 'tagOnceThenLaunch');
  assert.deepEqual(result.calls, [['t1', {}, 't1'], ['launch', 't1', {}]]);
  assert.deepEqual(result.hresults, [0, 0]);
});

test('launch arguments are matched and handed on as UTF-8 text', options, () => {
  const cases = [
    { name: 'unmatched arguments reach the launch callback', tags: ['t1'], clicks: ['action=open&id=7'] },
    { name: 'matching is exact and case-sensitive', tags: ['Tag'], clicks: ['tag', 'Tag ', 'Tag'] },
    { name: 'empty arguments without a tag ""', tags: [], clicks: [''] },
    { name: 'empty arguments match the tag ""', tags: [''], clicks: [''] },
    { name: 'a null arguments pointer is the empty string', tags: [''], clicks: [null] },
    { name: 'é, CJK and a surrogate pair match and arrive intact', tags: ['café', '\u{1F514}'],
      clicks: ['café', 'reply&to=张伟', '\u{1F514}', 'e\u0301'] },
    { name: 'strings that once collided are three keys', tags: ['a\u4E00b', 'a\u0100b', 'a\u0000b'],
      clicks: ['a\u4E00b', 'a\u0100b', 'a\u0200b'] },
    { name: 'an unpaired surrogate reads as U+FFFD on both sides', tags: ['x\uD800'],
      clicks: ['x\uD800', '\uDC00y'] },
  ];
  for (const c of cases) {
    const calls = fresh(bodies, 'routeClicks', { tags: c.tags, clicks: c.clicks });
    const expected = c.clicks.map((click) => {
      const text = asNodeReadsIt(click ?? '');
      const tag = c.tags.find((t) => asNodeReadsIt(t) === text);
      return tag === undefined ? ['launch', text] : ['tag', tag];
    });
    // A tag's callback serves one click; later ones go to the launch callback.
    const seen = new Set();
    for (const call of expected) {
      if (call[0] === 'tag' && seen.has(call[1])) call.splice(0, 2, 'launch', asNodeReadsIt(call[1]));
      else seen.add(call[1]);
    }
    assert.deepEqual(calls, expected, c.name);
  }
});

test('user input arrives as a plain object of own properties, with the launch arguments', options, () => {
  const cases = [
    { name: 'none', input: [], own: [] },
    { name: 'a reply and a selection', input: [['reply', 'see you at 5 — 张伟'], ['when', 'tomorrow']],
      own: [['reply', 'see you at 5 — 张伟', true], ['when', 'tomorrow', true]] },
    { name: 'ids that name Object.prototype members are own data properties', input: [['__proto__', 'p'], ['constructor', 'c'], ['toString', 't']],
      own: [['__proto__', 'p', true], ['constructor', 'c', true], ['toString', 't', true]] },
    { name: 'a null id or value reads as empty', input: [[null, 'v'], ['k', null]], own: [['', 'v', true], ['k', '', true]] },
    { name: 'a later entry with the same id wins', input: [['dup', '1'], ['dup', '2']], own: [['dup', '2', true]] },
  ];
  for (const c of cases) {
    const seen = fresh(bodies, 'userInput', { input: c.input });
    const input = { plain: true, own: c.own };
    assert.deepEqual(seen, [['launch', 'button', input], ['tag', 2, 'reply', input]], c.name);
  }
});

test('without a matching tag or a launch callback nothing is called and Activate succeeds', options, () => {
  assert.deepEqual(fresh(bodies, 'nothingStored'), [0, 0]);
});

test('a callback that is not a function is stored as none: its tag falls back once', options, () => {
  assert.deepEqual(fresh(bodies, 'unwrappedCallback'), { thrown: 'Error', calls: ['broken', 'broken'] });
});

test('a tag that is not a string throws, yet its callback is stored under the empty tag', options, () => {
  assert.deepEqual(fresh(bodies, 'tagOfAnotherType'), { thrown: 'TypeError', calls: [{}] });
});

test('a second callback for a tag replaces the first; a second launch callback replaces the first', options, () => {
  assert.deepEqual(fresh(bodies, 'replacing'), [['f2', {}, 't'], ['launch2', 't', {}]]);
});

test('activations of one tag on many threads at once call its callback exactly once', options, () => {
  assert.deepEqual(fresh(bodies, 'sameTagOnManyThreads'), { tagCalls: 20, launches: 20 * 15 });
});

test('callbacks of a Worker that has ended are dropped; its tags reach the main thread', options, () => {
  const result = fresh(bodies, 'workerThatEnded');
  assert.deepEqual(result.whileAlive, [0]);
  assert.deepEqual(result.afterWorker, [0, 0]);
  assert.deepEqual(result.launches.sort(), ['anything', 'from-worker']);
});

test('a callback runs in the async context of the call that stored it', options, () => {
  assert.deepEqual(fresh(bodies, 'asyncContext'), [['launch', 'launch store'], ['tag', 'tag store']]);
});

test('a callback that throws reaches uncaughtException, or ends the process with code 1', options, () => {
  for (const where of ['tag', 'launch']) {
    assert.equal(fresh(bodies, 'throwingCallback', { where, listener: true }), 'heard', where);
    let error = null;
    try { fresh(bodies, 'throwingCallback', { where, listener: false }); } catch (e) { error = e; }
    assert.ok(error, `${where}: the process went on`);
    assert.match(error.message, /ended without a result \(status 1,/, where);
    assert.match(error.message, new RegExp(`Error: thrown by the ${where} callback`), where);
    assert.doesNotMatch(error.message, /DEP0168/, where);
  }
});

test('a clear releases only the callbacks of the toasts it cleared', options, () => {
  assert.deepEqual(fresh(bodies, 'clearUnderAnotherId'), [['tag', 'first'], ['launch', 'second']]);
});

test('a launch click reaches the callback stored when it arrived', options, () => {
  assert.deepEqual(fresh(bodies, 'launchClickKeepsItsCallback', { replacement: 'function' }),
    { calls: [['first', 'queued before'], ['second', 'after']], thrown: null });
  assert.deepEqual(fresh(bodies, 'launchClickKeepsItsCallback', { replacement: 'not a function' }),
    { calls: [['first', 'queued before'], ['third', 'after']], thrown: 'Invalid argument' });
});

test('clicks with no launch callback are held in order, the newest 64, for the next one stored', options, () => {
  for (const clicks of [3, 64, 70]) {
    const { result, received } = fresh(bodies, 'heldUntilStored', { clicks, bound: 64 });
    assert.equal(result, 0);
    const first = Math.max(0, clicks - 64);
    assert.deepEqual(received, Array.from({ length: clicks - first }, (_, i) => `click-${first + i}`), `${clicks} clicks`);
  }
});

test('a failed show over a stored tag keeps the new callback for the toast still shown', linuxOnly, () => {
  assert.deepEqual(fresh(bodies, 'failedShowOverAStoredTag'), { failed: -2147024882, calls: [['second']] });
});

// Released callbacks do not keep the application's event loop alive: each
// of these scripts ends by itself.
test('callbacks that can no longer be called let the process end by itself', linuxOnly, () => {
  const prelude = `
    const addon = require(${JSON.stringify(addonPath)});
    const simulated = require(${JSON.stringify(simulatedPath)});
    simulated.enterMultithreadedApartment();
    addon.registerForNotifications('com.example.app', 'Example', '');`;
  const cases = [
    { name: 'replaced, then clicked', script: `
        addon.sendNotification('<toast/>', 't', () => console.log('first'));
        addon.sendNotification('<toast/>', 't', () => console.log('second'));
        simulated.activate(['t']);`, output: 'second\n' },
    { name: 'a toast whose showing failed', script: `
        simulated.fail('Show', -2147024882);
        console.log(addon.sendNotification('<toast/>', 't', () => console.log('never')));`, output: '-2147024882\n' },
    { name: 'toasts removed by clearNotifications', script: `
        addon.sendNotification('<toast/>', 'a', () => {});
        addon.sendNotification('<toast/>', 'b', () => {});
        addon.clearNotifications();
        simulated.activate(['a']);`, output: '' },
    { name: 'clicks held for want of a launch callback, the oldest dropped beyond 64, said by the trace', script: `
        for (let i = 0; i < 66; ++i) simulated.activate(['held-' + i]);`,
      env: { BRAMLITH_TRACE: '1' },
      output: /^(BRAMLITH \d+: no launch callback is stored and 64 clicks are held: the oldest was dropped\n){2}$/ },
    { name: 'a fresh start of the simulated centre', script: `
        addon.sendNotification('<toast/>', 't', () => {});
        addon.appLaunchedViaToast(() => {});
        simulated.startAfresh(false);`, output: '' },
  ];
  for (const c of cases) {
    const child = runNode(['-e', prelude + c.script], { timeout: 10000, env: c.env });
    assert.equal(child.signal, null, `${c.name}: the process had to be killed: a callback kept it alive`);
    assert.equal(child.status, 0, `${c.name}: ${child.output}`);
    if (c.output instanceof RegExp) {
      assert.match(child.output, c.output, c.name);
    } else {
      assert.equal(child.output, c.output, c.name);
    }
  }
});
