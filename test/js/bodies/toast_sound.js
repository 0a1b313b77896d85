'use strict';
// Bodies of the tests of a Toast's own sound: when it plays, what stops a
// loop, and the files refused before anything is shown. `windows` is the
// simulated centre on Linux and the host fixture under Wine.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const toastApi = ({ addon, libDir }) => require(path.join(libDir, 'toast.js')).createToastApi(() => addon);
const register = ({ addon, enterApartment }) => {
  enterApartment();
  return addon.registerForNotifications('com.example.sounds', 'Sounds', '');
};

// A WAV file's bytes: a format chunk of `format` (PCM, 1, by default)
// and `samples` bytes of data; `fields` overrides its header's numbers.
function wav({ format = 1, channels = 1, rate = 8000, bits = 8, samples = 800, fields = {}, dataFirst = false } = {}) {
  const fmt = Buffer.alloc(24);
  fmt.write('fmt ', 0, 'latin1');
  fmt.writeUInt32LE(16, 4);
  fmt.writeUInt16LE(format, 8);
  fmt.writeUInt16LE(channels, 10);
  fmt.writeUInt32LE(rate, 12);
  fmt.writeUInt32LE(rate * channels * bits / 8, 16);
  fmt.writeUInt16LE(fields.blockAlign ?? channels * bits / 8, 20);
  fmt.writeUInt16LE(bits, 22);
  const data = Buffer.alloc(8 + samples, 0x80);
  data.write('data', 0, 'latin1');
  data.writeUInt32LE(fields.dataSize ?? samples, 4);
  const body = Buffer.concat([Buffer.from('WAVE', 'latin1'), ...(dataFirst ? [data, fmt] : [fmt, data])]);
  const header = Buffer.alloc(8);
  header.write('RIFF', 0, 'latin1');
  header.writeUInt32LE(fields.riffSize ?? body.length, 4);
  return Buffer.concat([header, body]);
}

const folder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-sound-'));
const fileOf = (dir, name, bytes) => {
  const file = path.join(dir, name);
  fs.writeFileSync(file, bytes);
  return file;
};
const soundEvent = (toast) => new Promise((resolve) => toast.once('sound', resolve));

// Whether the sound plays, for each reading of Windows that may hold the
// banner back, as a table: [case, the 'sound' event, sounds played]. Under
// Wine, whose Windows tells only the notification setting, the cases of
// that setting, and the sounds uncounted (null).
exports.readings = async (context) => {
  const { windows } = context;
  const simulated = typeof windows.sounds === 'function';
  const file = fileOf(folder(), 'chime.wav', wav());
  const cases = [
    ['banner', () => {}],
    ['notifications off for the application', () => windows.setNotificationSetting(1)],
    ['off by group policy', () => windows.setNotificationSetting(3)],
    ['priority only', () => windows.setNotificationMode(1), {}, {}, simulated],
    ['alarms only', () => windows.setNotificationMode(2), {}, {}, simulated],
    ['a Windows that cannot say', () => windows.setNotificationMode(null), {}, {}, simulated],
    ['quiet time', () => windows.setUserNotificationState(6), {}, {}, simulated],
    ['a full-screen game', () => windows.setUserNotificationState(3), {}, {}, simulated],
    ['the state cannot be read', () => windows.setUserNotificationState(-2147467259), {}, {}, simulated],
    ['popup suppressed', () => {}, { suppressPopup: true }],
    ["'always', with notifications off", () => windows.setNotificationSetting(1), {}, { when: 'always' }],
    ['PlaySound fails', () => windows.fail('PlaySound', 0), {}, {}, simulated],
  ];
  const outcomes = [];
  register(context);
  for (const [name, arrange, options = {}, sound = {}, here = true] of cases) {
    if (!here) continue;
    if (simulated) {
      windows.reset();
      register(context);
    }
    windows.setNotificationSetting(0);
    arrange();
    const { Toast } = toastApi(context);
    const toast = new Toast({ title: name }, { ...options, sound: { file, ...sound } });
    toast.show();
    const heard = await soundEvent(toast);  // added after show(): the event comes after it returns
    const played = simulated ? windows.sounds() : null;
    outcomes.push([name, heard, played?.length ?? null]);
    if (played?.length > 0 && !played[0].bytes.equals(fs.readFileSync(file))) throw new Error('another sound played');
  }
  windows.setNotificationSetting(0);
  return outcomes;
};

// The XML a Toast with a sound shows: Windows' own sound silenced, the
// rest as written; and what the check finds in it.
exports.silenced = (context) => {
  const { windows, libDir } = context;
  const { checkToastXml } = require(path.join(libDir, 'preview', 'check.js'));
  register(context);
  const { Toast } = toastApi(context);
  const sound = { file: fileOf(folder(), 'chime.wav', wav()) };
  const shownXml = (content) => {
    new Toast(content, { sound }).show();
    return windows.shownToasts().at(-1).xml;
  };
  const shown = [
    shownXml({ title: 'Built', audio: { src: 'ms-winsoundevent:Notification.Mail' } }),
    shownXml('<toast><visual><binding template="ToastGeneric"><text>Raw</text></binding></visual>' +
      '<audio src="ms-winsoundevent:Notification.Looping.Alarm" loop="true"/><actions/></toast>'),
    shownXml('<toast><visual><binding template="ToastGeneric"><text>Quiet</text></binding></visual><actions/></toast>'),
  ];
  return {
    xml: shown.map((xml) => xml.replace(/ launch="[^"]*"/, '')),
    problems: shown.flatMap((xml) => checkToastXml(xml, { sound: true }).map((problem) => problem.code)),
  };
};

// What stops a loop: each way a toast goes, as [way, stoppedBy], and the
// presses and ends that leave a sound playing.
exports.loopEnds = async (context) => {
  const { windows, addon } = context;
  register(context);
  const { Toast } = toastApi(context);
  const file = fileOf(folder(), 'ring.wav', wav());
  const ways = {
    clicked: () => windows.clickToast(),
    'dismissed by the user': () => windows.dismiss(-1, 0),
    'timed out into the centre': () => windows.dismiss(-1, 2),
    failed: () => windows.failShown(-1, -2143420143),
    'removed by remove()': (toast) => toast.remove(),
    'removed with its group': () => addon.removeNotificationGroup('calls'),
    cleared: () => addon.clearNotifications(),
    'shown again': (toast) => toast.show(),
    'replaced by a toast of its tag': () => addon.sendNotification(
      '<toast><visual><binding template="ToastGeneric"><text>x</text></binding></visual></toast>',
      'other', () => {}, { windowsTag: 'call-1', group: 'calls' }),
  };
  const stopped = [];
  for (const [way, end] of Object.entries(ways)) {
    const toast = new Toast({ title: way, launch: way, buttons: [{ content: 'Hold', arguments: 'hold', afterActivation: 'pendingUpdate' }] },
      { windowsTag: 'call-1', group: 'calls', sound: { file, loop: true } });
    const gone = new Promise((resolve) => {
      for (const event of ['activated', 'dismissed', 'failed']) toast.once(event, resolve);
    });
    toast.show();
    const index = windows.sounds().length - 1;
    end(toast);
    if (['clicked', 'dismissed by the user', 'timed out into the centre', 'failed'].includes(way)) await gone;
    stopped.push([way, windows.sounds()[index].loop, windows.sounds()[index].stoppedBy]);
  }
  // A press that leaves the toast for its update, and the end of a sound
  // that does not loop, leave it playing; a new sound takes its place.
  const held = new Toast({ title: 'held', buttons: [{ content: 'Hold', arguments: 'hold', afterActivation: 'pendingUpdate' }] },
    { sound: { file, loop: true } });
  const pressed = new Promise((resolve) => held.once('activated', resolve));
  held.show();
  windows.clickButton('Hold');
  await pressed;
  const once = new Toast({ title: 'once', launch: 'once' }, { sound: { file } });
  const clicked = new Promise((resolve) => once.once('activated', resolve));
  once.show();
  windows.clickToast();
  await clicked;
  const [heldSound, onceSound] = windows.sounds().slice(-2);
  return { stopped, held: heldSound.stoppedBy, once: [onceSound.loop, onceSound.stoppedBy], total: windows.sounds().length };
};

// Sound options and files refused when the Toast is made: [name, message],
// and how many toasts were shown meanwhile.
exports.refused = (context) => {
  const { windows, addon } = context;
  register(context);
  const { Toast } = toastApi(context);
  const dir = folder();
  const file = (name, bytes) => fileOf(dir, name, bytes);
  const extensible = wav({ format: 0xFFFE });
  const thrown = (sound) => {
    try {
      new Toast({ title: 'x' }, { sound });
      return null;
    } catch (error) {
      return [error.name, error.message.replace(dir, 'DIR').replaceAll('\\', '/')];
    }
  };
  const bad = [
    'chime.wav',
    { file: 'chime.wav' },
    { file: path.join(dir, 'missing.wav') },
    { file: file('big.wav', wav({ samples: 1024 * 1024 })) },
    { file: file('text.wav', Buffer.from('not a sound at all')) },
    { file: file('adpcm.wav', wav({ format: 2 })) },
    { file: file('extensible.wav', extensible) },
    { file: file('truncated.wav', wav({ fields: { riffSize: 5000 } })) },
    { file: file('long-data.wav', wav({ fields: { dataSize: 5000 } })) },
    { file: file('data-first.wav', wav({ dataFirst: true })) },
    { file: file('odd-blocks.wav', wav({ bits: 16, fields: { blockAlign: 3 } })) },
    { file: file('fine.wav', wav()), loop: 'yes' },
    { file: file('fine2.wav', wav()), when: 'later' },
  ];
  const refusedByAddon = (() => {
    try {
      const [number] = addon.newToastMarks(0);
      addon.showToast('<toast/>', number, [], [], {}, () => {}, { wav: wav().subarray(0, 40), loop: false });
      return null;
    } catch (error) {
      return [error.name, error.message];
    }
  })();
  return {
    refused: bad.map(thrown),
    fine: [thrown({ file: file('stereo16.wav', wav({ channels: 2, bits: 16 })) }),
      thrown({ file: file('pcm-extensible.wav', pcmExtensible()) })],
    refusedByAddon,
    shown: windows.shownToasts().length,
  };
};

// Under Wine, where winmm plays into a file (ALSA's default device): the
// samples of a sound played, what the file held after a toast shown while
// notifications were off, and how far a loop went on after its toast was
// removed.
exports.playedIntoAFile = async (context) => {
  const { windows, until } = context;
  const out = process.env.BRAMLITH_SOUND_OUT;
  register(context);
  const { Toast } = toastApi(context);
  const samples = 4000;
  const file = fileOf(folder(), 'chime.wav', wav({ samples }));
  const heard = [];
  const playInto = async (title) => {
    fs.rmSync(out, { force: true });
    const toast = new Toast({ title }, { sound: { file } });
    toast.show();
    heard.push(await soundEvent(toast));
  };
  await playInto('heard');
  // Each stream opens the file afresh: read it once the whole sound is in.
  await until(() => fs.existsSync(out) && fs.statSync(out).size >= samples, { what: 'the samples in the file' });
  const written = fs.readFileSync(out);
  windows.setNotificationSetting(1);
  await playInto('not heard');
  await new Promise((resolve) => setTimeout(resolve, 1000));  // as long as the sound lasts, and more
  const fileAfterSilence = fs.existsSync(out);
  windows.setNotificationSetting(0);
  fs.rmSync(out, { force: true });
  const ringing = new Toast({ title: 'ringing' }, { sound: { file, loop: true } });
  ringing.show();
  await until(() => fs.existsSync(out) && fs.statSync(out).size >= 2 * samples, { what: 'the loop played twice' });
  ringing.remove();
  const atRemoval = fs.statSync(out).size;
  await new Promise((resolve) => setTimeout(resolve, 1500));  // three more times round, were it still playing
  return {
    heard,
    samplesWritten: written.length,
    samplesMatch: written.subarray(0, samples).equals(wav({ samples }).subarray(-samples)),
    fileAfterSilence,
    afterRemoval: fs.statSync(out).size - atRemoval,
  };
};

// WAVE_FORMAT_EXTENSIBLE with the PCM subformat.
function pcmExtensible() {
  const fmt = Buffer.alloc(8 + 40);
  fmt.write('fmt ', 0, 'latin1');
  fmt.writeUInt32LE(40, 4);
  fmt.writeUInt16LE(0xFFFE, 8);
  fmt.writeUInt16LE(2, 10);
  fmt.writeUInt32LE(44100, 12);
  fmt.writeUInt32LE(44100 * 4, 16);
  fmt.writeUInt16LE(4, 20);
  fmt.writeUInt16LE(16, 22);
  fmt.writeUInt16LE(22, 24);
  fmt.writeUInt16LE(16, 26);
  fmt.writeUInt32LE(3, 28);
  Buffer.from('0100000000001000800000aa00389b71', 'hex').copy(fmt, 32);
  const data = Buffer.alloc(8 + 16);
  data.write('data', 0, 'latin1');
  data.writeUInt32LE(16, 4);
  const body = Buffer.concat([Buffer.from('WAVE', 'latin1'), fmt, data]);
  const header = Buffer.alloc(8);
  header.write('RIFF', 0, 'latin1');
  header.writeUInt32LE(body.length, 4);
  return Buffer.concat([header, body]);
}

exports.wav = wav;
