'use strict';
// What of a toast goes where, read from its XML without any HTML.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parseToastXml } = require('../../lib/toast-document');
const { readToast, timestamp } = require('../../lib/preview/model');

process.env.TZ = 'UTC';  // the viewer's zone, for the timestamps below
const read = (xml) => readToast(parseToastXml(xml).root, { now: new Date('2026-12-23T18:00:00Z') });

test('images, texts and actions are sorted by where Windows draws them', () => {
  const toast = read(`<toast scenario="reminder" displayTimestamp="2026-12-23T09:41:00Z" duration="long">
    <visual><binding template="ToastGeneric">
      <text>Title</text><text>One</text><text>Two</text><text>Dropped</text><text placement="attribution">Via</text>
      <image placement="hero" src="hero.png"/><image placement="appLogoOverride" src="logo.png"/><image src="inline.png"/>
      <progress value="0.5" status="Downloading"/>
    </binding></visual>
    <actions>
      <input id="reply" type="text"/><input id="when" type="selection"/>
      <action content="Send" arguments="send" hint-inputId="reply"/>
      <action content="Snooze" arguments="snooze" hint-inputId="when"/>
      <action content="Mute" arguments="mute" placement="contextMenu"/>
    </actions></toast>`);
  assert.equal(toast.hero.attributes.src, 'hero.png');
  assert.equal(toast.logo.attributes.src, 'logo.png');
  assert.deepEqual(toast.texts.map((text) => text.text), ['Title', 'One', 'Two'], 'three texts at most');
  assert.equal(toast.attribution.text, 'Via');
  assert.deepEqual(toast.below.map((element) => element.name), ['image', 'progress']);
  assert.deepEqual(toast.inputs.map(({ element, send }) => [element.attributes.id, send?.attributes.arguments]),
    [['reply', 'send'], ['when', undefined]], 'a text box has its send button beside it; a selection has none');
  assert.deepEqual(toast.buttons.map((action) => action.attributes.arguments), ['snooze']);
  assert.deepEqual(toast.menu.map((action) => action.attributes.arguments), ['mute']);
  assert.deepEqual([toast.scenario, toast.timestamp, toast.long, toast.styled], ['reminder', '09:41', true, false]);
});

test('displayTimestamp is shown in the viewer\'s zone, with its date unless it is today', () => {
  const now = new Date('2026-12-23T18:00:00Z');
  assert.deepEqual(['2026-12-23T09:41:00Z', '2026-12-23T09:41:00+02:00', '2026-12-22T23:30:00-01:00', '2026-12-22T09:30:00Z', 'soon']
    .map((value) => timestamp(value, now)), ['09:41', '07:41', '00:30', '2026-12-22 09:30', '']);
});
