'use strict';
// Image sources of a toast made into what a self-contained page can show.
// A toast may come from someone else, so its sources are untrusted: data:
// URIs of images are kept as they are; a local file is read only when it is
// a regular file of this machine (links resolved first; no pipe, device,
// procfs or network path) whose header parses as that of an image format
// Windows draws, with a bounded read; each file is put in the page once,
// however often it is named. Anything else (the web, an app package, another
// machine's file) is drawn as a neutral placeholder.
const fs = require('node:fs');
const path = require('node:path');
const { fileURLToPath } = require('node:url');
const { isRelativeSource } = require('../toast-schema');
const { imageType } = require('../image-formats');

// What Windows loads for a toast, at most.
const MAX_IMAGE_BYTES = 3 * 1024 * 1024;
// The images of one page together, as base64.
const MAX_PAGE_IMAGE_BYTES = 16 * 1024 * 1024;

// Two leading slashes or backslashes: a UNC path, a device path (\\.\, \\?\)
// or a network share, which would make the preview reach another machine.
const isNetworkPath = (file) => /^[\\/]{2}/.test(file);
// Files that are not files: their size says nothing, and reading some never ends.
const isPseudoFile = (file) => /^\/(?:proc|sys|dev)(?:\/|$)/.test(file);

// A Windows file of the application (file:///C:/..., C:\...), which no other
// system has: its name, so that a folder of this machine can stand in.
function windowsFileName(source) {
  const match = /^(?:file:\/\/\/)?[a-z]:[\\/](?:.*[\\/])?([^\\/]+)$/i.exec(source);
  if (!match) return null;
  let name = match[1];
  if (/^file:/i.test(source)) {
    try {
      name = decodeURIComponent(name);
    } catch {
      return null;  // not a URI's escapes
    }
  }
  return name === '.' || name === '..' || /[\\/\0]/.test(name) ? null : name;
}

// A path relative to `base` (a folder), and the package's own ms-appx:///
// files there too, as a packaged application's images are.
function relativePath(source, base) {
  if (base === undefined) return null;
  const packaged = /^ms-appx:\/\/\/(.+)$/i.exec(source);
  if (packaged) {
    try {
      return path.join(base, decodeURIComponent(packaged[1]));
    } catch {
      return null;
    }
  }
  return isRelativeSource(source) ? path.resolve(base, source) : null;
}

function localPath(source, base) {
  if (/^file:/i.test(source)) {
    try {
      return fileURLToPath(source);  // a URL with a host throws here, except on Windows
    } catch {
      return null;  // a file URL of another system, such as file:///C:/ on Linux
    }
  }
  return path.isAbsolute(source) ? source : relativePath(source, base);
}

// The file's real path, once its links are resolved, if it may be read.
function readableFile(file) {
  if (isNetworkPath(file)) return null;
  let real;
  try {
    real = fs.realpathSync.native(file);
  } catch {
    return null;
  }
  return isNetworkPath(real) || isPseudoFile(real) ? null : real;
}

// { type, bytes } of the image file at a real path, or null.
function readImageFile(real) {
  let descriptor;
  try {
    // Non-blocking, so that opening a pipe does not wait for a writer.
    descriptor = fs.openSync(real, fs.constants.O_RDONLY | (fs.constants.O_NONBLOCK ?? 0));
  } catch {
    return null;
  }
  try {
    if (!fs.fstatSync(descriptor).isFile()) return null;
    const buffer = Buffer.alloc(MAX_IMAGE_BYTES + 1);
    let length = 0;
    for (let read = -1; read !== 0 && length < buffer.length;) {
      read = fs.readSync(descriptor, buffer, length, buffer.length - length, null);
      length += read;
    }
    if (length > MAX_IMAGE_BYTES) return null;
    const bytes = buffer.subarray(0, length);
    const type = imageType(bytes);
    return type ? { type, bytes } : null;
  } catch {
    return null;
  } finally {
    fs.closeSync(descriptor);
  }
}

// The images of one page: each file read and encoded once. `cssRules()`
// gives what draws them.
class PageImages {
  #byFile = new Map();  // real path -> { className }, or null
  #rules = [];
  #bytes = 0;
  #directory;
  #base;
  #placeholders = new Set();

  // `directory`: where the files of Windows paths are looked for by name,
  // when this machine has no such path; `base`: the folder that relative
  // paths (and ms-appx:/// files) are read from.
  constructor({ directory, base } = {}) {
    this.#directory = directory;
    this.#base = base;
  }

  // The sources drawn as placeholders so far, each once.
  get placeholders() {
    return [...this.#placeholders];
  }

  // What an <img> needs for the source: { src } for a data: URI, { className }
  // for a file drawn from the page's style, or null for a placeholder.
  // Throws a RangeError when the page's images grow past their cap.
  lookUp(source) {
    if (typeof source !== 'string' || source === '') return null;
    if (/^data:image\//i.test(source)) return { src: source };
    const found = this.#lookUpFile(source);
    if (!found) this.#placeholders.add(source);
    return found;
  }

  #lookUpFile(source) {
    const local = localPath(source, this.#base);
    let file = local && readableFile(local);
    const name = !file && this.#directory !== undefined ? windowsFileName(source) : null;
    if (name) file = readableFile(path.join(this.#directory, name));
    if (!file) return null;
    if (this.#byFile.has(file)) return this.#byFile.get(file);
    const image = readImageFile(file);
    let found = null;
    if (image) {
      const uri = `data:${image.type};base64,${image.bytes.toString('base64')}`;
      this.#bytes += uri.length;
      if (this.#bytes > MAX_PAGE_IMAGE_BYTES) {
        throw new RangeError(`the toast's images are more than ${MAX_PAGE_IMAGE_BYTES / (1024 * 1024)} MB together: ` +
          'no page is made for it');
      }
      found = { className: `image-${this.#rules.length + 1}` };
      this.#rules.push(`.${found.className}{content:url("${uri}")}`);
    }
    this.#byFile.set(file, found);
    return found;
  }

  cssRules() {
    return this.#rules.join('\n');
  }
}

module.exports = { PageImages, MAX_IMAGE_BYTES, MAX_PAGE_IMAGE_BYTES };
