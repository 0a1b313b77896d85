'use strict';
// A toast from someone else is untrusted input to the preview: it cannot
// make it hang, exhaust memory, overflow the stack, read what is not an
// image of this machine, or run a script. Each case runs in a process of
// its own with a time and a memory bound.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { renderPage } = require('../../lib/preview/page');

const preview = path.join(__dirname, '..', '..', 'lib', 'preview.js');

// Runs `body` (the text of a function of xml) in a child with at most
// 256 MB of JavaScript heap and 20 s; returns what it printed as JSON.
function bounded(xml, body) {
  const script = `const preview = require(${JSON.stringify(preview)});
    const xml = ${JSON.stringify(xml)};
    let result;
    try { result = (${body})(preview, xml); } catch (error) { result = { thrown: error.name, message: error.message }; }
    process.stdout.write(JSON.stringify(result));`;
  const child = spawnSync(process.execPath, ['--max-old-space-size=256', '-'],
    { input: script, encoding: 'utf8', timeout: 20000, maxBuffer: 64 * 1024 * 1024 });
  assert.equal(child.signal, null, `killed after 20 s: ${child.stderr}`);
  assert.equal(child.status, 0, child.stderr);
  return JSON.parse(child.stdout);
}

const toast = (images) => '<toast><visual><binding template="ToastGeneric"><text>t</text>' +
  images.map((src) => `<image src="${src}"/>`).join('') + '</binding></visual></toast>';

// What became of each image of the page: 'inlined' with its type, or 'placeholder'.
const drawImages = `(preview, xml) => {
  const page = preview.renderToastHtml(xml);
  const types = [...page.matchAll(/content:url\\("data:([^;]+);/g)].map((m) => m[1]);
  const images = [...page.matchAll(/<(img|span)[^>]*data-part="image"[^>]*>/g)].map((m) => m[0]);
  return { bytes: page.length, types, drawn: images.map((tag) => tag.includes('data-placeholder') ? 'placeholder' : 'inlined') };
}`;

// What the preview reads of an image is its header: a PNG's signature and
// IHDR (2 by 2, 8-bit RGB) are enough to be one.
const png = () => Buffer.from('89504e470d0a1a0a0000000d4948445200000002000000020802000000fd d4 9a 73'.replace(/ /g, ''), 'hex');
// Start of image, a JFIF segment, a start of scan, end of image.
const jpeg = () => Buffer.from('ffd8ffe000104a46494600010100000100010000ffda0002ffd9', 'hex');
const gif = () => Buffer.concat([Buffer.from('GIF89a'), Buffer.from([2, 0, 2, 0, 0, 0, 0]), Buffer.from([0x3b])]);
function bmp() {
  const bytes = Buffer.alloc(14 + 40 + 16);
  bytes.write('BM', 0, 'latin1');
  bytes.writeUInt32LE(bytes.length, 2);
  bytes.writeUInt32LE(54, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(2, 18);
  bytes.writeInt32LE(2, 22);
  return bytes;
}

test('only regular image files of this machine are read, each by a header that parses as its format\'s', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-untrusted-'));
  const file = (name, content) => { fs.writeFileSync(path.join(dir, name), content); return path.join(dir, name); };
  const link = (name, target) => { fs.symlinkSync(target, path.join(dir, name)); return path.join(dir, name); };
  const image = file('image.png', png());
  const fifo = path.join(dir, 'pipe.png');
  execFileSync('mkfifo', [fifo]);
  const cases = [
    { name: 'a PNG', src: image, drawn: 'inlined', types: ['image/png'] },
    { name: 'a PNG by file URL and through a link', src: `file://${link('link.png', image)}`, drawn: 'inlined', types: ['image/png'] },
    { name: 'a JPEG named .png is drawn as what it is', src: file('photo.png', jpeg()), drawn: 'inlined', types: ['image/jpeg'] },
    { name: 'a GIF', src: file('anim.gif', gif()), drawn: 'inlined', types: ['image/gif'] },
    { name: 'a BMP', src: file('old.bmp', bmp()), drawn: 'inlined', types: ['image/bmp'] },
    { name: 'a text file named .png', src: file('notes.png', 'password=hunter2\n'), drawn: 'placeholder' },
    { name: 'a text file that begins "BM"', src: file('bm.bmp', 'BMW owners: password=hunter2 and more text than a header\n'),
      drawn: 'placeholder' },
    { name: 'a text file that begins "GIF89a"', src: file('gif.gif', 'GIF89a is a format; password=hunter2\n'), drawn: 'placeholder' },
    { name: 'a PNG signature without its header', src: file('short.png', png().subarray(0, 12)), drawn: 'placeholder' },
    { name: 'a JPEG start without its segments', src: file('start.jpg', Buffer.from('ffd8ffe0hello world', 'latin1')),
      drawn: 'placeholder' },
    { name: 'a link to /etc/passwd', src: link('passwd.png', '/etc/passwd'), drawn: 'placeholder' },
    { name: 'a link to /proc/self/environ', src: link('environ.png', '/proc/self/environ'), drawn: 'placeholder' },
    { name: 'a link to /dev/zero, whose size says 0', src: link('zero.png', '/dev/zero'), drawn: 'placeholder' },
    { name: 'a FIFO, which no one writes', src: fifo, drawn: 'placeholder' },
    { name: 'a network path (//host/share)', src: `/${image}`, drawn: 'placeholder' },
    { name: 'a UNC path', src: `\\\\\\\\server\\\\share\\\\image.png`, drawn: 'placeholder' },
    { name: 'a PNG over 3 MB', src: file('huge.png', Buffer.concat([png(), Buffer.alloc(3 * 1024 * 1024)])), drawn: 'placeholder' },
  ];
  try {
    for (const c of cases) {
      const result = bounded(toast([c.src]), drawImages);
      assert.deepEqual(result.drawn, [c.drawn], c.name);
      assert.deepEqual(result.types, c.types ?? [], c.name);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('an image named many times is in the page once; too many images together are refused', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-untrusted-'));
  const big = (i) => {
    const file = path.join(dir, `big-${i}.png`);
    fs.writeFileSync(file, Buffer.concat([png(), Buffer.alloc(3 * 1024 * 1024 - 100, i)]));
    return file;
  };
  try {
    const once = big(0);
    const repeated = bounded(toast(Array(150).fill(once)), drawImages);
    assert.deepEqual(repeated.types, ['image/png']);
    assert.equal(repeated.drawn.length, 150);
    assert.ok(repeated.drawn.every((drawn) => drawn === 'inlined'));
    assert.ok(repeated.bytes < 4.5 * 1024 * 1024, `a page of ${repeated.bytes} bytes`);

    const many = bounded(toast(Array.from({ length: 6 }, (_, i) => big(i))), drawImages);
    assert.deepEqual(many, { thrown: 'RangeError',
      message: "renderToastHtml: the toast's images are more than 16 MB together: no page is made for it" });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('elements nested deeper than the stack goes are checked and drawn', () => {
  const depth = 20000;
  const xml = '<toast><visual><binding template="ToastGeneric"><text>t</text>' +
    '<group>'.repeat(depth) + '</group>'.repeat(depth) + '</binding></visual></toast>';
  const result = bounded(xml, `(preview, xml) => ({ problems: preview.checkToastXml(xml).map((p) => p.code),
    drawn: preview.renderToastHtml(xml).includes('data-part="toast"') })`);
  assert.deepEqual(result, { problems: ['payload-too-large'], drawn: true });
});

test('the page for the picture runs only its own script, named by its hash', () => {
  const script = "document.title = 'measured';";
  const page = renderPage('<toast/>', {}, { caller: 'renderToastPng', script });
  const policy = /Content-Security-Policy" content="([^"]*)"/.exec(page)[1];
  const hash = require('node:crypto').createHash('sha256').update(script).digest('base64');
  assert.match(policy, new RegExp(`script-src 'sha256-${hash.replace(/[+/]/g, '\\$&')}'`));
  assert.doesNotMatch(policy, /script-src[^;]*unsafe-inline/);
  assert.doesNotMatch(renderPage('<toast/>'), /script-src/, 'the HTML page runs no script at all');
});

test('data that would make the page too long is refused before it is bound, whatever bindings it fills', () => {
  const xml = '<toast><visual><binding template="ToastGeneric">' +
    '<text>{a}</text><text>{a}</text><text>{a}</text><progress value="{a}" status="s"/></binding></visual></toast>';
  const fits = bounded(xml, `(preview, xml) => ({ bytes: preview.renderToastHtml(xml, { data: { a: 'x'.repeat(1024 * 1024) } }).length })`);
  assert.ok(fits.bytes > 4 * 1024 * 1024 && fits.bytes < 5 * 1024 * 1024, `a page of ${fits.bytes} bytes`);
  const refused = bounded(xml, `(preview, xml) => preview.renderToastHtml(xml, { data: { a: 'x'.repeat(25 * 1024 * 1024) } })`);
  assert.equal(refused.thrown, 'RangeError');
  assert.match(refused.message, /^renderToastHtml: the toast's texts with its data are \d+ UTF-16 units long, over the 8388608 a page takes: no page is made for it$/);
});

test('relative image paths and ms-appx:/// files are read from imageBase; each placeholder is told in a warning', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-base-'));
  fs.mkdirSync(path.join(dir, 'images'));
  fs.writeFileSync(path.join(dir, 'images', 'avatar.png'), png());
  try {
    const script = `const preview = require(${JSON.stringify(preview)});
      const warnings = [];
      process.on('warning', (warning) => warnings.push([warning.code, warning.message]));
      const xml = ${JSON.stringify(toast(['images/avatar.png', 'ms-appx:///images/avatar.png', 'images/missing.png']))};
      const page = preview.renderToastHtml(xml, { imageBase: ${JSON.stringify(dir)} });
      const drawn = [...page.matchAll(/<(img|span)[^>]*data-part="image"[^>]*>/g)].map((m) => m[0].includes('data-placeholder') ? 'placeholder' : 'inlined');
      setImmediate(() => process.stdout.write(JSON.stringify({ drawn, warnings })));`;
    const child = spawnSync(process.execPath, ['-'], { input: script, encoding: 'utf8', timeout: 20000 });
    assert.equal(child.status, 0, child.stderr);
    assert.deepEqual(JSON.parse(child.stdout), {
      drawn: ['inlined', 'inlined', 'placeholder'],
      warnings: [['BRAMLITH_PREVIEW_PLACEHOLDER', 'bramlith preview: image "images/missing.png" is drawn as a placeholder: ' +
        'this machine has no such image file (imageBase and imageDirectory say where to look)']],
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
