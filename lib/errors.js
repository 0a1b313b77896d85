'use strict';
// What the object API throws when Windows refuses: the result, by name and
// in words.
const { results, describeResult } = require('./results');

const nameOf = new Map(Object.entries(results).map(([name, code]) => [code, name]));

class BramlithError extends Error {
  constructor(hresult) {
    super(describeResult(hresult));
    this.name = 'BramlithError';
    // The result's name in `results`, or its hexadecimal form.
    this.code = nameOf.get(hresult | 0) ?? `0x${(hresult >>> 0).toString(16).toUpperCase().padStart(8, '0')}`;
    this.hresult = hresult | 0;
  }
}

// Throws for a failed result; returns nothing otherwise.
function check(result) {
  if (result < 0) throw new BramlithError(result);
}

module.exports = { BramlithError, check };
