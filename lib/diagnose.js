'use strict';
// Why a toast would not show, or its click not come back: what the add-on
// reads from Windows, judged one cause at a time. Nothing is written or
// shown, and a step that fails is a finding of its own.
const binary = require('./binary');
const { describeResult } = require('./results');

const FILE_NOT_FOUND = -2147024894;    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
const CO_E_NOTINITIALIZED = -2147221008;
const failed = (reading) => typeof reading === 'number' && reading < 0;
const finding = (code, severity, message, hint) => ({ code, severity, message, hint });

const WITHOUT_BANNER = 'toasts go to the notification centre without a banner until it ends';
const SETTINGS = {
  1: ['disabled-for-application', 'the user has turned off notifications for this application',
    'Ask the user to turn them on again: openNotificationSettings() opens Settings at its notifications page.'],
  2: ['disabled-for-user', 'notifications are turned off for this user on this machine',
    'Ask the user to turn them on in Settings > System > Notifications.'],
  3: ['disabled-by-group-policy', 'a group policy turns off notifications',
    'Ask the machine\'s administrator: the policy overrides the user\'s settings.'],
  4: ['disabled-by-manifest', 'the application\'s manifest turns off toasts',
    'Set ToastCapable="true" in the package manifest\'s visual elements.'],
};
const STATES = {
  1: ['not-present', 'no user is present: the screen is locked, a screen saver runs or the machine is switching users'],
  2: ['busy', 'a full-screen application is running, or presentation settings are on'],
  3: ['full-screen', 'a full-screen Direct3D application (a game) is running'],
  4: ['presentation-mode', 'the user has turned presentation mode on'],
  6: ['quiet-time', 'the user is in quiet time, the first hour after signing in for the first time or after Windows was upgraded or installed'],
};
// What notificationMode() says of toasts that are not alarms nor priority.
const MODES = {
  1: ['do-not-disturb', 'Do Not Disturb is on: only notifications marked as priority show'],
  2: ['alarms-only', 'the user lets only alarms through'],
};

// The program a command line starts: its first argument, quoted or not.
function programOf(commandLine) {
  const quoted = commandLine.match(/^\s*"([^"]*)"/);
  return quoted ? quoted[1] : commandLine.trim().split(/\s+/)[0];
}
// Windows compares paths (and so the paths of a command) without regard to
// case or the kind of slash.
const samePath = (a, b) => a.replace(/\//g, '\\').toLowerCase() === b.replace(/\//g, '\\').toLowerCase();

function checkFailed(what, hresult) {
  return finding('check-failed', 'warning', `bramlith could not read ${what}: ${describeResult(hresult)}`,
    'Run with NODE_DEBUG=bramlith to see the failing step; the other findings still stand.');
}

function identityFindings(readings) {
  const { appUserModelId: id } = readings;
  if (id === null) {
    return [finding('not-registered', 'error', readings.packaged
      ? 'this process has package identity but has not called registerForNotifications: bramlith refuses its toasts until it has'
      : 'this process has not registered with registerForNotifications, and it has no package identity',
    'Call registerForNotifications(appId, displayName, iconPath) before showing toasts.')];
  }
  if (readings.packaged) return [];
  const values = [['DisplayName', readings.displayName], ['CustomActivator', readings.customActivator],
    ['the activator\'s LocalServer32 command', readings.localServer]];
  const missing = values.filter(([, reading]) => reading === FILE_NOT_FOUND).map(([name]) => name);
  const findings = values.filter(([, reading]) => failed(reading) && reading !== FILE_NOT_FOUND)
    .map(([name, reading]) => checkFailed(`${name} of "${id}"`, reading));
  if (missing.length > 0) {
    findings.push(finding('identity-missing', 'error',
      `the registry no longer holds ${missing.join(', ')} for "${id}": Windows cannot show its toasts or start it for a click`,
      'Call registerForNotifications again (something, an uninstaller or a cleaner, removed the values).'));
  }
  const { localServer, executablePath, registeredCommand } = readings;
  // The whole command: plain Node.js runs every script with one node.exe.
  if (typeof localServer === 'string' && typeof registeredCommand === 'string' &&
      !samePath(localServer.trim(), registeredCommand.trim())) {
    const program = programOf(localServer);
    findings.push(finding('activator-elsewhere', 'error', samePath(program, programOf(registeredCommand))
      ? `a click on a toast of "${id}" runs ${localServer}, not this process's ${registeredCommand}`
      : `a click on a toast of "${id}" starts ${program}, not this process's executable ${executablePath}`,
    'Register from the executable (and script) that should receive clicks (the installed one, or the development ' +
      'one), or give each its own application id.'));
  }
  if (failed(executablePath)) findings.push(checkFailed('this process\'s executable path', executablePath));
  return findings;
}

// Whether Windows can draw the icon the registration names: a local image
// file. An empty IconUri is the application's choice of none.
function iconFindings({ iconUri, iconStart }) {
  if (typeof iconUri !== 'string' || iconUri === '') {
    return failed(iconUri) && iconUri !== FILE_NOT_FOUND ? [checkFailed('the registered IconUri', iconUri)] : [];
  }
  const named = `the registered IconUri "${iconUri.slice(0, 120)}"`;
  const hint = 'Register an absolute path (or file:/// URI) of a PNG, JPEG or ICO file that the application installs.';
  if (iconStart === undefined) {
    return [finding('icon-not-drawn', 'warning',
      `${named} is not a local file: Windows draws an unpackaged application's icon from a local image file only, and shows none`, hint)];
  }
  if (failed(iconStart)) {
    return [finding('icon-not-drawn', 'warning', `${named} cannot be read (${describeResult(iconStart)}): Windows shows no icon`, hint)];
  }
  if (require('./image-formats').startsLikeIcon(Buffer.from(iconStart))) return [];
  return [finding('icon-not-drawn', 'warning',
    `${named} is no image Windows draws (PNG, JPEG, GIF, BMP or ICO): it shows no icon`, hint)];
}

function settingFindings({ setting }) {
  if (setting === undefined || setting === 0) return [];
  if (!SETTINGS[setting]) {
    const answer = failed(setting) ? describeResult(setting) : `a setting it does not document (${setting})`;
    return [finding('setting-unavailable', 'warning',
      `Windows did not say whether the application's toasts are turned on: ${answer}`,
      'Run with NODE_DEBUG=bramlith to see the failing step.')];
  }
  const [code, message, hint] = SETTINGS[setting];
  return [finding(code, 'error', `Windows shows no toasts: ${message}`, hint)];
}

function sessionFindings(readings) {
  const findings = [];
  const state = readings.userNotificationState;
  if (failed(state)) findings.push(checkFailed('the user\'s notification state', state));
  if (STATES[state]) {
    const [code, message] = STATES[state];
    findings.push(finding(code, 'warning', `${message}: ${WITHOUT_BANNER}.`,
      'Nothing to fix: the toasts wait in the notification centre.'));
  }
  const mode = readings.notificationMode;
  if (MODES[mode]) {
    const [code, message] = MODES[mode];
    findings.push(finding(code, 'warning', `${message}: ${WITHOUT_BANNER}.`,
      'Nothing to fix: the user chose it, and the toasts wait in the notification centre.'));
  } else if (failed(mode)) {
    findings.push(checkFailed('what the user lets through (the notification mode)', mode));
  }
  if (readings.elevated === true) {
    findings.push(finding('elevated', 'warning',
      'the process runs elevated: a click from the notification centre starts a new, non-elevated instance',
      'Run the application without elevation, and elevate only the part that needs it.'));
  } else if (failed(readings.elevated)) {
    findings.push(checkFailed('the process\'s token', readings.elevated));
  }
  if (readings.sessionId === 0 || readings.localSystem === true) {
    findings.push(finding('service-session', 'error',
      readings.sessionId === 0 ? 'the process runs in session 0, the services\' session, where toasts are not shown'
        : 'the process runs as the SYSTEM account, whose toasts are not shown',
      'Show toasts from a process in the user\'s session (a tray or helper application).'));
  } else if (failed(readings.sessionId)) {
    findings.push(checkFailed('the process\'s session', readings.sessionId));
  }
  if (readings.apartment === CO_E_NOTINITIALIZED) {
    findings.push(finding('no-apartment', 'error',
      'the JavaScript thread is in no COM apartment, so registration cannot serve the toasts\' clicks',
      'In plain Node.js, call require(\'bramlith/com-apartment\').enterMultithreadedApartment() before registering; ' +
      'desktop runtimes provide one.'));
  } else if (failed(readings.apartment)) {
    findings.push(checkFailed('the JavaScript thread\'s COM apartment', readings.apartment));
  }
  return findings;
}

// Problems of the XML that stop Windows from showing anything.
const REFUSED = new Set(['not-well-formed', 'no-toast-root', 'no-binding', 'payload-too-large']);
// The check is loaded only for a toast to check.
const xmlFindings = (xml, tag, packageIdentity) => require('./preview/check').checkToastXml(xml, { tag, packageIdentity }).map((problem) => ({
  code: problem.code,
  severity: REFUSED.has(problem.code) ? 'error' : 'warning',
  message: problem.message,
  hint: `Line ${problem.line}, column ${problem.column} of the toast XML; bramlith-preview draws it as Windows would.`,
}));

function readOptions(options) {
  if (options === undefined || options === null) return {};
  if (typeof options !== 'object' || Array.isArray(options)) throw new TypeError('diagnose: options must be an object');
  const xml = options.xml ?? undefined;
  const tag = options.tag ?? undefined;
  if (xml !== undefined && typeof xml !== 'string') throw new TypeError('diagnose: xml must be a string');
  if (tag !== undefined && typeof tag !== 'string') throw new TypeError('diagnose: tag must be a string');
  if (tag !== undefined && xml === undefined) throw new TypeError('diagnose: a tag is checked against the xml it comes with');
  return { xml, tag };
}

// The findings from what `addon` reads. options: { xml?, tag? }, a toast to
// check as sendNotification would show it.
function diagnoseWith(addon, options) {
  const { xml, tag } = readOptions(options);
  const readings = addon.readDiagnosis();
  if (typeof readings === 'number') {
    return { ok: false, findings: [finding('not-supported', 'error',
      `toasts are not supported on ${process.platform}-${process.arch}: bramlith shows them on Windows 10 and later`,
      'Check isSupported() before using toasts; in tests, require(\'bramlith/simulated\').')] };
  }
  const findings = [
    ...identityFindings(readings), ...iconFindings(readings), ...settingFindings(readings), ...sessionFindings(readings),
    ...(xml === undefined ? [] : xmlFindings(xml, tag, readings.packaged)),
  ];
  return { ok: !findings.some((entry) => entry.severity === 'error'), findings };
}

const diagnose = (options = undefined) => diagnoseWith(binary.addon(), options);

module.exports = { diagnose, diagnoseWith };
