'use strict';
// Showing and clearing toasts, and the whole flow from registration to a
// click that reaches JavaScript. Runs on the simulated Windows and, under
// Wine, against the test runtime component (`windows` is whichever is there).
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, runNode, onSimulatedWindows, hostFixturePath, addonPath, simulatedPath } = require('./support/harness');

const bodies = require.resolve('./bodies/toast_flow.js');

const options = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a toast centre to look at' };
const E_ILLEGAL_METHOD_CALL = -2147483634;
const E_INVALIDARG = -2147024809;
const CO_E_NOTINITIALIZED = -2147221008;
const WPN_E_NOTIFICATION_SIZE = -2143420139;
const E_FAIL = -2147467259;

test('before registration well-formed XML is refused and malformed XML gets its parse error', options, () => {
  const result = fresh(bodies, 'beforeRegistration');
  assert.equal(result.wellFormed, E_ILLEGAL_METHOD_CALL);
  assert.ok(result.malformed < 0 && result.malformed !== E_ILLEGAL_METHOD_CALL, String(result.malformed));
  assert.equal(result.shown, 0);
  assert.equal(result.cleared, 0);
});

test('in plain Node.js registration fails with CO_E_NOTINITIALIZED until the opt-in has run; an oversized toast is refused', options, () => {
  const result = fresh(bodies, 'windowsRefusals');
  assert.equal(result.inNoApartment, CO_E_NOTINITIALIZED);
  assert.match(result.said, /call require\('bramlith\/com-apartment'\)\.enterMultithreadedApartment\(\) first/);
  assert.deepEqual(result.entered, [0, 1], 'S_OK, then S_FALSE: already in that apartment');
  assert.equal(result.registered, 0);
  if (onSimulatedWindows) {
    assert.deepEqual([result.atTheLimit, result.overTheLimit], [0, WPN_E_NOTIFICATION_SIZE]);
    assert.equal(result.desktopRuntime, 0, 'a desktop runtime\'s main thread is in an apartment of its own');
  }
});

test('register, show, click, callback, clear', options, () => {
  const result = fresh(bodies, 'wholeFlow');
  assert.deepEqual([result.registered, result.shownFirst, result.shownSecond], [0, 0, 0]);
  assert.deepEqual(result.activations, [0, 0]);
  assert.deepEqual(result.calls.sort(), [['launch', 'track&id=18', {}], ['order-17', {}]]);
  assert.equal(result.shown.length, 2);
  assert.deepEqual(result.shown.map((t) => [t.applicationId, t.defaultNotifier]),
    [['com.example.flow', false], ['com.example.flow', false]]);
  assert.match(result.shown[0].xml, /^<toast launch="order-17">/);
  assert.deepEqual(result.clearings, [{ withId: true, applicationId: 'com.example.flow' }]);
  assert.equal(result.live, 0, 'every runtime object was released');
});

test('a failing step is returned by sendNotification and is silent in clearNotifications', { skip: !onSimulatedWindows }, () => {
  const result = fresh(bodies, 'failingSteps');
  assert.deepEqual(result, { shown: -2147024882, cleared: true, live: 0 });
});

test('what reaches the notifier and the history, case by case', options, () => {
  const toast = '<toast launch="x"><visual><binding template="ToastGeneric"><text>x</text></binding></visual></toast>';
  const cases = [
    { name: 'a registered id: the notifier and the clearing by that id', id: 'com.example.case', xml: toast,
      expected: { registered: 0, shown: 0, notifier: ['com.example.case', false], xml: toast, clearing: { withId: true, applicationId: 'com.example.case' } } },
    { name: 'an empty id is refused: nothing is shown or cleared', id: '', xml: toast,
      expected: { registered: E_INVALIDARG, shown: E_ILLEGAL_METHOD_CALL, notifier: null, xml: null, clearing: null } },
    { name: 'a 0 unit ends the XML that is loaded', id: 'com.example.case', xml: `${toast}\u0000<not xml`,
      expected: { registered: 0, shown: 0, notifier: ['com.example.case', false], xml: toast, clearing: { withId: true, applicationId: 'com.example.case' } } },
  ];
  for (const c of cases) {
    const result = fresh(bodies, 'notifierAndHistory', { id: c.id, xml: c.xml });
    assert.deepEqual(result, c.expected, c.name);
  }
});

// Each step the simulated Windows can make fail, and a call that takes it.
const STEPS = [
  // [name, code, call]: Win32 functions fail with a Win32 code, the others with an HRESULT.
  ['RegSetKeyValueW', 5, 'register()'], ['StringFromCLSID', E_FAIL, 'register()'],
  ['CoRegisterClassObject', E_FAIL, 'register()'], ['CoResumeClassObjects', E_FAIL, 'register()'],
  ['GetModuleFileNameW', 5, 'register()'],
  ['RoGetActivationFactory', E_FAIL, 'show()'], ['RoActivateInstance', E_FAIL, 'show()'],
  ['QueryInterface:IXmlDocumentIO', E_FAIL, 'show()'], ['LoadXml', E_FAIL, 'show()'],
  ['CreateToastNotifierWithId', E_FAIL, 'show()'], ['CreateToastNotification', E_FAIL, 'show()'],
  ['Show', E_FAIL, 'show()'], ['QueryInterface:IToastNotification2', E_FAIL, "show({ windowsTag: 't' })"],
  ['IToastNotification2::put_Tag', E_FAIL, "show({ windowsTag: 't' })"],
  ['IToastNotification2::put_Group', E_FAIL, "show({ windowsTag: 't', group: 'g' })"],
  ['IToastNotification2::put_SuppressPopup', E_FAIL, 'show({ suppressPopup: true })'],
  ['QueryInterface:IToastNotification4', E_FAIL, "show({ priority: 'high' })"],
  ['put_Priority', E_FAIL, "show({ priority: 'high' })"], ['put_Data', E_FAIL, "show({ data: { v: '1' } })"],
  ['Insert', E_FAIL, "show({ data: { v: '1' } })"], ['get_Values', E_FAIL, "show({ data: { v: '1' } })"],
  ['put_ExpirationTime', E_FAIL, 'show({ expirationTime: Date.now() + 60000 })'],
  ['add_Dismissed', E_FAIL, 'show({ onDismissed() {} })'], ['add_Failed', E_FAIL, 'show({ onFailed() {} })'],
  ['get_Setting', E_FAIL, 'addon.notificationSetting()'], ['GetDefault', E_FAIL, 'addon.notificationMode()'],
  ['get_NotificationMode', E_FAIL, 'addon.notificationMode()'],
  ['SHQueryUserNotificationState', E_FAIL, 'addon.userNotificationState()'],
  ['QueryInterface:IToastNotifier2', E_FAIL, "addon.updateNotification('t', { v: '2' })"],
  ['UpdateWithTagAndGroup', E_FAIL, "addon.updateNotification('t', { v: '2' })"],
  ['put_SequenceNumber', E_FAIL, "addon.updateNotification('t', { v: '2' }, { sequenceNumber: 3 })"],
  ['get_History', E_FAIL, 'addon.clearNotifications()'], ['ClearWithId', E_FAIL, 'addon.clearNotifications()'],
  ['RemoveGroupedTagWithId', E_FAIL, "addon.removeNotification('t', 'g')"],
  ['RemoveGroupWithId', E_FAIL, "addon.removeNotificationGroup('g')"],
  ['QueryInterface:IToastNotificationHistory2', E_FAIL, 'addon.notificationHistory()'],
  ['GetHistoryWithId', E_FAIL, 'addon.notificationHistory()'], ['GetXml', E_FAIL, 'show(); addon.notificationHistory()'],
  ['CreateScheduledToastNotification', E_FAIL, 'schedule()'], ['IScheduledToastNotification::put_Id', E_FAIL, "schedule({ id: 'soon' })"],
  ['IScheduledToastNotification2::put_Tag', E_FAIL, "schedule({ windowsTag: 't' })"],
  ['AddToSchedule', E_FAIL, 'schedule()'], ['GetScheduledToastNotifications', E_FAIL, 'addon.scheduledNotifications()'],
  ['RemoveFromSchedule', E_FAIL, "schedule({ id: 'later' }); addon.unscheduleNotification('later')"],
  ['ShellExecuteW', 5, 'addon.openNotificationSettings()'],
  ['SetForegroundWindow', 5, 'addon.bringToFront(simulated.createWindow(false))'],
  ['ReadFile', 2, 'addon.readDiagnosis()'], ['RegGetValueW', 5, 'addon.readDiagnosis()'],
  ['GetTokenInformation', 5, 'addon.readDiagnosis()'], ['ProcessIdToSessionId', 5, 'addon.readDiagnosis()'],
  ['CoGetApartmentType', E_FAIL, 'addon.readDiagnosis()'],
  ['RegDeleteKeyValueW', 5, 'addon.unregisterForNotifications(); register()'],
  ['RegEnumKeyExW', 5, 'addon.unregisterForNotifications(); register()'],
  ['CoRevokeClassObject', E_FAIL, 'addon.unregisterForNotifications(); register()'],
];

test('a failing step is traced by the very name that makes it fail on the simulated Windows', { skip: !onSimulatedWindows }, () => {
  const script = `
    const fs = require('node:fs');
    const addon = require(${JSON.stringify(addonPath)});
    const simulated = require(${JSON.stringify(simulatedPath)});
    simulated.enterMultithreadedApartment();
    const icon = 'C:\\\\app\\\\icon.png';
    simulated.setFile(icon, Buffer.from('not a picture'));
    const register = () => addon.registerForNotifications('com.example.steps', 'Steps', icon);
    const show = (options) => addon.sendNotification('<toast><visual><binding template="ToastGeneric"><text>x</text></binding></visual></toast>', 'x', () => {}, options);
    const schedule = (options) => addon.scheduleNotification('<toast/>', Date.now() + 60000, options);
    register();
    for (const [name, code, call] of ${JSON.stringify(STEPS)}) {
      fs.writeSync(2, '== ' + name + '\\n');
      simulated.fail(name, code);
      eval(call);
      simulated.fail(name, 0, 1000000);  // what was not taken goes: no later call fails by it
    }`;
  const traced = runNode(['-e', script], { env: { NODE_DEBUG: 'bramlith', BRAMLITH_TRACE: '' } });
  assert.equal(traced.status, 0, traced.output);
  const untraced = traced.output.split('\n== ').slice(1).map((section) => section.split('\n'))
    .filter(([name, ...lines]) => !lines.some((line) => line.replace(/^BRAMLITH \d+: /, '').startsWith(`${name} failed`)))
    .map(([name, ...lines]) => `${name}: ${lines.join(' | ')}`);
  assert.deepEqual(untraced, []);
});

test('NODE_DEBUG=bramlith or BRAMLITH_TRACE=1 names each failing step, what it was given and its result; without them nothing is written', { skip: !onSimulatedWindows }, () => {
  const script = `
    const addon = require(${JSON.stringify(addonPath)});
    const simulated = require(${JSON.stringify(simulatedPath)});
    simulated.enterMultithreadedApartment();
    addon.registerForNotifications('bad\\\\id', 'Example', '');
    simulated.fail('RegSetKeyValueW', 5, 1);
    addon.registerForNotifications('com.example.app', 'Example', '');
    addon.registerForNotifications('com.example.app', 'Example', '');
    simulated.fail('Show', -2147024882);
    addon.sendNotification('<toast/>', 't', () => {});`;
  const lines = [
    'the application id is empty or holds a backslash: 0x80070057 E_INVALIDARG, for bad\\id',
    'RegSetKeyValueW failed: 0x80070005 E_ACCESSDENIED, for SOFTWARE\\Classes\\AppUserModelId\\com.example.app\\IconUri',
    'Show failed: 0x8007000E E_OUTOFMEMORY',
  ];
  for (const env of [{ NODE_DEBUG: 'bramlith' }, { NODE_DEBUG: 'http, BRAM*' }, { BRAMLITH_TRACE: '1', NODE_DEBUG: '' }]) {
    const traced = runNode(['-e', script], { env: { BRAMLITH_TRACE: '', ...env } });
    assert.equal(traced.status, 0, traced.output);
    const pid = /^BRAMLITH (\d+): /.exec(traced.output)?.[1];
    assert.deepEqual(traced.output.trim().split('\n'), lines.map((line) => `BRAMLITH ${pid}: ${line}`), JSON.stringify(env));
  }
  for (const env of [{ BRAMLITH_TRACE: '', NODE_DEBUG: '' }, { BRAMLITH_TRACE: '0', NODE_DEBUG: 'bramlithx,http' }]) {
    assert.equal(runNode(['-e', script], { env }).output, '', JSON.stringify(env));
  }
});
