'use strict';
// The numbers of the arguments' rules, written once: the package's own
// checks read them here, and the add-on is built with the same numbers
// (cmake/argument_rules.js makes its header from this file).

// UTF-16 units of each name as Windows holds it: [shortest, longest].
const NAME_LENGTHS = Object.freeze({
  windowsTag: Object.freeze([1, 64]),
  group: Object.freeze([0, 64]),
  scheduledId: Object.freeze([1, 16]),
});

// A time as Windows takes it, a DateTime: 100 ns ticks since 1601, which
// must fit a signed 64-bit integer (below 2^63, with room for rounding).
const WINDOWS_EPOCH_MS = 11644473600000;  // from 1601 to 1970
const TICKS_PER_MILLISECOND = 10000;
const LARGEST_TICKS = 9.2e18;

// Clicks that no callback takes yet are held, this many at most.
const HELD_CLICKS = 64;

module.exports = { NAME_LENGTHS, WINDOWS_EPOCH_MS, TICKS_PER_MILLISECOND, LARGEST_TICKS, HELD_CLICKS };
