'use strict';
// Bodies of the tests of diagnose(): each cause made as it happens, and what
// diagnose() then finds. `windows` is the simulated centre on Linux and the
// host fixture under Wine, whose registry is the real one.
const path = require('node:path');

const APPLICATION_ID = 'com.example.diagnose';
const CO_E_NOTINITIALIZED = -2147221008;
const diagnoseWith = ({ addon, libDir }, options) => require(path.join(libDir, 'diagnose.js')).diagnoseWith(addon, options);
const codes = (context, options) => diagnoseWith(context, options).findings.map((finding) => finding.code);
// With a CLSID of its own: under Wine the registry is shared by test files
// that run at once, and the default CLSID's command line by all their ids.
const register = ({ addon, enterApartment, libDir }) => {
  enterApartment();
  const activatorClsid = require(path.join(libDir, 'activator-clsid.js')).activatorClsid(APPLICATION_ID);
  return addon.registerForNotifications(APPLICATION_ID, 'Diagnose', '', { activatorClsid });
};

exports.registration = (context) => {
  const before = diagnoseWith(context);
  const registered = register(context);
  const after = diagnoseWith(context);
  return { before, registered, after };
};

// What the user lets through, as Windows says it: each mode, a failure, and a
// Windows that cannot say (under Wine, whose test component, as a Windows
// before 10.0.23504, lacks the interface).
exports.notificationModes = (context) => {
  const { addon, windows } = context;
  register(context);
  const read = () => ({ mode: addon.notificationMode(), codes: codes(context) });
  if (!windows.setNotificationMode) return [read()];
  const seen = [0, 1, 2, null, -2147467259].map((mode) => {
    windows.setNotificationMode(mode);
    return read();
  });
  windows.reset();
  context.enterApartment();
  return [...seen, { mode: addon.notificationMode() }];
};

// The registered icon: none, not local, missing, an image (its path as
// Windows compares paths, or a file:/// URI with an escape), and no image.
exports.icons = (context) => {
  const { addon, windows, enterApartment } = context;
  enterApartment();
  const png = Buffer.from('89504e470d0a1a0a0000000d4948445200000001000000010806000000', 'hex');
  const ico = Buffer.from('000001000100101000000100200068040000', 'hex');
  windows.setFile('c:/app/ICON.png', png);
  windows.setFile('C:\\My App\\icon.ico', ico);
  windows.setFile('C:\\App\\app.exe', Buffer.from('4d5a90000300000004000000ffff0000', 'hex'));
  const icons = ['', 'https://example.com/icon.png', 'C:\\App\\missing.png', 'C:\\App\\icon.png',
    'file:///C:/My%20App/icon.ico', 'C:\\App\\app.exe'];
  return icons.map((icon) => {
    addon.registerForNotifications(APPLICATION_ID, 'Diagnose', icon);
    return diagnoseWith(context).findings.filter((finding) => finding.code === 'icon-not-drawn')
      .map((finding) => finding.message.replace(/^the registered IconUri "[^"]*" /, ''));
  });
};

// Settings opened at its notifications page, for the user who turned the
// application's toasts off; a failure is returned.
exports.openSettings = (context) => {
  const { addon, windows } = context;
  register(context);
  windows.setNotificationSetting(1);
  const hint = diagnoseWith(context).findings.find((finding) => finding.code === 'disabled-for-application').hint;
  const opened = addon.openNotificationSettings();
  const uris = windows.openedUris();
  windows.fail('ShellExecuteW', 31);  // SE_ERR_NOASSOC: nothing handles the URI
  return { hint, opened, uris, failed: addon.openNotificationSettings(), after: windows.openedUris().length };
};

// The registry changed behind the application's back: the local server
// rewritten to another executable (an installed copy), then its name gone.
exports.registryChanged = (context) => {
  const { addon, windows } = context;
  register(context);
  const { customActivator, executablePath } = addon.readDiagnosis();
  const other = 'C:\\Program Files\\Installed App\\app.exe';
  const serverKey = `SOFTWARE\\Classes\\CLSID\\${customActivator}\\LocalServer32`;
  const elsewhereNow = () => diagnoseWith(context).findings.filter((finding) => finding.code === 'activator-elsewhere');
  windows.setRegistryValue(serverKey, '', `"${other}" -ToastActivated`);
  const elsewhere = elsewhereNow();
  // The same node.exe, another script: plain Node.js applications under one CLSID.
  const otherScript = `"${executablePath}" "C:\\Other App\\main.js" -ToastActivated`;
  windows.setRegistryValue(serverKey, '', otherScript);
  const anotherScript = elsewhereNow().map((finding) => finding.message);
  // The same command as Windows compares paths: another case, the other slash.
  windows.setRegistryValue(serverKey, '', `"${executablePath.toUpperCase().replace(/\\/g, '/')}" -ToastActivated`);
  const sameCommand = elsewhereNow().length;
  windows.setRegistryValue(`SOFTWARE\\Classes\\AppUserModelId\\${APPLICATION_ID}`, 'DisplayName', null);
  const missing = codes(context);
  register(context);
  return { other, otherScript, executablePath, elsewhere, anotherScript, sameCommand, missing, registeredAgain: codes(context) };
};

exports.noApartment = (context) => {
  const { addon, windows } = context;
  // Under Wine the JavaScript thread of node.exe is in none until it enters one.
  windows.setApartment?.(CO_E_NOTINITIALIZED);
  const registered = addon.registerForNotifications(APPLICATION_ID, 'Diagnose', '');
  return { registered, found: diagnoseWith(context).findings.find((finding) => finding.code === 'no-apartment') };
};

exports.userNotificationState = (context) => {
  register(context);
  return { state: context.addon.userNotificationState(), codes: codes(context) };
};

// Each cause on the simulated Windows, set and then restored.
exports.eachCause = (context) => {
  const { windows } = context;
  register(context);
  const E_FAIL = -2147467259;
  const E_ACCESSDENIED = -2147024891;
  const causes = [
    ...[1, 2, 3, 4, E_ACCESSDENIED].map((setting) => [`setting ${setting}`,
      () => windows.setNotificationSetting(setting), () => windows.setNotificationSetting(0)]),
    ...[1, 2, 3, 4, 5, 6, 7, E_FAIL].map((state) => [`state ${state}`,
      () => windows.setUserNotificationState(state), () => windows.setUserNotificationState(5)]),
    ['elevated', () => windows.setElevated(true), () => windows.setElevated(false)],
    ['session 0', () => windows.setSessionId(0), () => windows.setSessionId(1)],
    ['session 2', () => windows.setSessionId(2), () => windows.setSessionId(1)],
    ['single-threaded apartment', () => windows.setApartment(0), () => windows.setApartment(1)],
    // Win32 steps fail with a Win32 code (ERROR_ACCESS_DENIED), the others with an HRESULT.
    ...[['RegGetValueW', 5], ['GetModuleFileNameW', 5], ['GetTokenInformation', 5], ['ProcessIdToSessionId', 5],
      ['CoGetApartmentType', E_FAIL], ['SHQueryUserNotificationState', E_FAIL]]
      .map(([step, code]) => [`${step} fails`, () => windows.fail(step, code), () => {}]),
  ];
  const found = {};
  for (const [name, cause, restore] of causes) {
    cause();
    const { ok, findings } = diagnoseWith(context);
    found[name] = { ok, codes: findings.map((finding) => `${finding.code} ${finding.severity}`) };
    restore();
  }
  return { found, calm: codes(context) };
};

exports.writesNothing = (context) => {
  const { windows } = context;
  register(context);
  const before = { registry: windows.registryValues(), writes: windows.callCount('RegSetKeyValueW') };
  diagnoseWith(context, { xml: '<toast/>' });
  return {
    sameRegistry: JSON.stringify(windows.registryValues()) === JSON.stringify(before.registry),
    writes: windows.callCount('RegSetKeyValueW') - before.writes,
    shown: windows.shownToasts().length,
    live: windows.liveRuntimeObjects(),
  };
};

exports.withXml = (context) => {
  register(context);
  const xml = '<toast launch="open"><visual><binding template="ToastGeneric"><text>Hi</text></binding></visual></toast>';
  const refused = [undefined, null].map((value) => ({ xml: value }))
    .concat([{ xml: 7 }, { xml, tag: 7 }, { tag: 'open' }], ['options', [{ xml }]])
    .map((options) => {
      try {
        diagnoseWith(context, options);
        return null;
      } catch (error) {
        return `${error.name}: ${error.message}`;
      }
    });
  // What the machine itself gives (under Wine the process runs elevated).
  const machine = codes(context);
  return {
    machine,
    reachable: codes(context, { xml, tag: 'open' }),
    unreachable: codes(context, { xml, tag: 'chat-42' }),
    malformed: diagnoseWith(context, { xml: '<toast>' }),
    refused,
  };
};

// A packaged process has its identity from its package: nothing to register
// in the registry, and nothing there to find missing.
exports.packaged = (context) => {
  const { addon, windows, enterApartment } = context;
  enterApartment();
  windows.setPackaged(true);
  const before = codes(context);
  const refused = addon.sendNotification('<toast/>', 't', () => {});  // what not-registered says
  const registered = addon.registerForNotifications(APPLICATION_ID, 'Diagnose', '');
  windows.setNotificationSetting(4);
  return { before, refused, registered, after: codes(context), registry: windows.registryValues().length };
};
