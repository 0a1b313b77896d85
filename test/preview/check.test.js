'use strict';
// What checkToastXml finds, on a table of toasts.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkToastXml } = require('../../lib/preview');

const generic = (content, { toast = '', actions = '', audio = '' } = {}) =>
  `<toast${toast}><visual><binding template="ToastGeneric">${content}</binding></visual>` +
  `${actions ? `<actions>${actions}</actions>` : ''}${audio}</toast>`;
const texts = (n) => Array.from({ length: n }, (_, i) => `<text>line ${i + 1}</text>`).join('');
const button = (attributes = '') => `<action content="Go" arguments="go"${attributes}/>`;

const cases = [
  // Typical toasts: nothing to say.
  { name: 'a message with a reply box', codes: [], xml: generic(
    `${texts(2)}<image placement="appLogoOverride" hint-crop="circle" src="file:///C:/Users/ada/avatar.png"/>` +
    '<text placement="attribution">via Chat</text>',
    { actions: '<input id="reply" type="text" placeHolderContent="Reply"/>' + button(' hint-inputId="reply"') }) },
  { name: 'a reminder with a selection', codes: [], xml: generic(texts(2), { toast: ' scenario="reminder"',
    actions: '<input id="snooze" type="selection" defaultInput="15"><selection id="15" content="15 minutes"/></input>' +
      '<action activationType="system" arguments="snooze" hint-inputId="snooze" content=""/>' +
      '<action activationType="system" arguments="dismiss" content=""/>' }) },
  { name: 'a download with a bound progress bar', codes: [], xml: generic(
    `${texts(1)}<progress title="report.pdf" value="{progressValue}" status="{progressStatus}"/>`) },
  { name: 'three texts beside an attribution, local images', codes: [], xml: generic(
    `${texts(3)}<text placement="attribution">a</text>` +
    '<image src="file:///C:/c.png"/><image src="C:\\d.png"/><image src="\\\\server\\share\\f.png"/>') },
  { name: 'an alarm that loops Windows\' own sound', codes: [], xml: generic(texts(1), { toast: ' scenario="alarm"',
    actions: button(), audio: '<audio src="ms-winsoundevent:Notification.Looping.Alarm" loop="true"/>' }) },
  { name: 'a silent toast, whatever its source', codes: [], xml: generic(texts(1),
    { audio: '<audio src="C:\\sounds\\ding.wav" loop="true" silent="true"/>' }) },
  { name: 'styled buttons with the opt-in', codes: [], xml: generic(texts(1),
    { toast: ' useButtonStyle="true"', actions: button(' hint-buttonStyle="Success"') }) },

  // What Windows refuses or drops.
  { name: 'not well-formed', codes: ['not-well-formed'], xml: '<toast><visual></toast>' },
  { name: 'empty', codes: ['not-well-formed'], xml: '' },
  { name: 'another root', codes: ['no-toast-root'], xml: '<tile/>' },
  { name: 'no binding', codes: ['no-binding'], xml: '<toast launch="x"/>' },
  { name: 'a legacy template', codes: ['template'], xml: '<toast><visual><binding template="ToastText02"><text>a</text></binding></visual></toast>' },
  { name: 'four texts', codes: ['too-many-texts'], xml: generic(texts(4)) },
  { name: 'progress values Windows cannot draw, beside ones it can', codes: ['progress-value', 'progress-value'], xml: generic(
    texts(1) + ['1.01', 'abc', '0.5', '1', 'indeterminate', '{done}'].map((value) => `<progress value="${value}" status="s"/>`).join('')) },
  { name: 'a displayTimestamp that is no ISO 8601 date and time', codes: ['display-timestamp'],
    xml: generic(texts(1), { toast: ' displayTimestamp="not a date"' }) },
  { name: 'a displayTimestamp with its offset', codes: [], xml: generic(texts(1), { toast: ' displayTimestamp="2026-12-23T12:30:00+01:00"' }) },
  { name: 'six inputs', codes: ['too-many-inputs'], xml: generic(texts(1), {
    actions: Array.from({ length: 6 }, (_, i) => `<input id="i${i}" type="text"/>`).join('') }) },
  { name: 'six actions, one of them in the context menu', codes: ['too-many-actions'], xml: generic(texts(1), {
    actions: button().repeat(5) + button(' placement="contextMenu"') }) },
  { name: 'images that Windows does not load', codes: ['image-source', 'image-source', 'image-source'], xml: generic(
    `${texts(1)}<image src="data:image/png;base64,AAAA"/><image src="avatar.png"/><image src="ftp://example.com/a.png"/>`) },
  { name: 'a button beside no input', codes: ['unknown-input'], xml: generic(texts(1), { actions: button(' hint-inputId="reply"') }) },
  { name: 'one input id twice', codes: ['duplicate-input-id'], xml: generic(texts(1), {
    actions: '<input id="reply" type="text"/><input id="reply" type="text"/>' }) },
  { name: 'a button style without the opt-in', codes: ['button-style-ignored'], xml: generic(texts(1), {
    actions: button(' hint-buttonStyle="Critical"') }) },
  { name: 'a looping sound in a short toast', codes: ['audio-loop-needs-long'],
    xml: generic(texts(1), { audio: '<audio src="ms-winsoundevent:Notification.Looping.Call" loop="true"/>' }) },
  { name: 'a looping call whose only item is in the context menu: not staying, nor long', codes: ['audio-loop-needs-long', 'scenario-without-button'],
    xml: generic(texts(1), { toast: ' scenario="incomingCall"', actions: button(' placement="contextMenu"'),
      audio: '<audio src="ms-winsoundevent:Notification.Looping.Call" loop="true"/>' }) },
  { name: 'a looping sound in a long toast', codes: [], xml: generic(texts(1), { toast: ' duration="long"',
    audio: '<audio src="ms-winsoundevent:Notification.Looping.Alarm2" loop="true"/>' }) },
  { name: 'an alarm without a button', codes: ['scenario-without-button'], xml: generic(texts(1), { toast: ' scenario="alarm"' }) },
  { name: 'a launch string too long for any toast', codes: ['launch-too-long', 'payload-too-large'],
    xml: generic(texts(1), { toast: ` launch="${'x'.repeat(5121)}"` }) },
  { name: 'a body too long for a toast', codes: ['payload-too-large'], xml: generic(`<text>${'y'.repeat(5200)}</text>`) },
  { name: 'bindings with other text around them', codes: ['partial-binding', 'partial-binding'], xml: generic(
    `<text>{name} wrote</text><progress title="{file} (1 of 3)" value="{progressValue}" status=" {progressStatus} "/>`) },
];

test('each toast gets the problems Windows would have with it', () => {
  for (const c of cases) {
    assert.deepEqual(checkToastXml(c.xml).map((problem) => problem.code).sort(), [...c.codes].sort(), c.name);
  }
});

test('web and package images need package identity, which the application may say it has', () => {
  const xml = generic(`${texts(1)}<image src="https://example.com/e.png"/><image src="http://example.com/f.png"/>` +
    '<image src="ms-appx:///a.png"/><image src="ms-appdata:///local/b.png"/>');
  assert.deepEqual(checkToastXml(xml).map((problem) => problem.code), Array(4).fill('image-needs-identity'));
  assert.match(checkToastXml(xml)[0].message, /can use only local images/);
  assert.deepEqual(checkToastXml(xml, { packageIdentity: true }), []);
  assert.match(checkToastXml(generic(`${texts(1)}<image src="https://example.com/a.png"/>`))[0].message,
    /fetchToastImages of bramlith\/web-images fetches it into a local copy/);
  assert.throws(() => checkToastXml(xml, { packageIdentity: 'yes' }), TypeError);
});

test('a sound plays from Windows\' own, and from the package only with package identity; elsewhere the default plays', () => {
  const cases = [
    // [src, playedWithoutIdentity, playedWithIdentity]
    ['ms-winsoundevent:Notification.IM', true, true],
    ['MS-WINSOUNDEVENT:Notification.Mail', true, true],
    ['ms-appx:///sounds/ding.wav', false, true],
    ['ms-resource:Sounds/Ding', false, true],
    ['C:\\sounds\\ding.wav', false, false],
    ['file:///C:/sounds/ding.wav', false, false],
    ['https://example.com/ding.wav', false, false],
    ['ms-appdata:///local/ding.wav', false, false],
    ['', false, false],
  ];
  for (const [src, without, withIdentity] of cases) {
    const xml = generic(texts(1), { audio: `<audio src="${src}"/>` });
    for (const [packageIdentity, played] of [[false, without], [true, withIdentity]]) {
      assert.deepEqual(checkToastXml(xml, { packageIdentity }).map((problem) => problem.code), played ? [] : ['audio-source'],
        `${src}, package identity ${packageIdentity}`);
    }
  }
  assert.match(checkToastXml(generic(texts(1), { audio: '<audio src="C:\\a.wav"/>' }))[0].message,
    /^audio source "C:\\a\.wav" is not one Windows plays here, so it plays its default sound instead.*a Toast's sound option plays/);
});

test('a toast the application plays its own sound with must be silent, or Windows plays its own beside it', () => {
  const cases = [
    // [audio, sound, codes]
    ['', true, ['sound-not-silenced']],
    ['<audio src="ms-winsoundevent:Notification.IM"/>', true, ['sound-not-silenced']],
    ['<audio silent="false"/>', true, ['sound-not-silenced']],
    ['<audio silent="true"/>', true, []],
    ['', false, []],
  ];
  for (const [audio, sound, codes] of cases) {
    assert.deepEqual(checkToastXml(generic(texts(1), { audio }), { sound }).map((problem) => problem.code), codes,
      `${audio || 'no <audio>'}, sound ${sound}`);
  }
  const [problem] = checkToastXml(generic(texts(1)), { sound: true });
  assert.deepEqual([problem.line, problem.column], [1, 1], 'without an <audio>, said at the <toast>');
  assert.throws(() => checkToastXml(generic(texts(1)), { sound: 'yes' }), TypeError);
});

test('a tag that no click on the toast carries is said: its callback could never be called', () => {
  const launching = (tag) => generic(texts(1), { toast: ` launch="${tag}"` });
  const headed = (attributes) => generic(texts(1)).replace('<visual>', `<header id="c" title="Chat" arguments="chat"${attributes}/><visual>`);
  const cases = [
    // [toast, tag, reachable]
    [launching('open'), 'open', true],
    [launching('open'), 'Open', false],
    [generic(texts(1)), '', true],  // a body without launch arguments hands over ''
    [generic(texts(1), { actions: button() }), 'go', true],
    [generic(texts(1), { actions: button(' activationType="background"') }), 'go', true],
    [generic(texts(1), { actions: button(' activationType="protocol"') }), 'go', false],
    [generic(texts(1), { toast: ' launch="go" activationType="protocol"' }), 'go', false],
    [generic(texts(1), { actions: '<action activationType="system" arguments="dismiss" content=""/>' }), 'dismiss', false],
    [headed(''), 'chat', true],
    [headed(' activationType="protocol"'), 'chat', false],
  ];
  for (const [xml, tag, reachable] of cases) {
    const codes = checkToastXml(xml, { tag }).map((problem) => problem.code);
    assert.deepEqual(codes, reachable ? [] : ['tag-unreachable'], `${tag} in ${xml}`);
  }
  assert.deepEqual(checkToastXml(launching('open')), [], 'without a tag nothing is said');
  assert.throws(() => checkToastXml(launching('open'), { tag: 7 }), { name: 'TypeError', message: 'checkToastXml: tag must be a string' });
});

test('what repeats is said once, and no list of problems is longer than 101', () => {
  const many = (n, element) => Array.from({ length: n }, () => element).join('');
  const actions = checkToastXml(generic(texts(1), { actions: many(1000, '<action content="x" arguments="y"/>') }));
  assert.deepEqual(actions.filter((problem) => problem.code !== 'payload-too-large').map((problem) => [problem.code, problem.message]),
    [['too-many-actions', 'more than 5 buttons and context-menu items: Windows drops this one and the 994 after it']]);
  const images = checkToastXml(generic(texts(1) + many(1000, '<image src="nowhere"/>')));
  assert.equal(images.length, 101);
  assert.deepEqual(images.slice(-1).map((problem) => [problem.code, problem.message]),
    [['too-many-problems', '901 more problems, from here on, are not listed']]);  // 1,000 sources and the size
});

test('a problem names the line and column where its element starts', () => {
  const xml = '<toast>\n  <visual>\n    <binding template="ToastGeneric">\n' +
    '      <text>1</text><text>2</text><text>3</text>\n      <text>4</text>\n    </binding>\n  </visual>\n</toast>';
  assert.deepEqual(checkToastXml(xml), [{
    code: 'too-many-texts', message: 'more than 3 texts: Windows drops this one', line: 5, column: 7 }]);
  const [malformed] = checkToastXml('<toast>\n<visual>\n</toast>');
  assert.deepEqual([malformed.code, malformed.line], ['not-well-formed', 3]);
  assert.match(malformed.message, /^not well-formed XML: /);
});

test('what is not a string is refused', () => {
  assert.throws(() => checkToastXml(undefined), { name: 'TypeError', message: 'checkToastXml: xml must be a string' });
});

test('a relative image source is the package\'s; a button\'s icon is checked as an image is', () => {
  const xml = generic(`${texts(1)}<image src="images/avatar.png"/>`,
    { actions: '<action content="Call" arguments="call" imageUri="https://example.com/call.png"/>' });
  assert.deepEqual(checkToastXml(xml).map((problem) => problem.code), ['image-source', 'image-needs-identity']);
  assert.match(checkToastXml(xml)[0].message, /a relative path is the package's/);
  assert.deepEqual(checkToastXml(xml, { packageIdentity: true }), []);
});
