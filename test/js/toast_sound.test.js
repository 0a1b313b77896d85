'use strict';
// A Toast's own sound: played once Windows has shown the toast and only
// when its banner pops up, a loop stopped by whatever takes the toast away,
// and a bad file refused before anything is shown.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, onSimulatedWindows, hostFixturePath } = require('./support/harness');

const bodies = require.resolve('./bodies/toast_sound.js');
const linuxOnly = { skip: !onSimulatedWindows && 'needs the simulated Windows' };
const onBoth = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to show toasts' };
const played = { played: true, reason: 'played' };
const notPlayed = (reason) => ({ played: false, reason });

test('a sound plays when Windows pops the banner up, and says why not when a reading holds it back', onBoth, () => {
  const table = [
    ['banner', played, 1],
    ['notifications off for the application', notPlayed('disabled'), 0],
    ['off by group policy', notPlayed('disabled'), 0],
    ['priority only', notPlayed('do-not-disturb'), 0],
    ['alarms only', notPlayed('do-not-disturb'), 0],
    ['a Windows that cannot say', played, 1],
    ['quiet time', notPlayed('user-busy'), 0],
    ['a full-screen game', notPlayed('user-busy'), 0],
    ['the state cannot be read', played, 1],
    ['popup suppressed', notPlayed('popup-suppressed'), 0],
    ["'always', with notifications off", played, 1],
    ['PlaySound fails', notPlayed('playback-failed'), 0],
  ];
  const settingOnly = ['banner', 'notifications off for the application', 'off by group policy', 'popup suppressed',
    "'always', with notifications off"];
  assert.deepEqual(fresh(bodies, 'readings'), onSimulatedWindows ? table
    : table.filter(([name]) => settingOnly.includes(name)).map(([name, heard]) => [name, heard, null]));
});

test('a Toast with a sound silences Windows\' own and keeps the rest of its XML', onBoth, () => {
  const { xml, problems } = fresh(bodies, 'silenced');
  assert.deepEqual(problems, [], 'nothing for the check to say of a sound of its own');
  assert.deepEqual(xml, [
    '<toast><visual><binding template="ToastGeneric"><text>Built</text></binding></visual><audio silent="true"/></toast>',
    '<toast><visual><binding template="ToastGeneric"><text>Raw</text></binding></visual><audio silent="true"/><actions/></toast>',
    '<toast><visual><binding template="ToastGeneric"><text>Quiet</text></binding></visual><audio silent="true"/><actions/></toast>',
  ]);
});

test('a loop stops when its toast goes, whichever way; a press that keeps the toast, and a sound that does not loop, play on', linuxOnly, () => {
  const result = fresh(bodies, 'loopEnds');
  assert.deepEqual(result.stopped, [
    ['clicked', true, 'activated'],
    ['dismissed by the user', true, 'dismissed'],
    ['timed out into the centre', true, 'dismissed'],
    ['failed', true, 'failed'],
    ['removed by remove()', true, 'removed'],
    ['removed with its group', true, 'removed'],
    ['cleared', true, 'removed'],
    ['shown again', true, 'replaced'],
    ['replaced by a toast of its tag', true, 'replaced'],
  ]);
  assert.equal(result.held, null, 'a pendingUpdate press left the loop playing until the next sound');
  assert.deepEqual(result.once, [false, null], 'a click does not cut a sound that does not loop');
});

test('under Wine the sound plays through winmm into the audio device, nothing plays while notifications are off, and a loop stops with its toast',
  { skip: !process.env.BRAMLITH_SOUND_OUT && 'needs Wine with ALSA\'s default device a file' }, (t) => {
    const result = fresh(bodies, 'playedIntoAFile');
    assert.deepEqual(result.heard, [played, notPlayed('disabled')]);
    assert.ok(result.samplesWritten >= 4000, `${result.samplesWritten} bytes of samples written`);
    assert.equal(result.samplesMatch, true, 'the device got the file\'s samples');
    assert.equal(result.fileAfterSilence, false, 'no stream was opened');
    // Were it still playing, 1.5 s more of it: tens of thousands of bytes.
    t.diagnostic(`bytes written after the ringing toast was removed: ${result.afterRemoval}`);
    assert.ok(result.afterRemoval < 4000, `${result.afterRemoval} bytes written after the toast was removed`);
  });

test('a sound file that is not a PCM WAV of at most 1 MiB throws when the Toast is made, and nothing is shown', onBoth, () => {
  const result = fresh(bodies, 'refused');
  const notPcm = (name, why) => ['TypeError', `sound.file: DIR/${name} is not a PCM WAV file: ${why}`];
  assert.deepEqual(result.refused, [
    ['TypeError', 'sound must be an object: { file, loop, when }'],
    ['TypeError', 'sound.file must be the absolute path of a WAV file'],
    ['TypeError', 'sound.file: DIR/missing.wav cannot be read (ENOENT)'],
    ['RangeError', `sound.file: DIR/big.wav is ${1024 * 1024 + 44} bytes; a Toast's sound is 1048576 at most`],
    notPcm('text.wav', 'it does not start as RIFF/WAVE'),
    notPcm('adpcm.wav', 'its samples are not PCM (format 2)'),
    notPcm('extensible.wav', 'its samples are not PCM (format 65534)'),
    notPcm('truncated.wav', 'its header says 5008 bytes and it has 844'),
    notPcm('long-data.wav', 'its "data" chunk runs past the end'),
    notPcm('data-first.wav', 'its data comes before its format chunk'),
    notPcm('odd-blocks.wav', 'its format (1 channels, 8000 Hz, 16 bits, blocks of 3) is not one of PCM'),
    ['TypeError', 'sound.loop must be a boolean'],
    ['TypeError', "sound.when must be 'banner' or 'always'"],
  ]);
  assert.deepEqual(result.fine, [null, null], 'stereo 16-bit PCM, and PCM in an extensible format chunk');
  assert.deepEqual(result.refusedByAddon, ['TypeError', "not a Toast's sound"], 'an image cut short never reaches Windows');
  assert.equal(result.shown, 0);
});
