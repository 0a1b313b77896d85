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

  for (const args of [[], [xml, '--bogus'], [path.join(dir, 'missing.xml')], [xml, '--theme', 'sepia', '-o', 'x.html']]) {
    const child = preview(args);
    assert.equal(child.status, 2, `${args.join(' ')}: ${child.stderr}`);
    assert.match(child.stderr, /^bramlith-preview: /);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});
