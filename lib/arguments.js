'use strict';
// The add-on's own argument checks, made where the add-on is not loaded, so
// that an application tested on Linux or macOS meets the errors it will meet
// on Windows: the same errors, in the same order, the first one thrown. The
// add-on's tests run both sides over one table of bad calls.
const { types } = require('node:util');
const { NAME_LENGTHS, WINDOWS_EPOCH_MS, TICKS_PER_MILLISECOND, LARGEST_TICKS } = require('./argument-rules');

const CLSID = /^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$/;

// Node-API's own messages for a value of the wrong kind.
const notAString = () => new TypeError('A string was expected');
const notAFunction = () => new Error('Invalid argument');

// Node-API sees a Proxy as an object, never as an array.
const isArray = (value) => Array.isArray(value) && !types.isProxy(value);

function checkString(value) {
  if (typeof value !== 'string') throw notAString();
}

function checkFunction(value) {
  if (typeof value !== 'function') throw notAFunction();
}

// An optional options argument: false for undefined or null (none); throws
// for anything but an object that is not an array.
function optionsGiven(options) {
  if (options === undefined || options === null) return false;
  if (typeof options !== 'object' || isArray(options)) throw new TypeError('options must be an object');
  return true;
}

function checkRegistrationOptions(options) {
  if (!optionsGiven(options)) return;
  const clsid = options.activatorClsid;
  if (clsid !== undefined && !(typeof clsid === 'string' && CLSID.test(clsid))) {
    throw new TypeError('activatorClsid must be a CLSID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}');
  }
  const launchArguments = options.launchArguments;
  if (launchArguments === undefined) return;
  if (!isArray(launchArguments)) throw new TypeError('launchArguments must be an array of strings');
  for (let i = 0; i < launchArguments.length; ++i) {
    const argument = launchArguments[i];
    if (typeof argument !== 'string') throw new TypeError('launchArguments must be an array of strings');
    if (argument.includes('\0')) throw new TypeError('launchArguments must not contain U+0000');
  }
}

const isPlainObject = (value) => typeof value === 'object' && value !== null && !isArray(value);
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

// A name as Windows holds it: well-formed text without U+0000, of
// `shortest` to `longest` UTF-16 units.
function checkName(value, what, shortest, longest) {
  if (typeof value !== 'string') throw new TypeError(`${what} must be a string`);
  if (value.length < shortest || value.length > longest) {
    throw new RangeError(shortest === 0 ? `${what} must be at most ${longest} UTF-16 units long`
      : `${what} must be ${shortest} to ${longest} UTF-16 units long`);
  }
  if (LONE_SURROGATE.test(value)) throw new RangeError(`${what} must not contain a lone surrogate`);
  if (value.includes('\0')) throw new RangeError(`${what} must not contain U+0000`);
}

// A toast's name: a windowsTag or a group, each of its own lengths.
const checkWindowsText = (value, what) => checkName(value, what, ...NAME_LENGTHS[what === 'windowsTag' ? 'windowsTag' : 'group']);

// A scheduled toast's id: Windows' lengths, as a name.
const checkScheduledId = (value) => checkName(value, 'id', ...NAME_LENGTHS.scheduledId);

// A group that may be left out: undefined or null.
function checkOptionalGroup(value) {
  if (value !== undefined && value !== null) checkWindowsText(value, 'group');
}

function checkBindingValues(data) {
  const message = 'data must be an object whose values are strings';
  if (!isPlainObject(data)) throw new TypeError(message);
  for (const key of Object.keys(data)) {
    if (typeof data[key] !== 'string') throw new TypeError(message);
  }
}

// Milliseconds since 1970 that a Windows DateTime (100 ns since 1601) can hold.
function checkFutureTime(value, what) {
  let milliseconds;
  if (types.isDate(value)) {
    milliseconds = value.getTime();
  } else if (typeof value === 'number') {
    milliseconds = value;
  } else {
    throw new TypeError(`${what} must be a Date or milliseconds since 1970`);
  }
  const ticks = (milliseconds + WINDOWS_EPOCH_MS) * TICKS_PER_MILLISECOND;
  if (!Number.isFinite(ticks) || ticks < 0 || ticks >= LARGEST_TICKS) throw new RangeError(`${what} must be a valid time`);
  if (milliseconds <= Date.now()) throw new RangeError(`${what} must be in the future`);
}

function checkSuppressPopup(value) {
  if (value !== undefined && typeof value !== 'boolean') throw new TypeError('suppressPopup must be a boolean');
}

// Anything but a plain object is no options, as an extra argument is nothing.
function checkToastOptions(options) {
  if (!isPlainObject(options)) return;
  const windowsTag = options.windowsTag;
  if (windowsTag !== undefined) checkWindowsText(windowsTag, 'windowsTag');
  checkOptionalGroup(options.group);
  const data = options.data;
  if (data !== undefined) checkBindingValues(data);
  checkSuppressPopup(options.suppressPopup);
  const expirationTime = options.expirationTime;
  if (expirationTime !== undefined) checkFutureTime(expirationTime, 'expirationTime');
  const priority = options.priority;
  if (priority !== undefined && priority !== 'default' && priority !== 'high') {
    throw new TypeError("priority must be 'default' or 'high'");
  }
  for (const name of ['onDismissed', 'onFailed']) {
    const callback = options[name];
    if (callback !== undefined && typeof callback !== 'function') throw new TypeError(`${name} must be a function`);
  }
}

function checkScheduleOptions(options) {
  if (!optionsGiven(options)) return;
  if (options.id !== undefined) checkScheduledId(options.id);
  if (options.windowsTag !== undefined) checkWindowsText(options.windowsTag, 'windowsTag');
  checkOptionalGroup(options.group);
  checkSuppressPopup(options.suppressPopup);
  for (const name of ['data', 'expirationTime', 'priority', 'onDismissed', 'onFailed']) {
    if (options[name] !== undefined) throw new TypeError(`${name} is not an option of a scheduled toast`);
  }
}

function checkUpdateOptions(options) {
  if (!optionsGiven(options)) return;
  checkOptionalGroup(options.group);
  const sequenceNumber = options.sequenceNumber;
  if (sequenceNumber === undefined) return;
  if (typeof sequenceNumber !== 'number') throw new TypeError('sequenceNumber must be a number');
  if (!(Number.isInteger(sequenceNumber) && sequenceNumber >= 0 && sequenceNumber <= 0xFFFFFFFF)) {
    throw new RangeError('sequenceNumber must be an integer from 0 to 4294967295');
  }
}

const checks = {
  registerForNotifications(args) {
    if (args.length < 3) throw new TypeError('Arguments expected');
    checkRegistrationOptions(args[3]);
    args.slice(0, 3).forEach(checkString);
  },
  appLaunchedViaToast(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    checkFunction(args[0]);
  },
  sendNotification(args) {
    if (args.length < 3) throw new TypeError('Arguments expected');
    checkToastOptions(args[3]);
    checkString(args[0]);
    checkString(args[1]);
    checkFunction(args[2]);
  },
  clearNotifications() {},
  notificationSetting() {},
  notificationMode() {},
  openNotificationSettings() {},
  bringToFront(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    const [handle] = args;
    const fine = (Buffer.isBuffer(handle) && (handle.length === 8 || handle.length === 4)) ||
      (typeof handle === 'number' && Number.isSafeInteger(handle) && handle >= 0) ||
      (typeof handle === 'bigint' && handle >= 0n && handle < 2n ** 64n);
    if (!fine) throw new TypeError('windowHandle must be a Buffer of its 8 bytes, a number or a bigint');
  },
  allowForeground(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    const [id] = args;
    if (!(Number.isInteger(id) && id >= 0 && id <= 0xFFFFFFFF)) {
      throw new TypeError('processId must be an integer from 0 to 4294967295');
    }
  },
  userNotificationState() {},
  readDiagnosis() {},
  notificationHistory() {},
  scheduledNotifications() {},
  scheduleNotification(args) {
    if (args.length < 2) throw new TypeError('Arguments expected');
    if (typeof args[0] !== 'string') throw new TypeError('xml must be a string');
    checkFutureTime(args[1], 'deliveryTime');
    checkScheduleOptions(args[2]);
  },
  unscheduleNotification(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    checkScheduledId(args[0]);
  },
  unregisterForNotifications(args) {
    const appId = args[0];
    if (appId !== undefined && appId !== null && typeof appId !== 'string') throw new TypeError('appId must be a string');
  },
  updateNotification(args) {
    if (args.length < 2) throw new TypeError('Arguments expected');
    checkWindowsText(args[0], 'windowsTag');
    checkBindingValues(args[1]);
    checkUpdateOptions(args[2]);
  },
  removeNotification(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    checkWindowsText(args[0], 'windowsTag');
    checkOptionalGroup(args[1]);
  },
  removeNotificationGroup(args) {
    if (args.length < 1) throw new TypeError('Argument expected');
    checkWindowsText(args[0], 'group');
  },
  onActivated(args) {
    if (typeof args[0] !== 'function') throw new TypeError('onActivated: handler must be a function');
  },
  // The Toast's own, given what it made.
  newToastMarks() {},
  showToast() {},
};

// Throws what the add-on would throw for these arguments of function `name`.
function checkArguments(name, args) {
  checks[name](args);
}

// Every function the add-on exports, each with its checks.
const FUNCTIONS = Object.freeze(Object.keys(checks));

module.exports = { checkArguments, checkToastOptions, FUNCTIONS };
