'use strict';
// Image sources of a toast made into what a self-contained page can show:
// data: URIs as they are, readable local files inlined, anything else (the
// web, an app package, a file of another machine) as nothing, which the
// page draws as a neutral placeholder.
const fs = require('node:fs');
const path = require('node:path');
const { fileURLToPath } = require('node:url');

// What Windows loads for a toast, at most.
const MAX_IMAGE_BYTES = 3 * 1024 * 1024;

const MEDIA_TYPES = {
  '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.gif': 'image/gif',
  '.bmp': 'image/bmp', '.ico': 'image/x-icon', '.svg': 'image/svg+xml', '.webp': 'image/webp',
};

function localPath(source) {
  if (/^file:\/\//i.test(source)) {
    try {
      return fileURLToPath(source);
    } catch {
      return null;  // a file URL of another system, such as file:///C:/ on Linux
    }
  }
  return path.isAbsolute(source) ? source : null;
}

// A data: URI for the source, or null.
function inlineImage(source) {
  if (typeof source !== 'string' || source === '') return null;
  if (/^data:image\//i.test(source)) return source;
  const file = localPath(source);
  const type = file && MEDIA_TYPES[path.extname(file).toLowerCase()];
  if (!type) return null;
  try {
    if (fs.statSync(file).size > MAX_IMAGE_BYTES) return null;
    return `data:${type};base64,${fs.readFileSync(file).toString('base64')}`;
  } catch {
    return null;
  }
}

module.exports = { inlineImage };
