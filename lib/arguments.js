'use strict';
// The add-on's own argument checks, made where the add-on is not loaded, so
// that an application tested on Linux or macOS meets the errors it will meet
// on Windows: the same errors, in the same order, the first one thrown. The
// add-on's tests run both sides over one table of bad calls.
const { types } = require('node:util');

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

function checkRegistrationOptions(options) {
  if (options === undefined || options === null) return;
  if (typeof options !== 'object' || isArray(options)) throw new TypeError('options must be an object');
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
    checkString(args[0]);
    checkString(args[1]);
    checkFunction(args[2]);
  },
  clearNotifications() {},
};

// Throws what the add-on would throw for these arguments of function `name`.
function checkArguments(name, args) {
  checks[name](args);
}

module.exports = { checkArguments };
