'use strict';
// Finds the package's native binaries: the Windows DLL on Windows x64, the
// add-on built on the simulated Windows elsewhere.
const fs = require('node:fs');
const path = require('node:path');

const platformDir = `${process.platform}-${process.arch}`;
const binaryDir = path.join(__dirname, '..', 'prebuilds', platformDir);

function loadBinary(file) {
  const binary = path.join(binaryDir, file);
  if (!fs.existsSync(binary)) {
    throw new Error(`bramlith has no ${file} for ${platformDir}: it ships binaries for ` +
      `win32-x64 (the Windows add-on) and linux-x64 (the add-on on a simulated Windows, for tests)`);
  }
  return require(binary);
}

module.exports = { loadBinary, onWindows: process.platform === 'win32' };
