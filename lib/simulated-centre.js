'use strict';
// The stable interface over the simulated Windows' controls.
const { renderToastHtml } = require('./preview/page');
const { parseToastXml, childrenNamed, firstChild } = require('./toast-document');
const { NOT_FOR_THE_APP } = require('./toast-schema');
const { checkToastXml } = require('./preview/check');
const { escapeAttribute } = require('./toast-xml');

const REG_SZ = 1;

const { WINDOWS_EPOCH_MS, TICKS_PER_MILLISECOND } = require('./argument-rules');

// A Windows DateTime (100 ns since 1601) as a Date.
const dateOf = (universalTime) => new Date(universalTime / TICKS_PER_MILLISECOND - WINDOWS_EPOCH_MS);

// The control's form of a click: [arguments, [[id, value], ...]].
function clickOf(launchArguments, userInput) {
  if (userInput === undefined || userInput === null) return launchArguments;
  if (typeof userInput !== 'object') throw new TypeError('userInput must be an object of input id -> value');
  const entries = Array.isArray(userInput) ? userInput : Object.entries(userInput);
  return [launchArguments, entries.map(([id, value]) => [id === null ? null : String(id), value === null ? null : String(value)])];
}

// A list of clicks: each launch arguments, or [launchArguments, userInput].
const clicksOf = (list) => list.map((entry) => (Array.isArray(entry) ? clickOf(entry[0], entry[1]) : entry));

// The shown toast's root element; throws for XML the centre cannot read.
function toastRoot(toast, index) {
  const { root, error } = parseToastXml(toast.xml);
  if (error) throw new RangeError(`the toast at index ${index} is not well-formed XML: ${error.message}`);
  return root;
}

const describeButton = (action, i) => `#${i} "${action.attributes.content ?? ''}" (arguments "${action.attributes.arguments ?? ''}")`;

// An integer, or a negative HRESULT, as a control takes it.
function integerAt(value, name) {
  if (!Number.isInteger(value)) throw new TypeError(`${name} must be an integer`);
  return value;
}

// Warns once per tag, where a user would look, of a toast shown with a tag
// that no click on it carries: its callback can never be called. The usual
// toast carries its tag as its launch or a button's arguments, written as
// the builder writes them: found in its text, it costs no parse.
function unreachableTagWarnings() {
  const warned = new Set();
  const carried = (xml, tag) => {
    const written = escapeAttribute(tag, 'tag');
    return xml.includes(` launch="${written}"`) || xml.includes(` arguments="${written}"`);
  };
  return {
    shown(xml, tag) {
      if (typeof xml !== 'string' || typeof tag !== 'string' || warned.has(tag) || carried(xml, tag)) return;
      const problem = checkToastXml(xml, { tag }).find(({ code }) => code === 'tag-unreachable');
      if (!problem) return;
      warned.add(tag);
      process.emitWarning(`bramlith: ${problem.message}`, { code: 'BRAMLITH_UNREACHABLE_TAG' });
    },
    reset: () => warned.clear(),
  };
}

// `onReset` runs after each reset: the package then chooses its add-on
// again. `observeShows(observer)`, where given, has the observer told of
// each toast shown.
function createSimulatedCentre(control, { onReset = () => {}, observeShows = null } = {}) {
  const warnings = unreachableTagWarnings();
  observeShows?.(warnings.shown);
  const registryValues = () => control.registry().map((value) => ({
    key: value.key,
    name: value.name,
    type: value.type === REG_SZ ? 'REG_SZ' : value.type,
    text: value.text,
    size: value.size,
  }));
  // Where the shown toast at `index` is; a negative one counts from the end.
  const shownIndex = (index) => {
    const count = control.shownToastCount();
    const resolved = Number.isInteger(index) && index < 0 ? count + index : index;
    if (!Number.isInteger(resolved) || resolved < 0 || resolved >= count) {
      throw new RangeError(`no shown toast at index ${index} (${count} shown)`);
    }
    return resolved;
  };
  const shownToast = (index) => control.shownToastAt(shownIndex(index));
  const reset = ({ keepRegistry = false, keepCentre = false } = {}) => {
    control.startAfresh(Boolean(keepRegistry), Boolean(keepCentre));
    warnings.reset();
    onReset();
  };
  return Object.freeze({
    // Toasts shown so far: the notifier's application id (empty for the
    // process's default notifier), the toast's XML, what was set on it
    // (windowsTag, group, data as updates left it, suppressPopup,
    // expirationTime as a Date; null where nothing was set), and whether it
    // is still present (not removed, cleared or replaced).
    shownToasts: () => control.shownToasts().map((toast) => ({
      ...toast,
      expirationTime: toast.expirationTime === null ? null : dateOf(toast.expirationTime),
    })),
    // Toasts scheduled for later and not yet delivered or removed: the
    // notifier's application id, the XML, deliveryTime as a Date, id, and
    // windowsTag, group and suppressPopup (null where unset).
    scheduled: () => control.scheduled().map((toast) => ({ ...toast, deliveryTime: dateOf(toast.deliveryTime) })),
    // Shows a scheduled toast (by its place in scheduled(), or the first of
    // an id) now, as Windows does at its time; it can then be clicked like
    // any shown toast.
    deliverScheduled: (indexOrId) => {
      const scheduled = control.scheduled();
      const index = typeof indexOrId === 'string' ? scheduled.findIndex((toast) => toast.id === indexOrId) : indexOrId;
      if (!Number.isInteger(index) || index < 0 || index >= scheduled.length) {
        throw new RangeError(`no scheduled toast ${JSON.stringify(indexOrId)} (${scheduled.length} scheduled)`);
      }
      return control.deliverScheduled(index);
    },
    // Removals from the notification centre: a windowsTag with its group, or
    // a whole group (windowsTag null), by id (withId) or for the package.
    removals: () => control.removals(),
    // Updates of shown toasts' data, and what came of each: 'applied',
    // 'ignoredAsOlder' (a sequence number below the last applied) or
    // 'notFound' (no such toast present).
    updates: () => control.updates(),
    // What Windows says of the application's notifications from now on:
    // 0 Enabled, 1 DisabledForApplication, 2 DisabledForUser,
    // 3 DisabledByGroupPolicy, 4 DisabledByManifest; a negative HRESULT
    // makes the question fail with it. reset() enables them again.
    setNotificationSetting: (valueOrHresult) => control.setNotificationSetting(valueOrHresult),
    // What the user lets through: a NotificationMode (0 until set), a
    // negative HRESULT, or null for a Windows before 10.0.23504.
    setNotificationMode: (modeOrHresult) =>
      control.setNotificationMode(modeOrHresult === null ? null : integerAt(modeOrHresult, 'mode')),
    // The shown toast at `index` (a negative one counts from the end) is
    // dismissed (reason 0 UserCanceled, 1 ApplicationHidden, 2 TimedOut), or
    // Windows fails to show it, as Windows raises these: on a native thread,
    // to the handlers attached to it. Returns the handler's HRESULT; 1
    // (S_FALSE) when none is attached.
    dismiss: (index, reason) => control.dismiss(shownIndex(index), reason),
    failShown: (index, hresult) => control.failShown(shownIndex(index), hresult),
    // The shown toast's Activated event alone, as a click raises it before
    // Windows hands the click to the application; clickToast and
    // clickButton raise it themselves. Returns as dismiss does.
    toastActivated: (index) => control.toastActivated(shownIndex(index)),
    // Clears of the notification centre: ClearWithId (withId) or Clear.
    historyClearings: () => control.historyClearings(),
    // A user's click with these launch arguments and what the user typed or
    // chose (an object of input id -> value), delivered as Windows does:
    // through COM, on a native thread. Returns the HRESULT of the activation;
    // 1 (S_FALSE) when no activator is registered: COM would start the
    // application, and holds the click until it has registered.
    click: (launchArguments, userInput) => control.activate([clickOf(launchArguments, userInput)])[0],
    // A user's click on the body of a shown toast (the newest by default):
    // its launch arguments, as Windows hands them over.
    clickToast: (index = -1, userInput = undefined) => {
      const toast = shownToast(index);
      const launch = toastRoot(toast, index).attributes.launch ?? '';
      control.toastActivated(shownIndex(index));
      return control.activate([clickOf(launch, userInput)])[0];
    },
    // A user's press of a button of a shown toast, named by its place among
    // the toast's buttons (context-menu items too, in order) or by its
    // content: its arguments, as Windows hands them over. Refuses a button
    // that is not there, and one whose press never reaches the application.
    clickButton: (indexOrContent, userInput = undefined, { toast: index = -1 } = {}) => {
      const toast = shownToast(index);
      const actions = childrenNamed(firstChild(toastRoot(toast, index), 'actions'), 'action');
      const position = typeof indexOrContent === 'number' ? indexOrContent
        : actions.findIndex((action) => action.attributes.content === indexOrContent);
      const action = actions[position];
      if (!action) {
        const listed = actions.length ? actions.map(describeButton).join(', ') : 'none';
        throw new RangeError(`the toast at index ${index} has no button ${JSON.stringify(indexOrContent)}; its buttons: ${listed}`);
      }
      const reason = NOT_FOR_THE_APP[action.attributes.activationType];
      if (reason) {
        throw new RangeError(`button ${describeButton(action, position)} is a ${action.attributes.activationType} button: ` +
          `${reason}, and the application gets no click`);
      }
      control.toastActivated(shownIndex(index));
      return control.activate([clickOf(action.attributes.arguments ?? '', userInput)])[0];
    },
    // Several clicks at the same moment, each on a thread of its own: each
    // entry is launch arguments, or [launchArguments, userInput].
    clickAll: (list) => control.activate(clicksOf(list)),
    // Native threads that each deliver every click of the list in order
    // while JavaScript goes on; returns at once.
    clickInBackground: (list, threads = 1) => control.clickInBackground(clicksOf(list), threads),
    // The application starts that held clicks asked for: the activator's
    // CLSID and the command line COM runs (null while the registry has none).
    starts: () => control.starts(),
    // A window of the application's process, as a desktop runtime makes one:
    // its handle (a number).
    createWindow: ({ minimized = false } = {}) => control.createWindow(Boolean(minimized)),
    // The process's windows ({ handle, minimized }), the one in the
    // foreground (null: none of the process's), and the processes it handed
    // its foreground right to.
    windows: () => control.windows(),
    foregroundWindow: () => control.windows().foreground,
    // Each sound the process played, in order: { bytes, loop, stoppedBy },
    // stoppedBy what had become of its toast when the add-on stopped it.
    sounds: () => control.sounds(),
    // The pages of Settings the application opened, as URIs.
    openedUris: () => control.openedUris(),
    // Starts the process afresh: every stored callback is released, and the
    // toasts, held clicks, starts, class registrations, failures, call counts,
    // packaged flag, executable path, user's state, elevation, session,
    // apartment, tags warned of and (unless keepRegistry, as for an
    // application that has run before) the registry are forgotten; with
    // keepCentre, the notification centre's toasts and the schedule stay, as
    // Windows keeps them while the application restarts.
    reset,
    // Starts afresh after each test, so that a test file ends by itself:
    // with node:test's afterEach by default, or with the runner's own hook
    // (mocha's or jest's global afterEach). `options` as reset's.
    resetAfterEach: (afterEach = require('node:test').afterEach, options = undefined) => {
      if (typeof afterEach !== 'function') throw new TypeError('resetAfterEach: afterEach must be a function');
      afterEach(() => reset(options));
    },
    // Per-user registry values written so far (HKEY_CURRENT_USER).
    registryValues,
    // A shown toast (the newest by default; a negative index counts from the
    // end) drawn as bramlith/preview draws it, with the display name and
    // icon its application registered and its data as updates left it.
    preview: (index = -1, options = {}) => {
      const toast = shownToast(index);
      const names = control.registryNames;
      const key = names.appUserModelIdKeyPrefix + toast.applicationId;
      const values = registryValues();
      const registered = (name) => values.find((value) => value.key === key && value.name === name)?.text;
      return renderToastHtml(toast.xml, {
        appName: registered(names.displayName), appIcon: registered(names.iconUri), data: toast.data ?? undefined,
        ...options,
      });
    },
    // COM's class registrations and server-process reference count.
    classRegistrations: () => control.classRegistrations(),
    serverProcessCount: () => control.serverProcessCount(),
    // Windows Runtime objects alive now; 0 between calls of the add-on.
    liveRuntimeObjects: () => control.liveRuntimeObjects(),
    // Makes the next call of a Windows operation fail with `code` (a Win32
    // code for Win32 functions, an HRESULT otherwise), after `skip` calls.
    fail: (operation, code, { skip = 0 } = {}) => control.fail(operation, code, skip),
    callCount: (operation) => control.callCount(operation),
    setPackaged: (packaged) => control.setPackaged(Boolean(packaged)),
    setExecutablePath: (path) => control.setExecutablePath(String(path)),
    // What diagnose() and userNotificationState() find from now on; reset()
    // restores each. The user's notification state (1 to 7, 5 accepting
    // notifications; a negative HRESULT makes the question fail); whether
    // the process runs elevated (false); its session (1; 0 is the services'
    // session); the JavaScript thread's COM apartment (an APTTYPE, 1 the
    // multithreaded one; -2147221008 CO_E_NOTINITIALIZED, none).
    setUserNotificationState: (state) => control.setUserNotificationState(integerAt(state, 'state')),
    setElevated: (elevated) => control.setElevated(Boolean(elevated)),
    setSessionId: (sessionId) => control.setSessionId(integerAt(sessionId, 'sessionId')),
    setApartment: (type) => control.setApartment(integerAt(type, 'type')),
    // A local file as the application's process reads it (its icon), by its
    // Windows path: its bytes, or null to delete it.
    setFile: (windowsPath, bytes) => {
      if (typeof windowsPath !== 'string') throw new TypeError('windowsPath must be a string');
      if (bytes !== null && !(bytes instanceof Uint8Array)) throw new TypeError('bytes must be a Buffer, a Uint8Array or null');
      control.setFile(windowsPath, bytes === null ? null : Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength));
    },
    // Writes a per-user REG_SZ value as another program would (a key under
    // HKEY_CURRENT_USER, a value name, '' for the default), or with null
    // text deletes it.
    setRegistryValue: (key, name, text) => {
      if (typeof key !== 'string' || typeof name !== 'string') throw new TypeError('key and name must be strings');
      if (text !== null && typeof text !== 'string') throw new TypeError('text must be a string or null');
      control.setRegistryValue(key, name, text);
    },
  });
}

module.exports = { createSimulatedCentre };
