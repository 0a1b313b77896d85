'use strict';
// The simulated notification centre, for an application's own tests away
// from Windows. Requiring this module switches the simulator on, for this
// process and, through BRAMLITH_SIMULATED=1, for its child processes:
// bramlith's functions then act on a simulated Windows, whose toasts,
// clicks, registry and failures this module shows and controls.
const { simulatedControls, chooseAgain, observeSimulatedShows } = require('./binary');
const { createSimulatedCentre } = require('./simulated-centre');

const centre = createSimulatedCentre(simulatedControls(), { onReset: chooseAgain, observeShows: observeSimulatedShows });

// One by one, so that Node finds them for named ES module imports.
exports.shownToasts = centre.shownToasts;
exports.historyClearings = centre.historyClearings;
exports.removals = centre.removals;
exports.updates = centre.updates;
exports.scheduled = centre.scheduled;
exports.deliverScheduled = centre.deliverScheduled;
exports.setNotificationSetting = centre.setNotificationSetting;
exports.setNotificationMode = centre.setNotificationMode;
exports.openedUris = centre.openedUris;
exports.sounds = centre.sounds;
exports.setFile = centre.setFile;
exports.createWindow = centre.createWindow;
exports.windows = centre.windows;
exports.foregroundWindow = centre.foregroundWindow;
exports.dismiss = centre.dismiss;
exports.failShown = centre.failShown;
exports.toastActivated = centre.toastActivated;
exports.click = centre.click;
exports.clickToast = centre.clickToast;
exports.clickButton = centre.clickButton;
exports.clickAll = centre.clickAll;
exports.clickInBackground = centre.clickInBackground;
exports.starts = centre.starts;
exports.reset = centre.reset;
exports.registryValues = centre.registryValues;
exports.preview = centre.preview;
exports.classRegistrations = centre.classRegistrations;
exports.serverProcessCount = centre.serverProcessCount;
exports.liveRuntimeObjects = centre.liveRuntimeObjects;
exports.fail = centre.fail;
exports.callCount = centre.callCount;
exports.setPackaged = centre.setPackaged;
exports.setExecutablePath = centre.setExecutablePath;
exports.setUserNotificationState = centre.setUserNotificationState;
exports.setElevated = centre.setElevated;
exports.setSessionId = centre.setSessionId;
exports.setApartment = centre.setApartment;
exports.setRegistryValue = centre.setRegistryValue;
exports.resetAfterEach = centre.resetAfterEach;
