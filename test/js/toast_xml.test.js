'use strict';
// The toast XML builder escapes everything it is given, and what it builds
// loads as XML.
const test = require('node:test');
const assert = require('node:assert/strict');
const { toastXml } = require('../../lib/toast-xml');
const { fresh, onSimulatedWindows } = require('./support/harness');

const hostile = 'a<b>&c"d\'e\u0001f\u0000g\n\ud800';

test('every field is escaped, and text XML cannot hold becomes U+FFFD', () => {
  const cases = [
    { field: 'title', content: { title: hostile }, expected: '<text>a&lt;b&gt;&amp;c"d\'e\uFFFDf\uFFFDg\n\uFFFD</text>' },
    { field: 'body', content: { body: [hostile] }, expected: '<text>a&lt;b&gt;&amp;c"d\'e\uFFFDf\uFFFDg\n\uFFFD</text>' },
    { field: 'image', content: { image: `file:///${hostile}` }, expected: '<image src="file:///a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"/>' },
    { field: 'button content', content: { buttons: [{ content: hostile, arguments: 'x' }] }, expected: 'content="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"' },
    { field: 'button arguments', content: { buttons: [{ content: 'x', arguments: hostile }] }, expected: 'arguments="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"' },
    { field: 'launch', content: { launch: hostile }, expected: '<toast launch="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD">' },
  ];
  for (const { field, content, expected } of cases) {
    assert.ok(toastXml(content).includes(expected), `${field}: ${toastXml(content)}`);
  }
  assert.ok(toastXml({ title: '\u{1F514}' }).includes('\u{1F514}'), 'a surrogate pair is kept');
});

test('fields of the wrong type are refused', () => {
  for (const content of [{ title: 5 }, { body: [null] }, { buttons: 'x' }, { buttons: [null] }, { buttons: [{ content: 'x' }] }]) {
    assert.throws(() => toastXml(content), TypeError, JSON.stringify(content));
  }
});

test('what the builder makes loads in the XML document and keeps an injection attempt as text',
  { skip: !onSimulatedWindows && 'needs the simulated Windows' }, () => {
  const xml = toastXml({
    title: hostile, body: ['</text></binding><binding>', 'x'], image: 'C:\\a b\\c.png',
    buttons: [{ content: '" activationType="protocol', arguments: 'id=1&x="2"' }], launch: '"/><toast>',
  });
  const result = fresh(require.resolve('./bodies/toast_flow.js'), 'showAsIs', { xml });
  assert.equal(result.shown, 0);
  assert.equal(result.toasts[0].xml, xml);
  assert.equal((xml.match(/<action /g) || []).length, 1);
  assert.equal((xml.match(/<binding /g) || []).length, 1);
});

const { checkToastXml } = require('../../lib/preview/check');

// The four everyday toasts, built with the builder alone.
const EVERYDAY = {
  message: {
    launch: 'open&conversation=9', title: 'Ada Lovelace', body: 'Are we still on for lunch?', attribution: 'via Chat',
    hero: { src: 'file:///C:/Users/me/AppData/Local/Chat/lunch.jpg', alt: 'The café' },
    appLogo: { src: 'C:\\Users\\me\\AppData\\Local\\Chat\\ada.png', crop: 'circle' },
    displayTimestamp: new Date(Date.UTC(2026, 11, 23, 12, 30)),
    inputs: [{ id: 'reply', placeholder: 'Reply' }],
    buttons: [
      { content: 'Send', arguments: 'reply&conversation=9', inputId: 'reply', imageUri: 'file:///C:/Chat/send.png' },
      { content: 'Like', arguments: 'like&conversation=9', activationType: 'background' },
      { content: 'Mute conversation', arguments: 'mute&conversation=9', placement: 'contextMenu' },
    ],
    header: { id: 'conversation-9', title: 'Lunch', arguments: 'open&conversation=9' },
  },
  download: {
    launch: 'downloads', title: 'Downloading report.pdf', duration: 'long',
    progress: { title: 'report.pdf', value: '{progressValue}', valueText: '{progressText}', status: 'Downloading…' },
    buttons: [{ content: 'Cancel', arguments: 'cancel&download=7', activationType: 'background' },
      { content: 'Show in folder', arguments: 'file:///C:/Users/me/Downloads/', activationType: 'protocol' }],
  },
  reminder: {
    scenario: 'reminder', launch: 'event=42', title: 'Dentist', body: ['14:30 – 15:00', 'Harley Street 12'],
    inputs: [{ id: 'snooze', title: 'Remind me again in', defaultInput: '15',
      choices: [{ id: '5', content: '5 minutes' }, { id: '15', content: '15 minutes' }, { id: '60', content: '1 hour' }] }],
    buttons: [{ content: '', arguments: 'snooze', activationType: 'system', inputId: 'snooze' },
      { content: '', arguments: 'dismiss', activationType: 'system' }],
    audio: { src: 'ms-winsoundevent:Notification.Reminder' },
  },
  incomingCall: {
    scenario: 'incomingCall', launch: 'call=3', title: 'Grace Hopper', body: 'Incoming video call',
    appLogo: { src: 'file:///C:/Calls/grace.png', crop: 'circle' },
    buttons: [
      { content: 'Answer', arguments: 'answer&call=3', style: 'Success', imageUri: 'file:///C:/Calls/answer.png' },
      { content: 'Decline', arguments: 'decline&call=3', style: 'Critical', activationType: 'background',
        imageUri: 'file:///C:/Calls/decline.png' },
    ],
    audio: { src: 'ms-winsoundevent:Notification.Looping.Call', loop: true },
  },
};

test('the everyday toasts are built from the builder alone, with nothing Windows would refuse', () => {
  const xml = Object.fromEntries(Object.entries(EVERYDAY).map(([name, content]) => [name, toastXml(content)]));
  for (const [name, text] of Object.entries(xml)) assert.deepEqual(checkToastXml(text), [], name);
  assert.match(xml.message, /^<toast launch="open&amp;conversation=9" displayTimestamp="2026-12-23T12:30:00.000Z">/);
  assert.match(xml.message, /<header id="conversation-9" title="Lunch" arguments="open&amp;conversation=9"\/><visual>/);
  assert.match(xml.message, /<image placement="appLogoOverride" src="C:\\Users\\me\\AppData\\Local\\Chat\\ada.png" hint-crop="circle"\/>/);
  assert.match(xml.message, /<action content="Mute conversation" arguments="mute&amp;conversation=9" placement="contextMenu"\/>/);
  assert.match(xml.download, /<progress title="report.pdf" value="\{progressValue\}" valueStringOverride="\{progressText\}" status="Downloading…"\/>/);
  assert.match(xml.reminder, /<action content="" arguments="snooze" activationType="system" hint-inputId="snooze"\/>/);
  assert.match(xml.incomingCall, /^<toast launch="call=3" scenario="incomingCall" useButtonStyle="true">/);
  assert.match(xml.incomingCall, /<audio src="ms-winsoundevent:Notification.Looping.Call" loop="true"\/><\/toast>$/);
});

test('the builder says what Microsoft\'s samples say: most lines, a circled inline image, a toast kept for an update, the package\'s relative images', () => {
  const xml = toastXml({
    title: { text: 'Ada', maxLines: 1 }, body: ['Calling', { text: 'from the office', maxLines: 2 }],
    image: { src: 'images/ada.png', crop: 'circle' },
    buttons: [{ content: 'Keep', arguments: 'keep', activationType: 'background', afterActivation: 'pendingUpdate' }],
  });
  assert.match(xml, /<text hint-maxLines="1">Ada<\/text><text>Calling<\/text><text hint-maxLines="2">from the office<\/text>/);
  assert.match(xml, /<image src="images\/ada.png" hint-crop="circle"\/>/);
  assert.match(xml, /<action content="Keep" arguments="keep" activationType="background" afterActivationBehavior="pendingUpdate"\/>/);
  assert.deepEqual(checkToastXml(xml, { packageIdentity: true }), [], 'a relative image is the package\'s');
  const forecast = toastXml({ title: 'Weather', groups: [[
    { weight: 1, items: [{ text: 'Mon', style: 'caption', align: 'center' }, { image: 'C:\\sun.png', removeMargin: true }] },
    { weight: 2, textStacking: 'center', items: [{ text: 'Sunny', maxLines: 1 }] }]] });
  assert.match(forecast, /<group><subgroup hint-weight="1"><text hint-style="caption" hint-align="center">Mon<\/text>/);
  assert.match(forecast, /<image src="C:\\sun.png" hint-removeMargin="true"\/><\/subgroup><subgroup hint-weight="2" hint-textStacking="center"><text hint-maxLines="1">Sunny<\/text><\/subgroup><\/group>/);
  assert.deepEqual(checkToastXml(forecast), []);
  const call = toastXml({ title: 'Ada', body: 'Incoming call', scenario: 'incomingCall', callCenterAlign: true,
    image: { src: 'C:\\ada.png', crop: 'circle' }, buttons: [{ content: 'Answer', arguments: 'answer' }] });
  assert.match(call, /<text hint-callScenarioCenterAlign="true">Ada<\/text><text hint-callScenarioCenterAlign="true">Incoming call<\/text>/);
});

test('the builder refuses what Windows refuses or drops, naming the field', () => {
  const many = (n, make) => Array.from({ length: n }, (_, i) => make(i));
  const cases = [
    [{ title: 'a', body: ['b', 'c', 'd'] }, RangeError, 'toastXml: title and body hold 4 lines; Windows shows 3 at most'],
    [{ inputs: many(6, (i) => ({ id: `i${i}` })) }, RangeError, 'toastXml: inputs hold 6; Windows shows 5 at most'],
    [{ buttons: many(6, (i) => ({ content: 'b', arguments: `b${i}` })) }, RangeError,
      'toastXml: buttons hold 6; Windows shows 5 at most, context-menu items included'],
    [{ inputs: [{ id: 's', choices: many(6, (i) => ({ id: `${i}`, content: 'c' })) }] }, RangeError,
      'toastXml: inputs[0].choices must hold 1 to 5 choices: Windows shows no more'],
    [{ inputs: [{ id: 'x' }, { id: 'x' }] }, RangeError, 'toastXml: inputs[1].id is used twice: "x"'],
    [{ buttons: [{ content: 'Send', arguments: 's', inputId: 'reply' }] }, RangeError,
      'toastXml: buttons[0].inputId names no input of this toast: "reply"'],
    ...['ftp://example.com/lunch.jpg', '/home/ada/lunch.jpg'].map((hero) => [{ hero }, RangeError,
      'toastXml: hero must be a file:/// URI, an absolute Windows path (C:\\..., \\\\server\\...), a path relative ' +
      `to the package, or an http(s), ms-appx or ms-appdata URI: "${hero}" is none`]),
    [{ title: { text: 't', maxLines: 5 } }, RangeError, 'toastXml: title.maxLines must be an integer from 1 to 4'],
    [{ body: [{ maxLines: 2 }] }, TypeError, 'toastXml: body line 1.text must be a string'],
    [{ image: { src: 'C:\\a.png', crop: 'round' } }, TypeError, "toastXml: image.crop must be 'circle' or 'default'"],
    [{ groups: [[{ weight: 0 }]] }, RangeError, 'toastXml: groups[0][0].weight must be an integer from 1 to 99'],
    [{ groups: [[{ items: [{ text: 'x', style: 'huge' }] }]] }, TypeError, /^toastXml: groups\[0\]\[0\]\.items\[0\]\.style must be 'caption', /],
    [{ groups: ['column'] }, TypeError, 'toastXml: groups[0] must be an array'],
    [{ callCenterAlign: true }, RangeError, "toastXml: callCenterAlign is for scenario 'incomingCall' only"],
    [{ buttons: [{ content: 'b', arguments: 'b', afterActivation: 'stay' }] }, TypeError,
      "toastXml: buttons[0].afterActivation must be 'default' or 'pendingUpdate'"],
    [{ appLogo: { src: 'C:\\a.png', crop: 'square' } }, TypeError, "toastXml: appLogo.crop must be 'circle' or 'default'"],
    [{ buttons: [{ content: 'b', arguments: 'b', style: 'Green' }] }, TypeError,
      "toastXml: buttons[0].style must be 'Success' or 'Critical'"],
    [{ buttons: [{ content: '', arguments: 'later', activationType: 'system' }] }, TypeError,
      "toastXml: buttons[0].arguments must be 'snooze' or 'dismiss'"],
    [{ scenario: 'alarm', buttons: [{ content: 'm', arguments: 'm', placement: 'contextMenu' }] }, RangeError,
      "toastXml: scenario 'alarm' needs a button; without one Windows shows an ordinary toast"],
    [{ audio: { loop: true } }, RangeError, "toastXml: audio.loop needs duration 'long', unless the toast stays on screen until the user acts"],
    [{ progress: { value: 1.5, status: 's' } }, RangeError, 'toastXml: progress.value must be from 0 to 1'],
    [{ progress: { value: null, status: 's' } }, TypeError,
      "toastXml: progress.value must be a number from 0 to 1, 'indeterminate' or a binding such as '{progressValue}'"],
    [{ displayTimestamp: new Date(NaN) }, RangeError, 'toastXml: displayTimestamp must be a valid date'],
    [{ displayTimestamp: 'not a date' }, RangeError,
      'toastXml: displayTimestamp must be an ISO 8601 date and time with its offset, such as 2026-12-23T12:30:00Z'],
    ...['1.01', 'abc', '-0', ''].map((value) => [{ progress: { value, status: 's' } }, RangeError,
      "toastXml: progress.value must be a number from 0 to 1, 'indeterminate' or a binding such as '{progressValue}'"]),
    [{ audio: { loop: 'yes' } }, TypeError, 'toastXml: audio.loop must be a boolean'],
    [{ launch: 'x'.repeat(5200) }, RangeError, /^toastXml: content makes a toast of \d+ UTF-16 units; Windows refuses more than 5120$/],
    [{ header: { id: 'h', title: 't' } }, TypeError, 'toastXml: header.arguments must be a string'],
  ];
  for (const [content, type, message] of cases) {
    assert.throws(() => toastXml(content), { name: type.name, message }, JSON.stringify(content).slice(0, 80));
  }
});

// A small seeded generator, so that a failure can be repeated.
function random(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  const maybe = (make) => (next() < 0.5 ? make() : undefined);
  // Text with what needs escaping, but no braces: "{x}" in a value is a binding.
  const text = () => Array.from({ length: 1 + int(12) }, () => pick(['a', 'Z', ' ', '&', '<', '>', '"', "'", '\n', 'é', '\u{1F600}', '\u0001'])).join('');
  const source = () => pick([`file:///C:/Images/${int(100)}.png`, `C:\\Images\\${int(100)}.png`, '\\\\server\\share\\a.png']);
  return { int, pick, maybe, text, source, next };
}

function randomContent(r) {
  const inputs = Array.from({ length: r.int(6) }, (_, i) => (r.next() < 0.5
    ? { id: `in${i}`, title: r.maybe(r.text), placeholder: r.maybe(r.text), defaultInput: r.maybe(r.text) }
    : { id: `in${i}`, title: r.maybe(r.text), choices: Array.from({ length: 1 + r.int(5) }, (__, j) => ({ id: `c${j}`, content: r.text() })) }));
  const buttons = Array.from({ length: r.int(6) }, () => {
    const type = r.maybe(() => r.pick(['foreground', 'background', 'protocol', 'system']));
    return {
      content: r.text(), arguments: type === 'system' ? r.pick(['snooze', 'dismiss']) : r.text(), activationType: type,
      inputId: inputs.length && r.next() < 0.3 ? r.pick(inputs).id : undefined, imageUri: r.maybe(r.source),
      style: r.maybe(() => r.pick(['Success', 'Critical'])), placement: r.next() < 0.2 ? 'contextMenu' : undefined,
      tooltip: r.maybe(r.text),
    };
  });
  const lines = r.int(4);
  const staying = buttons.some((button) => button.placement !== 'contextMenu');
  const duration = r.maybe(() => r.pick(['short', 'long']));
  return {
    title: lines > 0 ? r.text() : undefined, body: Array.from({ length: Math.max(0, lines - 1) }, r.text),
    attribution: r.maybe(r.text), image: r.maybe(r.source), hero: r.maybe(() => ({ src: r.source(), alt: r.maybe(r.text) })),
    appLogo: r.maybe(() => ({ src: r.source(), crop: r.maybe(() => r.pick(['circle', 'default'])) })),
    progress: r.maybe(() => ({ title: r.maybe(r.text), value: r.pick([0, 0.5, 1, 'indeterminate', '{progressValue}']),
      valueText: r.maybe(r.text), status: r.text() })),
    inputs, buttons, launch: r.maybe(r.text),
    activationType: r.maybe(() => r.pick(['foreground', 'background', 'protocol'])),
    scenario: r.maybe(() => r.pick(staying ? ['default', 'reminder', 'alarm', 'incomingCall', 'urgent'] : ['default', 'urgent'])),
    duration, displayTimestamp: r.maybe(() => new Date(r.int(2e12))),
    header: r.maybe(() => ({ id: r.text(), title: r.text(), arguments: r.text() })),
    audio: r.maybe(() => ({ src: 'ms-winsoundevent:Notification.Default', loop: r.maybe(() => duration === 'long' && r.next() < 0.5), silent: r.maybe(() => r.next() < 0.5) })),
  };
}

test('every toast the builder makes from valid content has nothing Windows would refuse', () => {
  for (let seed = 1; seed <= 400; ++seed) {
    const content = randomContent(random(seed));
    const xml = toastXml(content);
    assert.deepEqual(checkToastXml(xml), [], `seed ${seed}: ${xml}`);
  }
});
