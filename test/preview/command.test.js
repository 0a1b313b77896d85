'use strict';
// The bramlith-preview command on files: what it prints, writes and exits with.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { findChromium } = require('../../lib/preview/chromium');

const command = path.join(__dirname, '..', '..', 'bin', 'bramlith-preview.js');
const gallery = path.join(__dirname, '..', '..', 'docs', 'gallery');
let hasChromium = true;
try {
  findChromium();
} catch {
  hasChromium = false;
}

function preview(args) {
  return spawnSync(process.execPath, [command, ...args], { encoding: 'utf8', timeout: 60000 });
}

test('a well-formed toast: its problems, then the page or the picture', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-command-'));
  const xml = path.join(dir, 'toast.xml');
  fs.writeFileSync(xml, '<toast>\n<visual><binding template="ToastGeneric"><text>Hi</text></binding></visual>\n' +
    '<actions><action content="Send" arguments="s" hint-inputId="reply"/></actions></toast>');
  const html = path.join(dir, 'toast.html');
  const page = preview([xml, '-o', html, '--theme', 'light', '--app-name', 'Chat']);
  assert.equal(page.status, 0, page.stderr);
  assert.equal(page.stdout, `${xml}:3:10: unknown-input: hint-inputId "reply" names no input of this toast\nwrote ${html}\n`);
  const written = fs.readFileSync(html, 'utf8');
  assert.match(written, /data-theme="light"/);
  assert.match(written, /<span class="app-name">Chat<\/span>/);

  if (hasChromium) {
    const picture = preview([path.join(gallery, 'download.xml'), '-o', path.join(dir, 'download.png')]);
    assert.equal(picture.status, 0, picture.stderr);
    assert.match(picture.stdout, /download\.xml: no problems found\nwrote .*download\.png\n$/);
    assert.equal(fs.readFileSync(path.join(dir, 'download.png')).readUInt32BE(16), 396);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

test('a malformed toast exits 1 with where it breaks; usage errors exit 2', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-command-'));
  const xml = path.join(dir, 'broken.xml');
  fs.writeFileSync(xml, '<toast>\n  <visual>\n</toast>');
  const broken = preview([xml, '-o', path.join(dir, 'broken.html')]);
  assert.equal(broken.status, 1);
  assert.match(broken.stdout, new RegExp(`^${xml.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}:3:\\d+: not-well-formed: not well-formed XML: `));
  assert.ok(fs.existsSync(path.join(dir, 'broken.html')), 'the page still shows what is wrong');

  for (const args of [[], [xml, '--bogus'], [path.join(dir, 'missing.xml')], [xml, '--theme', 'sepia', '-o', 'x.html'],
    [xml, '--scale', '0'], [xml, '--scale', 'big'], [xml, '--images', path.join(dir, 'no-such-folder')]]) {
    const child = preview(args);
    assert.equal(child.status, 2, `${args.join(' ')}: ${child.stderr}`);
    assert.match(child.stderr, /^bramlith-preview: /);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

test('--images finds the application\'s Windows files by name, each image still missing is said, --scale sizes the picture', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-command-'));
  const images = path.join(dir, 'images');
  fs.mkdirSync(images);
  fs.copyFileSync(path.join(gallery, 'message.png'), path.join(images, 'ada.png'));
  const xml = path.join(dir, 'toast.xml');
  fs.writeFileSync(xml, '<toast><visual><binding template="ToastGeneric"><text>Ada</text>' +
    '<image placement="appLogoOverride" hint-crop="circle" src="file:///C:/Users/me/AppData/Local/Chat/ada.png"/>' +
    '<image src="C:\\Chat\\missing.png"/></binding></visual></toast>');
  const html = path.join(dir, 'toast.html');
  const found = preview([xml, '-o', html, '--images', images]);
  assert.equal(found.status, 0, found.stderr);
  assert.equal(found.stdout, `${xml}: no problems found\n` +
    `${xml}: image "C:\\Chat\\missing.png" is drawn as a placeholder: this machine has no such file\nwrote ${html}\n`);
  assert.match(fs.readFileSync(html, 'utf8'), /\.image-1\{content:url\("data:image\/png;base64,/);
  const unfound = preview([xml, '-o', html]);
  assert.match(unfound.stdout, /image "file:\/\/\/C:\/Users\/me\/AppData\/Local\/Chat\/ada\.png" is drawn as a placeholder: this machine has no such file \(--images DIR finds Windows paths in DIR by name\)/);
  if (hasChromium) {
    const picture = preview([xml, '-o', path.join(dir, 'toast.png'), '--images', images, '--scale', '2']);
    assert.equal(picture.status, 0, picture.stderr);
    assert.equal(fs.readFileSync(path.join(dir, 'toast.png')).readUInt32BE(16), 792);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

test('the browser is found where each system keeps it: PATH (with PATHEXT on Windows), then the install folders', () => {
  const { findChromium } = require('../../lib/preview/chromium');
  const windows = { platform: 'win32', home: 'C:\\Users\\me', env: {
    PATH: 'C:\\Windows;C:\\Tools', PATHEXT: '.COM;.EXE;.BAT;.CMD', ProgramFiles: 'C:\\Program Files',
    'ProgramFiles(x86)': 'C:\\Program Files (x86)', LOCALAPPDATA: 'C:\\Users\\me\\AppData\\Local' } };
  const mac = { platform: 'darwin', home: '/Users/me', env: { PATH: '/usr/bin:/opt/homebrew/bin' } };
  const linux = { platform: 'linux', home: '/home/me', env: { PATH: '/usr/local/bin:/usr/bin' } };
  const cases = [
    [windows, ['C:\\Tools\\chrome.exe', 'C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe'], 'C:\\Tools\\chrome.exe'],
    [windows, ['C:\\Tools\\msedge.cmd', 'C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe'],
      'C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe'],
    [windows, ['C:\\Users\\me\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe'],
      'C:\\Users\\me\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe'],
    [mac, ['/Applications/Microsoft Edge.app/Contents/MacOS/Microsoft Edge'], '/Applications/Microsoft Edge.app/Contents/MacOS/Microsoft Edge'],
    [mac, ['/Users/me/Applications/Google Chrome.app/Contents/MacOS/Google Chrome', '/opt/homebrew/bin/chromium'], '/opt/homebrew/bin/chromium'],
    [linux, ['/usr/bin/chromium-headless-shell', '/usr/bin/google-chrome'], '/usr/bin/chromium-headless-shell'],
  ];
  for (const [system, present, expected] of cases) {
    assert.equal(findChromium(undefined, system, (file) => present.includes(file)), expected, `${system.platform}: ${present}`);
  }
  assert.equal(findChromium('/my/browser', linux, () => false), '/my/browser', 'a named one is taken as it is');
  assert.equal(findChromium(undefined, { ...linux, env: { ...linux.env, BRAMLITH_CHROMIUM: '/from/env' } }, () => false), '/from/env');
  assert.throws(() => findChromium(undefined, mac, () => false), { code: 'ENOCHROMIUM' });
});

test('--data fills the toast\'s bindings, given as JSON or in a file', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-command-'));
  const xml = path.join(dir, 'toast.xml');
  fs.writeFileSync(xml, '<toast><visual><binding template="ToastGeneric"><text>{title}</text></binding></visual></toast>');
  const json = path.join(dir, 'data.json');
  fs.writeFileSync(json, JSON.stringify({ title: 'From a file' }));
  const html = path.join(dir, 'toast.html');
  for (const [data, title] of [['{"title":"Given"}', 'Given'], [json, 'From a file']]) {
    const run = preview([xml, '-o', html, '--data', data]);
    assert.equal(run.status, 0, run.stderr);
    assert.match(fs.readFileSync(html, 'utf8'), new RegExp(`>${title}<`));
  }
  const fifo = path.join(dir, 'fifo');
  require('node:child_process').execFileSync('mkfifo', [fifo]);
  const large = path.join(dir, 'large.json');
  fs.writeFileSync(large, `{"title":"${'x'.repeat(1024 * 1024)}"}`);
  const refused = [['{"title": 7}', /data must be an object whose values are strings/], ['{not json', /^bramlith-preview: --data: /],
    [path.join(dir, 'none.json'), /^bramlith-preview: --data: ENOENT/],
    // A pipe would wait for a writer, a device never end: neither is read.
    [fifo, /^bramlith-preview: --data: not a regular file/], ['/dev/zero', /^bramlith-preview: --data: not a regular file/],
    [large, /^bramlith-preview: --data: 1048588 bytes, over the 1048576/]];
  for (const [data, message] of refused) {
    const run = preview([xml, '-o', html, '--data', data]);
    assert.equal(run.status, 2, `${data}: ${run.stdout}${run.stderr}`);
    assert.match(run.stderr, message);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});
