'use strict';
// Windows toast notifications whose clicks come back to JavaScript.
const { loadBinary } = require('./binary');

module.exports = loadBinary('bramlith.node');
