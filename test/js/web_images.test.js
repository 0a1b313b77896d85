'use strict';
// Pictures from the web fetched into local copies: from a local HTTPS
// server with a certificate made for the test, each refusal as the options
// have it, the cache, and pruning around a toast still shown.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const os = require('node:os');
const path = require('node:path');
const { fileURLToPath } = require('node:url');
const { fresh, onSimulatedWindows } = require('./support/harness');

const libDir = process.env.BRAMLITH_LIB || path.join(__dirname, '..', '..', 'lib');
const { fetchToastImages } = require(path.join(libDir, 'web-images.js'));

// A whole 1x1 PNG.
const PNG = Buffer.from('89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da6364f8ffbf1e000503020041bc5a7e0000000049454e44ae426082', 'hex');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-web-images-'));
// The certificate made for the test; where openssl cannot run (Windows
// node.exe under Wine), the HTTPS cases are skipped and plain http stands.
let ca = null;
try {
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', '/CN=localhost',
    '-addext', 'subjectAltName=DNS:localhost,IP:127.0.0.1', '-keyout', path.join(dir, 'key.pem'),
    '-out', path.join(dir, 'cert.pem')], { stdio: 'ignore' });
  ca = fs.readFileSync(path.join(dir, 'cert.pem'));
} catch {
  ca = null;
}
const withHttps = { skip: ca === null && 'no openssl to make a certificate with' };

const hits = new Map();
let httpBase = '';
function route(request, response) {
  const { pathname } = new URL(request.url, 'http://x');
  hits.set(pathname, (hits.get(pathname) ?? 0) + 1);
  const redirect = /^\/redirect\/(\d+)$/.exec(pathname);
  if (redirect) {
    const left = Number(redirect[1]);
    response.writeHead(302, { location: left === 0 ? '/avatar.png' : `/redirect/${left - 1}` }).end();
  } else if (pathname === '/avatar.png' || pathname === '/other.png') {
    response.writeHead(200, { 'content-type': 'image/png' }).end(PNG);
  } else if (pathname === '/to-http') {
    response.writeHead(301, { location: `${httpBase}/avatar.png` }).end();
  } else if (pathname === '/lying.png') {
    response.writeHead(200, { 'content-type': 'image/png' }).end('<html>not a picture</html>');
  } else if (pathname === '/large.png') {
    // No length given: the bound must stop it as it streams.
    response.writeHead(200, { 'content-type': 'image/png' });
    response.write(PNG);
    const chunk = Buffer.alloc(64 * 1024);
    let sent = 0;
    const more = () => {
      while (sent < 8 * 1024 * 1024 && response.write(chunk)) sent += chunk.length;
      if (sent < 8 * 1024 * 1024) response.once('drain', more);
      else response.end();
    };
    more();
  } else if (pathname === '/stall.png') {
    response.writeHead(200, { 'content-type': 'image/png' });
    response.write(PNG.subarray(0, 8));  // and nothing more
  } else {
    response.writeHead(404).end();
  }
}
const server = ca && https.createServer({ key: fs.readFileSync(path.join(dir, 'key.pem')), cert: ca }, route);
const plain = http.createServer(route);
let base = '';

test.before(async () => {
  if (server) await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  await new Promise((resolve) => plain.listen(0, '127.0.0.1', resolve));
  base = server ? `https://localhost:${server.address().port}` : '';
  httpBase = `http://127.0.0.1:${plain.address().port}`;
});
test.after(() => {
  for (const listening of [server, plain].filter(Boolean)) {
    listening.closeAllConnections();
    listening.close();
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

const toast = (...sources) => `<toast><visual><binding template="ToastGeneric"><text>Ada</text>${
  sources.map((source) => `<image placement="appLogoOverride" src="${source}"/>`).join('')}</binding></visual>` +
  `<actions><action content="Call" arguments="call" imageUri="${sources[0]}"/></actions></toast>`;
let caches = 0;
const options = (extra = {}) => ({ ca, allowPrivateAddresses: true, cacheDir: path.join(dir, `cache-${++caches}`), ...extra });

test('over plain http, where allowed, a web image becomes a local file the toast names', async () => {
  const result = await fetchToastImages(toast(`${httpBase}/avatar.png`), options({ allowHttp: true }));
  assert.deepEqual(result.dropped, []);
  assert.deepEqual(fs.readFileSync(fileURLToPath(/src="([^"]*)"/.exec(result.xml)[1])), PNG);
});

test('a web image becomes a local copy, stored under the hash of its content, and comes from the cache while fresh', withHttps, async () => {
  const settings = options();
  const first = await fetchToastImages(toast(`${base}/avatar.png`), settings);
  assert.deepEqual(first.dropped, []);
  const [image] = first.images;
  assert.equal(image.url, `${base}/avatar.png`);
  assert.deepEqual([image.bytes, image.type], [PNG.length, 'image/png']);
  assert.match(path.basename(image.file), /^[0-9a-f]{64}\.png$/);
  assert.deepEqual(fs.readFileSync(image.file), PNG);
  const uri = /src="([^"]*)"/.exec(first.xml)[1];
  assert.equal(fileURLToPath(uri), image.file);
  assert.match(first.xml, new RegExp(`imageUri="${uri.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}"`), 'a button\'s icon too');
  assert.deepEqual(fs.readdirSync(settings.cacheDir).filter((name) => name.endsWith('.tmp')), [], 'no half-written file');
  const before = hits.get('/avatar.png');
  const again = await fetchToastImages(toast(`${base}/avatar.png`), settings);
  assert.equal(hits.get('/avatar.png'), before, 'the second fetch came from the cache');
  assert.equal(again.images[0].file, image.file);
  const stale = await fetchToastImages(toast(`${base}/avatar.png`), { ...settings, maxAgeMs: 0 });
  assert.equal(hits.get('/avatar.png'), before + 1, 'a copy older than maxAgeMs is fetched again');
  assert.equal(stale.images[0].file, image.file, 'the same content, the same file');
});

test('each image that cannot be used is dropped with its reason, as Windows drops it, or kept as it was', withHttps, async () => {
  const cases = [
    // [source, options, reason]
    [`${base}/redirect/2`, {}, null],
    [`${base}/redirect/3`, { maxRedirects: 2 }, 'too-many-redirects'],
    [`${base}/to-http`, { allowHttp: true }, 'insecure-redirect'],
    [`${httpBase}/avatar.png`, {}, 'http-not-allowed'],
    [`${httpBase}/avatar.png`, { allowHttp: true }, null],
    [`${base}/lying.png`, {}, 'not-an-image'],
    [`${base}/large.png`, { maxBytes: 1024 * 1024 }, 'too-large'],
    [`${base}/stall.png`, { timeoutMs: 300 }, 'timeout'],
    [`${base}/missing.png`, {}, 'http-status'],
    [`${base}/avatar.png`, { allowPrivateAddresses: false }, 'private-address'],
    [`${httpBase}/avatar.png`, { allowHttp: true, allowPrivateAddresses: false }, 'private-address'],
  ];
  for (const [source, extra, reason] of cases) {
    const result = await fetchToastImages(toast(source), options(extra));
    const what = `${source} ${JSON.stringify(extra)}`;
    if (reason === null) {
      assert.deepEqual([result.images.length, result.dropped], [1, []], what);
      continue;
    }
    assert.deepEqual(result.dropped.map((entry) => [entry.url, entry.reason]), [[source, reason]], what);
    assert.equal(result.images.length, 0, what);
    assert.doesNotMatch(result.xml, /<image /, `${what}: the picture is gone`);
    assert.match(result.xml, /<action content="Call" arguments="call"\/>/, `${what}: the button stays, without its icon`);
  }
  const kept = await fetchToastImages(toast(`${base}/lying.png`), options({ onFailure: 'keep' }));
  assert.equal(kept.xml, toast(`${base}/lying.png`), 'kept as written');
  assert.equal(kept.dropped[0].reason, 'not-an-image');
});

test('an abort rejects with its reason; a toast without web images is handed back as it is', withHttps, async () => {
  const controller = new AbortController();
  const pending = fetchToastImages(toast(`${base}/stall.png`), options({ signal: controller.signal }));
  setTimeout(() => controller.abort(new Error('the user closed the chat')), 50);
  await assert.rejects(pending, { message: 'the user closed the chat' });
  const local = toast('file:///C:/avatars/ada.png');
  assert.deepEqual(await fetchToastImages(local, options()), { xml: local, images: [], dropped: [] });
  await assert.rejects(fetchToastImages(7), { name: 'TypeError', message: 'xml must be a string' });
  await assert.rejects(fetchToastImages(local, { maxBytes: -1 }), { name: 'RangeError' });
});

test('many images at once, the same URL fetched once', withHttps, async () => {
  const sources = Array.from({ length: 12 }, (_, i) => `${base}/avatar.png?i=${i % 6}`);
  const before = hits.get('/avatar.png') ?? 0;
  const result = await fetchToastImages(toast(...sources), options({ concurrency: 3 }));
  assert.equal(result.images.length, 6);
  assert.equal(hits.get('/avatar.png') - before, 6, 'each URL once');
  assert.equal(new Set(result.images.map((image) => image.file)).size, 1, 'one content, one file');
});

test('pruning removes old copies and what is over the bound, never one that a toast still shown names', { skip: (!onSimulatedWindows || ca === null) && 'needs the simulated centre and openssl' }, async () => {
  const settings = options();
  const kept = await fetchToastImages(toast(`${base}/avatar.png`), settings);
  const result = fresh(require.resolve('./bodies/web_images.js'), 'prune', {
    cacheDir: settings.cacheDir, shownXml: kept.xml, libDir,
  });
  assert.deepEqual(result, {
    whileShown: { removed: [`${'f'.repeat(64)}.png`], kept: 1 }, afterClear: { removed: 1, kept: 0 }, urlsLeft: 0,
  });
});
