'use strict';
// The simulated notification centre, for an application's own tests on
// systems other than Windows: see the toasts that were shown, click them,
// read the registry values that were written and make operations fail.
const { loadBinary, onWindows } = require('./binary');
const { createSimulatedCentre } = require('./simulated-centre');

if (onWindows) {
  throw new Error('bramlith/simulated is for tests away from Windows; on Windows the add-on uses the real notification centre');
}

module.exports = createSimulatedCentre(loadBinary('simulated_windows.node'));
