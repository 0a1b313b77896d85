/**
 * The simulated notification centre, for an application's own tests on
 * Linux. Importing this module switches the simulator on for the process and
 * (through the environment variable BRAMLITH_SIMULATED=1) for its child
 * processes: bramlith's functions then act on a simulated Windows.
 */

export interface ShownToast {
  /** The id of the notifier; empty for the process's default notifier. */
  applicationId: string;
  defaultNotifier: boolean;
  xml: string;
  /** What was set on the toast before Show; null where nothing was. */
  windowsTag: string | null;
  group: string | null;
  /** The bound values, as updates have left them. */
  data: Record<string, string> | null;
  suppressPopup: boolean | null;
  expirationTime: Date | null;
  priority: 'default' | 'high' | null;
  /** Still on screen or in the centre: not removed, cleared, replaced or failed. */
  present: boolean;
}

/** A toast scheduled for later and not yet delivered or removed. */
export interface SimulatedScheduledToast {
  applicationId: string;
  xml: string;
  deliveryTime: Date;
  id: string;
  windowsTag: string | null;
  group: string | null;
  suppressPopup: boolean | null;
}

/** A removal from the notification centre. */
export interface Removal {
  /** true for the ...WithId calls, false for a packaged process's. */
  withId: boolean;
  applicationId: string;
  /** null: the whole group. */
  windowsTag: string | null;
  group: string;
}

/** An update of a shown toast's data, and what came of it. */
export interface Update {
  applicationId: string;
  windowsTag: string;
  group: string;
  data: Record<string, string>;
  sequenceNumber: number;
  outcome: 'applied' | 'ignoredAsOlder' | 'notFound';
}

export interface HistoryClearing {
  /** true for ClearWithId(applicationId), false for Clear(). */
  withId: boolean;
  applicationId: string;
}

export interface RegistryValue {
  /** The sub-key under HKEY_CURRENT_USER. */
  key: string;
  /** The value's name; empty for the key's default value. */
  name: string;
  type: 'REG_SZ' | number;
  /** The data up to its terminating NUL. */
  text: string;
  /** The data's size in bytes, terminator included. */
  size: number;
}

/** An application start that a held click asked COM for. */
export interface ServerStart {
  /** The activator's CLSID that the registry names; null when it names none. */
  clsid: string | null;
  /** The command line COM runs: the registered command and " -Embedding". */
  commandLine: string | null;
}

export interface ClassRegistration {
  clsid: string;
  cookie: number;
  context: number;
  flags: number;
  suspended: boolean;
}

/** Toasts shown so far, oldest first. */
export function shownToasts(): ShownToast[];
/** Clears of the notification centre so far. */
export function historyClearings(): HistoryClearing[];
/** Removals of toasts and groups so far. */
export function removals(): Removal[];
/** Updates of toasts' data so far. */
export function updates(): Update[];
/**
 * What Windows says of the application's notifications from now on: a
 * NotificationSetting (0 to 4), or a negative HRESULT for the question to
 * fail with. `reset()` enables them again.
 */
export function setNotificationSetting(valueOrHresult: number): void;
/**
 * What the user lets through from now on, as `notificationMode()` reads it:
 * a NotificationMode (0, Unrestricted, until set; 1 is Do Not Disturb), a
 * negative HRESULT for the question to fail with, or null for a Windows
 * before build 10.0.23504, which cannot say. `reset()` makes it 0 again.
 */
export function setNotificationMode(modeOrHresult: number | null): void;
/**
 * A local file as the application's process reads it, by its Windows path
 * (as Windows compares paths): its bytes, or null to delete it. `diagnose()`
 * reads the registered icon from here; `reset()` forgets them.
 */
export function setFile(windowsPath: string, bytes: Uint8Array | null): void;
/**
 * A window of the application's process, as a desktop runtime makes one
 * (minimized when asked): its handle, for `bringToFront`. `reset()` closes them.
 */
export function createWindow(options?: { minimized?: boolean | undefined }): number;
/**
 * The process's windows, the one in the foreground (null when none of the
 * process's is), and the processes it handed its foreground right to. The
 * process has the right while a click's callbacks run, as Windows gives it
 * to the process whose toast was clicked; outside them `bringToFront` only
 * restores.
 */
export function windows(): { all: Array<{ handle: number; minimized: boolean }>; foreground: number | null; allowedProcesses: number[] };
/** The process's window in the foreground, `windows().foreground`: null when none of the process's is. */
export function foregroundWindow(): number | null;
/**
 * Each sound the process played (a Toast's `sound`), in order: the WAV image (a Buffer)
 * Windows was handed, whether it looped, and, once the add-on stopped it,
 * what had become of the toast shown just before it: `'activated'`,
 * `'dismissed'`, `'failed'`, `'removed'` or `'replaced'` (`'shown'` if it
 * still showed). Null while it plays, or once another sound took its place.
 * `fail('PlaySound', 0)` makes the next sound fail to play; `reset()` empties it.
 */
export function sounds(): Array<{ bytes: Uint8Array; loop: boolean; stoppedBy: string | null }>;
/** The URIs the application opened (`'ms-settings:notifications'` for `openNotificationSettings()`), in order; `reset()` empties it. */
export function openedUris(): string[];
/**
 * The shown toast at `index` (negative: from the end) is dismissed with a
 * DismissalReason, as Windows raises it: on a native thread, to the handlers
 * attached to the toast (those of `onDismissed`). Returns the handler's
 * HRESULT, or 1 (S_FALSE) when none is attached.
 * @throws RangeError when no toast was shown at that index.
 */
export function dismiss(index: number, reason: number): number;
/** Windows fails to show the toast at `index` with `hresult` (see `dismiss`); it is no longer present. */
export function failShown(index: number, hresult: number): number;
/**
 * The toast at `index` raises its Activated event alone, as a click raises it
 * before Windows hands the click to the application (`clickToast` and
 * `clickButton` raise it themselves); it is no longer present. Returns as
 * `dismiss` does.
 */
export function toastActivated(index: number): number;
/**
 * A user's click with these launch arguments and what the user typed or
 * chose (input id -> value), delivered as Windows does: through COM, on a
 * native thread. Returns the HRESULT of the activation, or 1 (S_FALSE) when
 * no activator is registered: COM would start the application, so the click
 * is held (see `starts`) and delivered once the application has registered.
 */
export function click(launchArguments: string, userInput?: Record<string, string>): number;
/**
 * A user's click on the body of a shown toast (the newest by default; a
 * negative index counts from the end): the toast's Activated event, then its
 * `launch` arguments, delivered as `click` delivers them. Returns the
 * activation's HRESULT.
 * @throws RangeError when no toast was shown at that index.
 */
export function clickToast(index?: number, userInput?: Record<string, string>): number;
/**
 * A user's press of a button of a shown toast (the newest by default), named
 * by its place among the toast's buttons (context-menu items too, in order)
 * or by its content: the toast's Activated event, then the button's
 * `arguments`, delivered as `click` delivers them.
 * @throws RangeError for a button that is not there (the message lists the
 *   toast's buttons), and for a system or protocol button, whose press
 *   Windows handles without the application.
 */
export function clickButton(indexOrContent: number | string, userInput?: Record<string, string>,
  options?: { toast?: number | undefined }): number;
/**
 * Starts afresh after each test (see `reset`), so that a test file ends by
 * itself: with node:test's `afterEach` by default, or with the runner's own
 * hook (mocha's or jest's global `afterEach`).
 */
export function resetAfterEach(afterEach?: (hook: () => void) => unknown,
  options?: { keepRegistry?: boolean | undefined }): void;
/**
 * Several clicks at the same moment, each on a thread of its own: launch
 * arguments (null for none), or [launchArguments, userInput].
 */
export function clickAll(clicks: Array<string | null | [string, Record<string, string>]>): number[];
/** Native threads that each deliver every click of the list in order; returns at once. */
export function clickInBackground(clicks: Array<string | null | [string, Record<string, string>]>, threads?: number): void;
/** The application starts that held clicks asked for, oldest first. */
export function starts(): ServerStart[];
/**
 * Starts the process afresh, for each test: every stored callback is
 * released (the process can then end by itself), and the toasts, held
 * clicks, starts, class registrations, failures, call counts, packaged flag,
 * executable path, user's notification state, elevation, session, apartment
 * and the tags already warned of are forgotten, as is the registry unless
 * `keepRegistry` (a new process of an application that has run before).
 * With `keepCentre` the notification centre's toasts and the schedule stay,
 * as Windows keeps them while the application restarts.
 * Each toast shown with a tag that no click on it carries is warned of, once
 * per tag, as a process warning with the code BRAMLITH_UNREACHABLE_TAG.
 */
export function reset(options?: { keepRegistry?: boolean | undefined; keepCentre?: boolean | undefined }): void;
/** The schedule, in the order toasts were added to it. */
export function scheduled(): SimulatedScheduledToast[];
/**
 * Shows a scheduled toast now (by its place in `scheduled()`, or the first
 * with that id), as Windows does at its time: with its popup unless
 * suppressed. It can then be clicked like any shown toast. Returns 0.
 * @throws RangeError when there is no such toast.
 */
export function deliverScheduled(indexOrId: number | string): number;
/**
 * A shown toast (the newest by default; a negative index counts from the
 * end) as an HTML page drawn by bramlith/preview, with the display name and
 * icon its application registered.
 * @throws RangeError when no toast was shown at that index.
 */
export function preview(index?: number, options?: import('./preview.js').PreviewOptions): string;
/** Per-user registry values written so far. */
export function registryValues(): RegistryValue[];
export function classRegistrations(): ClassRegistration[];
/** COM's server-process reference count. */
export function serverProcessCount(): number;
/** Windows Runtime objects alive now; 0 between calls of the add-on. */
export function liveRuntimeObjects(): number;
/**
 * Makes the next call of an operation fail with `code`, after `skip`
 * successful calls. Operations are Windows functions ("RegSetKeyValueW",
 * "GetModuleFileNameW", "CoRegisterClassObject", "CoResumeClassObjects",
 * "RoGetActivationFactory", ...) and runtime methods ("LoadXml", "Show",
 * "CreateToastNotifierWithId", "get_History", "ClearWithId", ...), each by
 * the name that a trace under NODE_DEBUG=bramlith gives it when it fails.
 * Win32 functions take a Win32 code, the others an HRESULT.
 */
export function fail(operation: string, code: number, options?: { skip?: number | undefined }): void;
/** How often an operation has been called. */
export function callCount(operation: string): number;
/**
 * Whether the process has package identity (default false). The add-on asks
 * once per process, at its first registration or toast: set it before.
 */
export function setPackaged(packaged: boolean): void;
/**
 * The host executable's path (`C:\\Program Files\\nodejs\\node.exe`, plain
 * Node.js, until set): written into the activation command line, and
 * compared by `diagnose()` with the one the registry starts. Until
 * `setApartment` or the opt-in of bramlith/com-apartment, it also decides the
 * thread's apartment: none for node.exe, the multithreaded one for any other
 * executable (a desktop runtime's).
 */
export function setExecutablePath(path: string): void;
/**
 * What the shell says of the user from now on (a `UserNotificationState`,
 * 1 to 7; 5 until set); a negative HRESULT makes the question fail with it.
 */
export function setUserNotificationState(stateOrHresult: number): void;
/** Whether the process runs elevated (false until set). */
export function setElevated(elevated: boolean): void;
/** The process's session (1 until set; 0 is the services' session). */
export function setSessionId(sessionId: number): void;
/**
 * The JavaScript thread's COM apartment: an APTTYPE (1, the multithreaded
 * apartment), or a negative HRESULT that the question fails with
 * (-2147221008, CO_E_NOTINITIALIZED: in no apartment, as plain node.exe's
 * main thread is until the opt-in). In no apartment, registering and every
 * toast fail with that HRESULT.
 */
export function setApartment(typeOrHresult: number): void;
/**
 * Writes a per-user REG_SZ value as another program would (`key` under
 * HKEY_CURRENT_USER, `name` '' for the default value), or with `text` null
 * deletes it.
 */
export function setRegistryValue(key: string, name: string, text: string | null): void;
