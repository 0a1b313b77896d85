'use strict';
// What the toast schema and the notification platform say of a toast, which
// the builder, the Toast, the history, the simulated centre and the preview
// all go by.

// Documented limits.
const LIMITS = Object.freeze({
  texts: 3,     // top-level texts of the binding, attribution apart
  inputs: 5,
  choices: 5,   // of a selection
  actions: 5,   // buttons and context-menu items together
  // The whole toast, in UTF-16 units; beyond it Show fails with
  // 0x803E0115 (WPN_E_NOTIFICATION_SIZE), so no launch string or
  // arguments can be longer either.
  payload: 5120,
});

// Image sources a toast may use: the web, the app's package and its local
// data, local files, and absolute Windows paths of a desktop app.
const IMAGE_SOURCE = /^(?:https?:\/\/|ms-appx:\/\/\/|ms-appdata:\/\/\/local\/|file:\/\/\/|[a-z]:[\\/]|\\\\)/i;
// Of those, the ones that need package identity: Microsoft's guide to
// toasts from desktop apps says that they "can use only local images; web
// images are not supported", and the package's own locations belong to a
// package.
const NEEDS_IDENTITY = /^(?:https?:\/\/|ms-appx:|ms-appdata:)/i;

// A path with no scheme and no root (a drive letter counts as a scheme): the
// package's, whose base URI is ms-appx:///.
const isRelativeSource = (source) => source !== '' && !/^[a-z][a-z0-9+.-]*:/i.test(source) && !/^[\\/]/.test(source);

// Whether Windows plays an <audio> source: its own sounds
// (ms-winsoundevent:) for every application, the package's files (ms-appx:,
// ms-resource:) only with package identity. For any other source Microsoft's
// schema says the default sound plays instead.
const playsAudioSource = (source, packageIdentity) =>
  /^ms-winsoundevent:/i.test(source) || (packageIdentity && /^ms-(?:appx|resource):/i.test(source));

// The scenarios that keep a toast on screen until the user acts; Windows
// wants a button on them.
const STAYING_SCENARIOS = new Set(['reminder', 'alarm', 'incomingCall']);
// Whether a toast of `scenario` whose actions have these placements stays on
// screen: a button on the toast is what it needs (a context-menu item or a
// text box is none).
const staysOnScreen = (scenario, placements) =>
  STAYING_SCENARIOS.has(scenario) && placements.some((placement) => placement !== 'contextMenu');

// Whether a toast's sound may loop: Microsoft's schema wants duration="long"
// with loop="true", which a toast that stays on screen until the user acts
// has no need of.
const loopLasts = (duration, staying) => duration === 'long' || staying;

// A value that is one binding, "{name}", as Windows binds them: whole.
const WHOLE_BINDING = /^\{([^{}]+)\}$/;
const ANY_BINDING = /\{[^{}]+\}/;

// What a progress bar's value may be: a number from 0 to 1, 'indeterminate',
// or a binding of the toast's data.
const isProgressValue = (text) => text === 'indeterminate' || WHOLE_BINDING.test(text.trim()) ||
  (/^(?:\d+(?:\.\d*)?|\.\d+)$/.test(text) && Number(text) <= 1);
// What displayTimestamp must be: an ISO 8601 date and time with its offset
// (or Z), as Microsoft's schema gives it.
const isTimestamp = (text) =>
  /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?:Z|[+-]\d{2}:\d{2})$/.test(text) && !Number.isNaN(Date.parse(text));

// Buttons (by activationType) whose press never reaches the application, and why.
const NOT_FOR_THE_APP = Object.freeze({ system: 'Windows handles it itself', protocol: 'Windows opens its URI' });

module.exports = {
  LIMITS, IMAGE_SOURCE, NEEDS_IDENTITY, isRelativeSource, playsAudioSource, STAYING_SCENARIOS, staysOnScreen,
  loopLasts, NOT_FOR_THE_APP, WHOLE_BINDING, ANY_BINDING, isProgressValue, isTimestamp,
};
