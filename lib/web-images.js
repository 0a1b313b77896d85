'use strict';
// Pictures from the web for the toasts of an application without package
// identity, which Windows shows only from local files: each http(s) image of
// a toast fetched into a cache of its own and named by a file:/// URI, or
// dropped as Windows drops an image it cannot load. Fetched safely: https
// only unless allowed, never from a private address unless allowed (checked
// on the address connected to, after every redirect), never more than a
// bound, kept only when its bytes are an image.
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const net = require('node:net');
const dns = require('node:dns');
const { pathToFileURL } = require('node:url');
const { parseToastXml, descendants, serializeElement } = require('./toast-document');
const { imageType } = require('./image-formats');

const DEFAULTS = Object.freeze({
  maxBytes: 3 * 1024 * 1024,  // Windows' own bound for a toast's image
  timeoutMs: 10000,
  maxRedirects: 3,
  maxAgeMs: 24 * 60 * 60 * 1000,
  concurrency: 4,
});
const EXTENSIONS = { 'image/png': '.png', 'image/jpeg': '.jpg', 'image/gif': '.gif', 'image/bmp': '.bmp' };
const WEB = /^https?:\/\//i;
// Cheap enough for every toast: a toast with no web image is not parsed.
const MAY_HAVE_WEB_IMAGE = /\b(?:src|imageUri)\s*=\s*["']\s*https?:/i;

// Loopback, private, link-local, unique-local and unspecified addresses,
// IPv4 ones also as IPv6 maps them.
const PRIVATE = new net.BlockList();
for (const [address, prefix] of [['0.0.0.0', 8], ['10.0.0.0', 8], ['100.64.0.0', 10], ['127.0.0.0', 8],
  ['169.254.0.0', 16], ['172.16.0.0', 12], ['192.168.0.0', 16]]) {
  PRIVATE.addSubnet(address, prefix, 'ipv4');
}
for (const [address, prefix] of [['::', 128], ['::1', 128], ['fc00::', 7], ['fe80::', 10]]) {
  PRIVATE.addSubnet(address, prefix, 'ipv6');
}
function isPrivate(address) {
  const mapped = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/i.exec(address);
  if (mapped) return PRIVATE.check(mapped[1], 'ipv4');
  return PRIVATE.check(address, net.isIPv6(address) ? 'ipv6' : 'ipv4');
}

// A fetch that ends in a drop: `reason` is one of the documented reasons.
class Refusal extends Error {
  constructor(reason, message) {
    super(message);
    this.reason = reason;
  }
}

function defaultCacheDir(appId) {
  const folder = path.join('bramlith', 'images', appId);
  if (process.platform === 'win32') {
    return path.join(process.env.LOCALAPPDATA || path.join(os.homedir(), 'AppData', 'Local'), folder);
  }
  if (process.platform === 'darwin') return path.join(os.homedir(), 'Library', 'Caches', folder);
  return path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'), folder);
}

const positiveInteger = (value, name, fallback) => {
  if (value === undefined) return fallback;
  if (!Number.isSafeInteger(value) || value < 0) throw new RangeError(`${name} must be an integer of 0 or more`);
  return value;
};
const flag = (value, name) => {
  if (value !== undefined && typeof value !== 'boolean') throw new TypeError(`${name} must be a boolean`);
  return value === true;
};

function readOptions(options) {
  if (options === undefined || options === null) options = {};
  if (typeof options !== 'object' || Array.isArray(options)) throw new TypeError('options must be an object');
  const { appId = 'default', cacheDir, ca, signal, onFailure = 'drop' } = options;
  if (typeof appId !== 'string' || !/^[\w.-]{1,128}$/.test(appId)) {
    throw new TypeError('appId must be 1 to 128 letters, digits, dots, dashes or underscores');
  }
  if (cacheDir !== undefined && typeof cacheDir !== 'string') throw new TypeError('cacheDir must be a string');
  if (onFailure !== 'drop' && onFailure !== 'keep') throw new TypeError("onFailure must be 'drop' or 'keep'");
  if (signal !== undefined && !(signal instanceof AbortSignal)) throw new TypeError('signal must be an AbortSignal');
  const read = {
    cacheDir: path.resolve(cacheDir ?? defaultCacheDir(appId)),
    maxBytes: positiveInteger(options.maxBytes, 'maxBytes', DEFAULTS.maxBytes),
    timeoutMs: positiveInteger(options.timeoutMs, 'timeoutMs', DEFAULTS.timeoutMs),
    maxRedirects: positiveInteger(options.maxRedirects, 'maxRedirects', DEFAULTS.maxRedirects),
    maxAgeMs: positiveInteger(options.maxAgeMs, 'maxAgeMs', DEFAULTS.maxAgeMs),
    concurrency: Math.max(1, positiveInteger(options.concurrency, 'concurrency', DEFAULTS.concurrency)),
    allowHttp: flag(options.allowHttp, 'allowHttp'),
    allowPrivateAddresses: flag(options.allowPrivateAddresses, 'allowPrivateAddresses'),
    ca, signal, onFailure,
  };
  return read;
}

// One GET, without following redirects: { status, location } for a
// redirect, else { bytes } of a 2xx answer, within the bound and the time.
function get(url, options, deadline) {
  const client = url.protocol === 'https:' ? require('node:https') : require('node:http');
  return new Promise((resolve, reject) => {
    const refuse = (reason, message) => { request.destroy(new Refusal(reason, message)); };
    // Names resolve to the addresses allowed; a connection is checked again
    // on the address it reached.
    const lookup = (hostname, lookupOptions, callback) => dns.lookup(hostname, { ...lookupOptions, all: true },
      (error, addresses) => {
        if (error) return callback(error);
        const allowed = options.allowPrivateAddresses ? addresses : addresses.filter(({ address }) => !isPrivate(address));
        if (allowed.length === 0) return callback(new Refusal('private-address', `${hostname} resolves to a private address`));
        if (lookupOptions.all) return callback(null, allowed);
        return callback(null, allowed[0].address, allowed[0].family);
      });
    const host = url.hostname.replace(/^\[|\]$/g, '');
    if (net.isIP(host) && !options.allowPrivateAddresses && isPrivate(host)) {
      reject(new Refusal('private-address', `${host} is a private address`));
      return;
    }
    const request = client.get(url, { lookup, ca: options.ca, signal: options.signal, headers: { accept: 'image/*' } },
      (response) => {
        const address = response.socket.remoteAddress ?? '';
        if (!options.allowPrivateAddresses && isPrivate(address)) {
          refuse('private-address', `${url.host} answered from the private address ${address}`);
          return;
        }
        const { statusCode: status } = response;
        if ([301, 302, 303, 307, 308].includes(status)) {
          response.resume();
          resolve({ status, location: response.headers.location });
          return;
        }
        if (status < 200 || status > 299) {
          response.resume();
          reject(new Refusal('http-status', `${url.href} answered ${status}`));
          return;
        }
        if (Number(response.headers['content-length']) > options.maxBytes) {
          refuse('too-large', `${url.href} is ${response.headers['content-length']} bytes, over ${options.maxBytes}`);
          return;
        }
        const chunks = [];
        let length = 0;
        response.on('data', (chunk) => {
          length += chunk.length;
          if (length > options.maxBytes) refuse('too-large', `${url.href} is over ${options.maxBytes} bytes`);
          else chunks.push(chunk);
        });
        response.on('end', () => resolve({ status, bytes: Buffer.concat(chunks, length) }));
        response.on('error', reject);
      });
    request.on('error', reject);
    const timer = setTimeout(() => refuse('timeout', `${url.href} took over ${options.timeoutMs} ms`), deadline - Date.now());
    request.on('close', () => clearTimeout(timer));
  });
}

// The image at `address`, after the redirects allowed: its bytes and type.
async function download(address, options) {
  const deadline = Date.now() + options.timeoutMs;
  let url = new URL(address);
  for (let redirects = 0; ; ++redirects) {
    if (url.protocol !== 'https:' && !(url.protocol === 'http:' && options.allowHttp)) {
      throw new Refusal(url.protocol === 'http:' ? 'http-not-allowed' : 'scheme', `${url.href} is not https`);
    }
    const answer = await get(url, options, deadline);
    if (answer.bytes) {
      const type = imageType(answer.bytes);
      if (type === null) throw new Refusal('not-an-image', `${url.href} is no PNG, JPEG, GIF or BMP image`);
      return { bytes: answer.bytes, type };
    }
    if (redirects === options.maxRedirects) throw new Refusal('too-many-redirects', `${address} redirects more than ${options.maxRedirects} times`);
    const next = new URL(answer.location ?? '', url);
    if (url.protocol === 'https:' && next.protocol === 'http:') {
      throw new Refusal('insecure-redirect', `${url.href} redirects to ${next.href}, which is not https`);
    }
    url = next;
  }
}

// Written whole or not at all: a reader never sees half a file.
function writeAtomically(file, bytes) {
  const temporary = `${file}.${process.pid}.${crypto.randomBytes(6).toString('hex')}.tmp`;
  fs.writeFileSync(temporary, bytes);
  fs.renameSync(temporary, file);
}

const indexFile = (cacheDir, url) =>
  path.join(cacheDir, 'urls', `${crypto.createHash('sha256').update(url).digest('hex')}.json`);

// The cached copy of `url` while it is fresh and its file is there.
function cached(url, options) {
  try {
    const entry = JSON.parse(fs.readFileSync(indexFile(options.cacheDir, url), 'utf8'));
    if (entry.url !== url || Date.now() - entry.fetchedAt > options.maxAgeMs) return null;
    const { size } = fs.statSync(entry.file);
    return size === entry.bytes ? entry : null;
  } catch {
    return null;
  }
}

// `url` as a local image: from the cache, or fetched and stored under the
// hash of its content.
async function localCopy(url, options) {
  const hit = cached(url, options);
  if (hit) return { url, file: hit.file, bytes: hit.bytes, type: hit.type };
  const { bytes, type } = await download(url, options);
  const file = path.join(options.cacheDir, crypto.createHash('sha256').update(bytes).digest('hex') + EXTENSIONS[type]);
  fs.mkdirSync(path.join(options.cacheDir, 'urls'), { recursive: true });
  if (!fs.existsSync(file)) writeAtomically(file, bytes);
  writeAtomically(indexFile(options.cacheDir, url),
    JSON.stringify({ url, file, bytes: bytes.length, type, fetchedAt: Date.now() }));
  return { url, file, bytes: bytes.length, type };
}

// Runs `work(item)` for each, `limit` at a time, in order of results.
async function eachAtMost(items, limit, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      results[index] = await work(items[index]);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

/**
 * fetchToastImages(xml, options?) -> Promise<{ xml, images, dropped }>: see
 * web-images.d.ts.
 */
async function fetchToastImages(xml, options = undefined) {
  if (typeof xml !== 'string') throw new TypeError('xml must be a string');
  const settings = readOptions(options);
  if (!MAY_HAVE_WEB_IMAGE.test(xml)) return { xml, images: [], dropped: [] };
  const { root, error } = parseToastXml(xml);
  if (error || root.name !== 'toast') return { xml, images: [], dropped: [] };
  // Each web source, with the elements and attribute that name it.
  const uses = [...descendants(root, 'image').map((element) => [element, 'src']),
    ...descendants(root, 'action').map((element) => [element, 'imageUri'])]
    .filter(([element, name]) => WEB.test((element.attributes[name] ?? '').trim()));
  if (uses.length === 0) return { xml, images: [], dropped: [] };
  const urls = [...new Set(uses.map(([element, name]) => element.attributes[name].trim()))];
  settings.signal?.throwIfAborted();
  const outcomes = await eachAtMost(urls, settings.concurrency, (url) => localCopy(url, settings).catch((failure) => {
    if (settings.signal?.aborted) throw settings.signal.reason;
    return { url, reason: failure instanceof Refusal ? failure.reason : 'network', message: failure.message };
  }));
  settings.signal?.throwIfAborted();
  const byUrl = new Map(urls.map((url, i) => [url, outcomes[i]]));
  const dropped = new Set();
  for (const [element, name] of uses) {
    const outcome = byUrl.get(element.attributes[name].trim());
    if (outcome.file) {
      element.attributes[name] = pathToFileURL(outcome.file).href;
    } else if (settings.onFailure === 'drop') {
      // As Windows drops an image it cannot load: the picture, or a button's icon.
      if (name === 'src') dropped.add(element);
      else delete element.attributes[name];
    }
  }
  const prune = (element) => {
    element.children = element.children.filter((child) => !dropped.has(child));
    element.children.forEach(prune);
  };
  prune(root);
  return {
    xml: serializeElement(root),
    images: outcomes.filter((outcome) => outcome.file).map(({ url, file, bytes, type }) => ({ url, file, bytes, type })),
    dropped: outcomes.filter((outcome) => !outcome.file).map(({ url, reason, message }) => ({ url, reason, message })),
  };
}

/**
 * pruneToastImages(options?) -> { removed, kept }: see web-images.d.ts.
 * `stillShown` is the XML of the toasts still shown or scheduled, whose
 * files stay.
 */
function pruneImagesIn(options, stillShown) {
  if (options !== undefined && options !== null && (typeof options !== 'object' || Array.isArray(options))) {
    throw new TypeError('options must be an object');
  }
  const settings = readOptions({ ...options, maxBytes: options?.maxBytes ?? Number.MAX_SAFE_INTEGER });
  let names;
  try {
    names = fs.readdirSync(settings.cacheDir);
  } catch (error) {
    if (error.code === 'ENOENT') return { removed: [], kept: 0 };
    throw error;
  }
  const named = (file) => stillShown.some((xml) => xml.includes(pathToFileURL(file).href) || xml.includes(file));
  const files = names.filter((name) => /^[0-9a-f]{64}\.(?:png|jpg|gif|bmp)$/.test(name))
    .map((name) => path.join(settings.cacheDir, name))
    .map((file) => ({ file, stats: fs.statSync(file) }))
    .sort((a, b) => a.stats.mtimeMs - b.stats.mtimeMs);
  const now = Date.now();
  let total = files.reduce((sum, { stats }) => sum + stats.size, 0);
  const removed = [];
  for (const { file, stats } of files) {
    const old = now - stats.mtimeMs > settings.maxAgeMs;
    if ((!old && total <= settings.maxBytes) || named(file)) continue;
    fs.rmSync(file, { force: true });
    total -= stats.size;
    removed.push(file);
  }
  // What named a removed file names nothing now.
  const urls = path.join(settings.cacheDir, 'urls');
  for (const name of fs.existsSync(urls) ? fs.readdirSync(urls) : []) {
    try {
      const entry = JSON.parse(fs.readFileSync(path.join(urls, name), 'utf8'));
      if (removed.includes(entry.file)) fs.rmSync(path.join(urls, name), { force: true });
    } catch {
      fs.rmSync(path.join(urls, name), { force: true });
    }
  }
  return { removed, kept: files.length - removed.length };
}

// The XML of every toast still in the notification centre or scheduled.
function stillShownXml() {
  const bramlith = require('./index');
  const history = bramlith.notificationHistory();
  const scheduled = bramlith.scheduledNotifications();
  return [...(Array.isArray(history) ? history : []), ...(Array.isArray(scheduled) ? scheduled : [])]
    .map((toast) => toast.xml);
}

const pruneToastImages = (options = undefined) => pruneImagesIn(options, stillShownXml());

module.exports = { fetchToastImages, pruneToastImages, pruneImagesIn };
