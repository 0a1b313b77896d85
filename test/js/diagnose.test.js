'use strict';
// diagnose() and userNotificationState(): each cause of a toast that does not
// show, made as it happens, is found, and is absent otherwise. On the
// simulated Windows every cause; under Wine those its registry, COM and
// shell can show.
const test = require('node:test');
const assert = require('node:assert/strict');
const { fresh, runNode, onSimulatedWindows, hostFixturePath, addonPath, simulatedPath } = require('./support/harness');

const bodies = require.resolve('./bodies/diagnose.js');
const onBoth = { skip: !onSimulatedWindows && !hostFixturePath && 'needs a Windows to read' };
const simulatedOnly = { skip: !onSimulatedWindows && 'sets what only the simulated Windows lets a test set' };

const shapeOf = (finding) => Object.keys(finding).sort().join(' ');
const codesOf = (result) => result.findings.map((finding) => finding.code);

test('notificationMode() reads Do Not Disturb, and diagnose warns of it; a Windows that cannot say gives null', onBoth, () => {
  const seen = fresh(bodies, 'notificationModes');
  if (!onSimulatedWindows) {
    assert.equal(seen[0].mode, null);
    assert.deepEqual(seen[0].codes.filter((code) => code !== 'elevated'), [], 'Wine runs node.exe elevated');
    return;
  }
  assert.deepEqual(seen, [
    { mode: 0, codes: [] },
    { mode: 1, codes: ['do-not-disturb'] },
    { mode: 2, codes: ['alarms-only'] },
    { mode: null, codes: [] },
    { mode: -2147467259, codes: ['check-failed'] },
    { mode: 0 },  // reset() lets everything through again
  ]);
});

test('an IconUri that is no local image file Windows draws is found', simulatedOnly, () => {
  assert.deepEqual(fresh(bodies, 'icons'), [
    [],
    ['is not a local file: Windows draws an unpackaged application\'s icon from a local image file only, and shows none'],
    ['cannot be read (0x80070002): Windows shows no icon'],
    [],
    [],
    ['is no image Windows draws (PNG, JPEG, GIF, BMP or ICO): it shows no icon'],
  ]);
});

test('openNotificationSettings() opens Settings at its notifications page, which the disabled-for-application hint names', simulatedOnly, () => {
  const result = fresh(bodies, 'openSettings');
  assert.match(result.hint, /openNotificationSettings\(\)/);
  assert.deepEqual([result.opened, result.uris, result.failed, result.after],
    [0, ['ms-settings:notifications'], -2147024865, 1]);
});

test('before a registration the application is not registered; after one nothing is an error', onBoth, () => {
  const { before, registered, after } = fresh(bodies, 'registration');
  assert.equal(before.ok, false);
  assert.ok(codesOf(before).includes('not-registered'), JSON.stringify(before));
  assert.equal(registered, 0);
  assert.equal(after.ok, true, JSON.stringify(after));
  assert.ok(!codesOf(after).includes('not-registered'));
  for (const finding of [...before.findings, ...after.findings]) {
    assert.equal(shapeOf(finding), 'code hint message severity');
    assert.ok(['error', 'warning'].includes(finding.severity));
    assert.ok(finding.message.length > 0 && finding.hint.length > 0, finding.code);
  }
  if (onSimulatedWindows) assert.deepEqual(after.findings, [], 'the simulated Windows is calm until a test says otherwise');
});

test('a local server rewritten to another executable, and values gone from the registry, are found until registered again', onBoth, () => {
  const result = fresh(bodies, 'registryChanged');
  assert.equal(result.elsewhere.length, 1);
  const [elsewhere] = result.elsewhere;
  assert.equal(elsewhere.severity, 'error');
  assert.ok(elsewhere.message.includes(result.other) && elsewhere.message.includes(result.executablePath),
    `names both executables: ${elsewhere.message}`);
  assert.equal(result.anotherScript.length, 1, 'another script of the same node.exe is another application');
  assert.ok(result.anotherScript[0].includes(result.otherScript), result.anotherScript[0]);
  assert.equal(result.sameCommand, 0, 'case and slashes are not what tells commands apart');
  assert.ok(result.missing.includes('identity-missing'), result.missing.join());
  assert.ok(!result.registeredAgain.includes('identity-missing') && !result.registeredAgain.includes('activator-elsewhere'),
    result.registeredAgain.join());
});

test('a JavaScript thread in no COM apartment is found, with the way into one', onBoth, () => {
  const { registered, found } = fresh(bodies, 'noApartment');
  assert.ok(found, 'no-apartment is found');
  assert.equal(found.severity, 'error');
  assert.match(found.hint, /bramlith\/com-apartment/);
  if (!onSimulatedWindows) assert.equal(registered, -2147221008, 'and registration, which needs one, fails');
});

test('userNotificationState gives the shell\'s answer, which diagnose judges', onBoth, () => {
  const { state, codes } = fresh(bodies, 'userNotificationState');
  assert.ok(Number.isInteger(state) && state >= 1 && state <= 7, `state ${state}`);
  const warning = { 1: 'not-present', 2: 'busy', 3: 'full-screen', 4: 'presentation-mode', 6: 'quiet-time' }[state];
  for (const code of ['not-present', 'busy', 'full-screen', 'presentation-mode', 'quiet-time']) {
    assert.equal(codes.includes(code), code === warning, `${code} with state ${state}`);
  }
});

test('each cause of the simulated Windows is found with its severity, and a failing step is a finding, not a throw', simulatedOnly, () => {
  const { found, calm } = fresh(bodies, 'eachCause');
  const error = (code) => ({ ok: false, codes: [`${code} error`] });
  const warning = (code) => ({ ok: true, codes: [`${code} warning`] });
  const none = { ok: true, codes: [] };
  assert.deepEqual(found, {
    'setting 1': error('disabled-for-application'),
    'setting 2': error('disabled-for-user'),
    'setting 3': error('disabled-by-group-policy'),
    'setting 4': error('disabled-by-manifest'),
    'setting -2147024891': warning('setting-unavailable'),
    'state 1': warning('not-present'),
    'state 2': warning('busy'),
    'state 3': warning('full-screen'),
    'state 4': warning('presentation-mode'),
    'state 5': none,
    'state 6': warning('quiet-time'),
    'state 7': none,
    'state -2147467259': warning('check-failed'),
    elevated: warning('elevated'),
    'session 0': error('service-session'),
    'session 2': none,
    'single-threaded apartment': none,
    'RegGetValueW fails': warning('check-failed'),
    'GetModuleFileNameW fails': warning('check-failed'),
    'GetTokenInformation fails': warning('check-failed'),
    'ProcessIdToSessionId fails': warning('check-failed'),
    'CoGetApartmentType fails': warning('check-failed'),
    'SHQueryUserNotificationState fails': warning('check-failed'),
  });
  assert.deepEqual(calm, [], 'every cause was gone once restored');
});

test('a packaged process needs no registry values, but a registration; its manifest can turn toasts off', simulatedOnly, () => {
  assert.deepEqual(fresh(bodies, 'packaged'),
    { before: ['not-registered'], refused: -2147483634, registered: 0, after: ['disabled-by-manifest'], registry: 0 });
});

test('diagnose writes nothing and shows nothing', simulatedOnly, () => {
  assert.deepEqual(fresh(bodies, 'writesNothing'), { sameRegistry: true, writes: 0, shown: 0, live: 0 });
});

test('with a toast, its XML\'s problems and an unreachable tag are findings too; bad options throw', onBoth, () => {
  const result = fresh(bodies, 'withXml');
  assert.deepEqual(result.reachable, result.machine, 'a well-made toast adds nothing');
  assert.deepEqual(result.unreachable, [...result.machine, 'tag-unreachable']);
  assert.equal(result.malformed.ok, false);
  assert.deepEqual(result.malformed.findings.filter((finding) => !result.machine.includes(finding.code))
    .map((finding) => [finding.code, finding.severity]), [['not-well-formed', 'error']]);
  assert.deepEqual(result.refused, [
    null, null, 'TypeError: diagnose: xml must be a string', 'TypeError: diagnose: tag must be a string',
    'TypeError: diagnose: a tag is checked against the xml it comes with',
    'TypeError: diagnose: options must be an object', 'TypeError: diagnose: options must be an object',
  ]);
});

test('with tracing on, each step diagnose could not read is named with what it asked', simulatedOnly, () => {
  const traced = runNode(['-e', `
    const addon = require(${JSON.stringify(addonPath)});
    const simulated = require(${JSON.stringify(simulatedPath)});
    simulated.enterMultithreadedApartment();
    addon.registerForNotifications('com.example.traced', 'Traced', '');
    simulated.setRegistryValue('SOFTWARE\\\\Classes\\\\AppUserModelId\\\\com.example.traced', 'DisplayName', null);
    simulated.setApartment(-2147221008);
    simulated.fail('SHQueryUserNotificationState', -2147467259);
    addon.readDiagnosis();`], { env: { BRAMLITH_TRACE: '1' } });
  assert.equal(traced.status, 0, traced.output);
  assert.deepEqual(traced.output.trim().split('\n').map((line) => line.replace(/^BRAMLITH \d+: /, '')), [
    'RegGetValueW failed: 0x80070002, for SOFTWARE\\Classes\\AppUserModelId\\com.example.traced\\DisplayName',
    // In no apartment the notifier cannot be had either, as on Windows.
    'RoGetActivationFactory failed: 0x800401F0 CO_E_NOTINITIALIZED, for Windows.UI.Notifications.ToastNotificationManager as IToastNotificationManagerStatics',
    'SHQueryUserNotificationState failed: 0x80004005 E_FAIL',
    'RoGetActivationFactory failed: 0x800401F0 CO_E_NOTINITIALIZED, for Windows.UI.Notifications.ToastNotificationManager as IToastNotificationManagerStatics5',
    'CoGetApartmentType failed: 0x800401F0 CO_E_NOTINITIALIZED',
  ]);
});
