'use strict';
// An application's own activator CLSID, derived from its application id: a
// name-based UUID (RFC 9562 version 5, SHA-1) in bramlith's namespace, so
// that the same id always gives the same CLSID, in the code and in a package
// manifest alike.

// bramlith's namespace for activator CLSIDs.
const NAMESPACE = '6a1f0f3e-2c4b-4d8e-9b57-3e1c0d9a7f21';

// The version-5 UUID of `name` in `namespace`, in upper case without braces.
function nameBasedUuid(namespace, name) {
  // Loaded here: most applications never ask, and node:crypto takes
  // milliseconds to load.
  const hash = require('node:crypto').createHash('sha1')
    .update(Buffer.from(namespace.replace(/-/g, ''), 'hex'))
    .update(name, 'utf8')
    .digest();
  hash[6] = (hash[6] & 0x0f) | 0x50;  // version 5
  hash[8] = (hash[8] & 0x3f) | 0x80;  // RFC variant
  const hex = hash.subarray(0, 16).toString('hex').toUpperCase();
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

function activatorClsid(appId) {
  if (typeof appId !== 'string') throw new TypeError('activatorClsid: appId must be a string');
  return `{${nameBasedUuid(NAMESPACE, appId)}}`;
}

module.exports = { activatorClsid, nameBasedUuid, NAMESPACE };
