'use strict';
// The preview page in a real browser (Debian's headless Chromium, run from
// its command line): the layout is read back from the page itself.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { checkToastXml, renderToastHtml, renderToastPng } = require('../../lib/preview');
const { findChromium } = require('../../lib/preview/chromium');

process.env.TZ = 'UTC';  // the viewer's zone, for the toasts' timestamps

let chromium = null;
try {
  chromium = findChromium();
} catch {
  // reported by the skip below
}
const needsChromium = { skip: !chromium && 'no headless Chromium: scripts/setup installs one' };
const gallery = (name) => fs.readFileSync(path.join(__dirname, '..', '..', 'docs', 'gallery', name), 'utf8');
const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

// Loads the page with a probe script in place of its policy, and returns
// what the probe read: each drawn part's box and text, and the styles asked.
function layoutOf(html) {
  const probe = `<script>addEventListener('load', () => {
    const parts = [...document.querySelectorAll('[data-part]')].map((element) => {
      const box = element.getBoundingClientRect();
      return { part: element.dataset.part, label: element.dataset.label ?? null, text: element.textContent,
        title: element.getAttribute('title'),
        top: box.top, bottom: box.bottom, left: box.left, right: box.right, width: box.width, height: box.height };
    });
    const style = (selector) => {
      const element = document.querySelector(selector);
      if (!element) return null;
      const { fontWeight, color, backgroundColor, borderRadius } = getComputedStyle(element);
      return { fontWeight, color, backgroundColor, borderRadius };
    };
    const stage = document.querySelector('.stage').getBoundingClientRect();
    document.documentElement.setAttribute('data-report', JSON.stringify({ parts, stage: { width: stage.width,
      height: stage.height }, title: style('.title'), toast: style('.toast'), logo: style('.logo') }));
  });</script>`;
  const page = html.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '').replace('</body>', `${probe}</body>`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-layout-'));
  const file = path.join(dir, 'page.html');
  fs.writeFileSync(file, page);
  const dom = execFileSync(chromium, ['--headless', '--disable-gpu', ...sandbox, `--user-data-dir=${path.join(dir, 'profile')}`,
    '--virtual-time-budget=5000', '--dump-dom', `file://${file}`], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  fs.rmSync(dir, { recursive: true, force: true });
  const attribute = /data-report="([^"]*)"/.exec(dom);
  assert.ok(attribute, 'the probe reported');
  const report = JSON.parse(attribute[1].replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&'));
  report.all = (part) => report.parts.filter((p) => p.part === part);
  report.one = (part) => {
    const [found, ...more] = report.all(part);
    assert.ok(found && more.length === 0, `exactly one ${part}`);
    return found;
  };
  return report;
}

const heroToast = `<toast displayTimestamp="2026-12-22T09:30:00Z"><visual><binding template="ToastGeneric">
  <text>Build 42 finished</text><text>All 318 tests passed</text><text>In 4 minutes</text><text>dropped</text>
  <image placement="hero" src="https://example.com/hero.png"/>
  <image placement="appLogoOverride" src="https://example.com/logo.png"/>
  <text placement="attribution">via CI</text>
</binding></visual><actions><action content="Open log" arguments="log"/></actions></toast>`;

test('title, hero, logo, texts and attribution are drawn in Windows order', needsChromium, () => {
  const page = layoutOf(renderToastHtml(heroToast, { appName: 'CI' }));
  const hero = page.one('hero');
  const app = page.one('app');
  const logo = page.one('logo');
  const title = page.one('title');
  const texts = page.all('text');
  const attribution = page.one('attribution');
  assert.equal(title.text, 'Build 42 finished');
  assert.ok(Number(page.title.fontWeight) >= 600, `the title is bold: ${page.title.fontWeight}`);
  assert.deepEqual(texts.map((t) => t.text), ['All 318 tests passed', 'In 4 minutes'], 'three texts at most');
  assert.deepEqual([hero.width, hero.height], [364, 180], 'a 2:1 hero across the toast');
  assert.ok(hero.bottom <= app.top && app.bottom <= logo.top, 'the hero on top, then the application row');
  assert.ok(logo.right < title.left && Math.abs(logo.top - title.top) < 4, 'the logo beside the title');
  assert.ok(title.bottom <= texts[0].top && texts[1].bottom <= attribution.top, 'texts, then the attribution');
  assert.equal(page.one('timestamp').text, '2026-12-22 09:30', 'a time of another day with its date');
  assert.equal(page.logo.borderRadius, '0px', 'a square logo without hint-crop');
});

test('a reply box has its send button beside it; the other buttons follow in order; the menu is apart', needsChromium, () => {
  const page = layoutOf(renderToastHtml(gallery('message.xml'), { appName: 'Chat' }));
  assert.equal(page.logo.borderRadius, '50%', 'hint-crop="circle"');
  const input = page.one('input');
  const buttons = page.all('button');
  assert.deepEqual(buttons.map((b) => b.label), ['Send', 'Like', 'Open Chat']);
  const [send, like, open] = buttons;
  assert.ok(send.left > input.left + input.width / 2 && send.top >= input.top && send.bottom <= input.bottom,
    'Send sits at the right end of the input row');
  assert.equal(send.text, '', 'beside the box, the icon alone: its label is its tooltip');
  assert.equal(send.title, 'Send');
  assert.ok(send.width <= 40 && send.height <= 40, `an icon-sized button: ${send.width}x${send.height}`);
  assert.ok(like.top >= input.bottom && like.top === open.top && like.right < open.left, 'the row of buttons below');
  const toast = page.one('toast');
  const menu = page.one('context-menu');
  assert.ok(menu.top > toast.bottom, 'context-menu items are listed apart');
  assert.deepEqual(page.all('menu-item').map((item) => item.text), ['Mute this conversation']);
});

test('progress bars show their values, and bound values their names', needsChromium, () => {
  const page = layoutOf(renderToastHtml(gallery('download.xml')));
  const [known, bound] = page.all('progress');
  assert.match(known.text, /report-2026-q4\.pdf.*Downloading\.\.\..*31 of 50 MB/s);
  assert.match(bound.text, /appendix\.zip.*\{progressStatus\}.*\{progressValue\}/s);
  assert.deepEqual(page.all('button').map((b) => b.label), ['Pause', 'Cancel']);
});

test('light and dark themes, the centre view collapsed, an incoming call laid out as a call', needsChromium, () => {
  const luminance = (rgb) => rgb.match(/\d+/g).slice(0, 3).map(Number).reduce((sum, c) => sum + c, 0) / 3;
  const dark = layoutOf(renderToastHtml(gallery('reminder.xml'), { theme: 'dark' }));
  const light = layoutOf(renderToastHtml(gallery('reminder.xml'), { theme: 'light' }));
  assert.ok(luminance(dark.toast.backgroundColor) < 80 && luminance(dark.title.color) > 200, 'light text on dark');
  assert.ok(luminance(light.toast.backgroundColor) > 220 && luminance(light.title.color) < 60, 'dark text on light');
  assert.deepEqual(light.all('button').map((b) => b.label), ['Snooze', 'Dismiss'], 'system buttons named by Windows');
  assert.equal(light.one('combo').text, '15 minutes', 'a closed drop-down: the chosen item alone');
  assert.equal(light.all('choices').length, 0, 'no list of every choice under the box');

  const centre = layoutOf(renderToastHtml(
    gallery('message.xml').replace('<visual>', '<header id="c17" title="Conversation with Ada" arguments="c17"/><visual>'),
    { view: 'centre' }));
  assert.deepEqual([centre.all('button').length, centre.all('input').length, centre.all('expand').length], [0, 0, 1]);
  assert.ok(centre.one('header').bottom <= centre.one('toast').top, 'the header above its toasts');

  const call = layoutOf(renderToastHtml(gallery('incoming-call.xml')));
  const logo = call.one('logo');
  const title = call.one('title');
  assert.deepEqual([logo.width, logo.height], [96, 96]);
  assert.ok(logo.bottom <= title.top, 'the caller above the name');
  assert.deepEqual(call.all('button').map((b) => b.label), ['Video', 'Voice', 'Decline']);
  const plainCall = layoutOf(renderToastHtml(gallery('incoming-call.xml').replace(/ imageUri="[^"]*"/g, '')));
  for (const plain of plainCall.all('button')) assert.ok(plain.height <= 40, `a button without an icon keeps its own height: ${plain.height}`);
  assert.match(call.one('behaviour').text, /stays on screen/);
});

test('the problems are shown on the page', needsChromium, () => {
  const page = layoutOf(renderToastHtml(heroToast.replace('<text>dropped</text>', '<text>dropped</text><text>too</text>')));
  assert.match(page.one('problems').text, /too-many-texts more than 3 texts: Windows drops this one/);
  const broken = layoutOf(renderToastHtml('<toast><visual>'));
  assert.match(broken.one('problems').text, /not well-formed XML/);
  assert.equal(broken.all('toast').length, 0);
  const withSound = layoutOf(renderToastHtml(heroToast, { sound: true }));
  assert.match(withSound.one('problems').text, /sound-not-silenced the application plays a sound of its own/);
});

test('a PNG of the whole preview comes out at its measured size', needsChromium, async () => {
  const xml = gallery('message.xml');
  const { stage } = layoutOf(renderToastHtml(xml, { appName: 'Chat' }));
  for (const scale of [1, 2]) {
    const png = await renderToastPng(xml, { appName: 'Chat', scale, chromium });
    assert.deepEqual(png.subarray(0, 8), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [stage.width * scale, Math.ceil(stage.height) * scale]);
  }
});

test('without a browser the PNG is refused with how to install one', async () => {
  const saved = { PATH: process.env.PATH, BRAMLITH_CHROMIUM: process.env.BRAMLITH_CHROMIUM };
  process.env.PATH = '/nonexistent';
  delete process.env.BRAMLITH_CHROMIUM;
  try {
    await assert.rejects(renderToastPng('<toast/>'), (error) => {
      assert.equal(error.code, 'ENOCHROMIUM');
      assert.match(error.message, /apt-get install chromium/);
      return true;
    });
  } finally {
    for (const [name, value] of Object.entries(saved)) {
      if (value === undefined) delete process.env[name];
      else process.env[name] = value;
    }
  }
});

test('the toast\'s data fills its whole-value bindings; bad data is refused', () => {
  const xml = '<toast><visual><binding template="ToastGeneric"><text>{title}</text>' +
    '<progress title="report.pdf" value="{progressValue}" status="{progressStatus}" valueStringOverride="{left}"/>' +
    '</binding></visual></toast>';
  const html = renderToastHtml(xml, { data: { title: 'Downloading', progressValue: '0.4', progressStatus: 'Fast', other: 'x' } });
  assert.match(html, /width:40\.0%/);
  assert.match(html, />Downloading</);
  assert.match(html, />Fast</);
  assert.match(html, /\{left\}/, 'a binding without a value shows its name');
  assert.doesNotMatch(renderToastHtml(xml), /width:40/);
  for (const data of [[], { progressValue: 0.4 }, 'x']) {
    assert.throws(() => renderToastHtml(xml, { data }), { name: 'TypeError', message: 'renderToastHtml: data must be an object whose values are strings' });
  }
});

test('as Windows draws them: an inline image circled by hint-crop, a button\'s hint-toolTip, a reminder without a button as an ordinary toast', () => {
  const page = renderToastHtml('<toast scenario="reminder"><visual><binding template="ToastGeneric"><text>Call</text>' +
    '<image src="data:image/png;base64,AAAA" hint-crop="circle"/></binding></visual></toast>');
  assert.match(page, /<img class="inline circle" data-part="image"/);
  assert.doesNotMatch(page, /stays on screen/, 'Windows shows a reminder without a button as an ordinary toast');
  const withTextBox = '<toast scenario="reminder"><visual><binding template="ToastGeneric"><text>Call</text></binding>' +
    '</visual><actions><input id="note" type="text"/><action content="Later" arguments="later" placement="contextMenu"/>' +
    '</actions></toast>';
  assert.doesNotMatch(renderToastHtml(withTextBox), /stays on screen/, 'a text box and a context-menu item are no button');
  assert.deepEqual(checkToastXml(withTextBox).map((problem) => problem.code), ['scenario-without-button'],
    'the check says the same');
  const withButton = renderToastHtml('<toast scenario="reminder"><visual><binding template="ToastGeneric"><text>Call</text>' +
    '</binding></visual><actions><action content="Open" arguments="open" hint-toolTip="Open the call"/></actions></toast>');
  assert.match(withButton, /data-label="Open" title="Open the call"/);
  assert.match(withButton, /reminder: stays on screen until the user acts/);
  const call = renderToastHtml('<toast scenario="incomingCall"><visual><binding template="ToastGeneric">' +
    '<text hint-callScenarioCenterAlign="true">Ada</text><text>Mobile</text></binding></visual>' +
    '<actions><action content="Answer" arguments="a"/></actions></toast>');
  assert.match(call, /data-part="title" style="-webkit-line-clamp:2;text-align:center">Ada</);
  assert.match(call, /data-part="text" style="-webkit-line-clamp:4">Mobile</, 'only the texts that ask are centred');
});

test('the second and third texts share four lines between them', needsChromium, () => {
  const long = 'A sentence that goes on for a while, long enough to wrap onto the next line of the toast. '.repeat(3);
  const page = layoutOf(renderToastHtml(`<toast><visual><binding template="ToastGeneric"><text>Title</text>` +
    `<text>${long}</text><text>${long}</text></binding></visual></toast>`));
  const [second, third] = page.all('text');
  const rest = page.one('rest');
  assert.equal(Math.round(second.height / 20), 4, 'the second text takes its four lines');
  assert.equal(rest.height, 80, 'the two together are cut at four lines');
  assert.ok(third.top >= rest.bottom, 'the third comes beyond them: not shown');
});
