'use strict';
// Chooses what the package's functions act on: the Windows add-on on
// Windows 10 and later (x64 and ARM64); the add-on built on a simulated Windows where
// a test has switched the simulator on; otherwise nothing, and the functions
// say so. Chosen at the first call, and again once the simulator is switched
// on or reset, so that a call costs no more than the add-on's own. The
// binaries lie in prebuilds/<platform>-<arch>/.
const fs = require('node:fs');
const path = require('node:path');
const { results } = require('./results');

const platformDir = `${process.platform}-${process.arch}`;
const binaryDir = path.join(__dirname, '..', 'prebuilds', platformDir);
const binaryPath = (file) => path.join(binaryDir, file);

// The add-on of the platform's folder: the DLL on Windows, the add-on on the
// simulated Windows on Linux, which comes with the simulator's controls.
const ADDON = 'bramlith.napi.node';
const SIMULATED_CONTROLS = 'simulated_windows.napi.node';
const COM_APARTMENT = 'com_apartment.napi.node';

// Switched on by requiring bramlith/simulated, which sets it, so that child
// processes of the test inherit it; or set by the test itself.
const SIMULATED_VARIABLE = 'BRAMLITH_SIMULATED';
const simulatorSwitchedOn = () => process.env[SIMULATED_VARIABLE] === '1';
const simulatorAvailable = fs.existsSync(binaryPath(SIMULATED_CONTROLS));

// Toast activation through a COM activator needs Windows 10.
const onWindows = process.platform === 'win32' && (process.arch === 'x64' || process.arch === 'arm64') &&
  Number(require('node:os').release().split('.')[0]) >= 10;

const { ERROR_NOT_SUPPORTED } = results;

// Where toasts cannot be shown: the arguments are checked as the add-on
// checks them, and nothing is done or stored. Every function of the add-on
// (those arguments.js checks) returns ERROR_NOT_SUPPORTED, but these.
const UNSUPPORTED_RESULTS = Object.freeze({
  clearNotifications: undefined,
  onActivated: undefined,
  bringToFront: false,
  allowForeground: false,
  // No marks: no click comes.
  newToastMarks: Object.freeze([0, 'bramlith']),
});
let unsupported = null;
function unsupportedAddon() {
  if (unsupported !== null) return unsupported;
  // Loaded here: only a platform without toasts needs the checks in JavaScript.
  const { checkArguments, FUNCTIONS } = require('./arguments');
  unsupported = Object.freeze(Object.fromEntries(FUNCTIONS.map((name) => [name, (...args) => {
    checkArguments(name, args);
    return Object.hasOwn(UNSUPPORTED_RESULTS, name) ? UNSUPPORTED_RESULTS[name] : ERROR_NOT_SUPPORTED;
  }])));
  return unsupported;
}

// Whether the functions act on that add-on: a switched-on simulator decides
// alone, so that a test never reaches the real Windows.
const addonInUse = () => (simulatorSwitchedOn() ? simulatorAvailable : onWindows);

// On the simulated Windows, the simulated centre looks at each toast that
// is shown, as a user would.
let showObserver = null;
function watchShows(loaded) {
  if (showObserver === null) return loaded;
  const observer = showObserver;
  return Object.freeze({
    ...loaded,
    sendNotification(...args) {
      const result = loaded.sendNotification(...args);
      if (result === 0) observer(args[0], args[1]);
      return result;
    },

  });
}

function choose() {
  if (!addonInUse()) return unsupportedAddon();
  const loaded = require(binaryPath(ADDON));
  return simulatorSwitchedOn() ? watchShows(loaded) : loaded;
}

let chosen = null;
const addon = () => chosen ?? (chosen = choose());
// The next call chooses afresh: the simulator's switch may have changed.
const chooseAgain = () => { chosen = null; };
// `observer(xml, tag)` is told of each toast shown on the simulated Windows.
const observeSimulatedShows = (observer) => {
  showObserver = observer;
  chooseAgain();
};

// Switches the simulator on; returns its controls, or throws where it is not built.
function simulatedControls() {
  if (!simulatorAvailable) {
    throw new Error(`bramlith/simulated is not available on ${platformDir}: its simulated Windows is ` +
      'prebuilt for linux-x64, and builds from source on Linux');
  }
  process.env[SIMULATED_VARIABLE] = '1';
  chooseAgain();
  return require(binaryPath(SIMULATED_CONTROLS));
}

module.exports = {
  addon,
  chooseAgain,
  observeSimulatedShows,
  isSupported: addonInUse,
  simulating: () => simulatorSwitchedOn() && simulatorAvailable,
  simulatedControls,
  comApartment: () => require(binaryPath(COM_APARTMENT)),
  ERROR_NOT_SUPPORTED,
};
