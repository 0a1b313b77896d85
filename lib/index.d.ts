/**
 * Windows toast notifications whose clicks come back to JavaScript.
 *
 * Result codes are Windows HRESULTs read as signed 32-bit numbers: 0 is
 * success, negative is a failure. Common ones:
 * - -2147483634 (0x8000000E): toasts used before a successful registration;
 * - -2147024809 (0x80070057): an application id that is empty or holds a
 *   backslash; nothing was written;
 * - -2147221008 (0x800401F0): the JavaScript thread is in no COM apartment
 *   (plain Node.js; see `bramlith/com-apartment`);
 * - 0xC00CE5xx read as negative numbers: the toast XML is not well-formed;
 * - -2147024846 (0x80070032, ERROR_NOT_SUPPORTED): toasts are not supported
 *   here (see `isSupported`); nothing was done.
 * - -2147023728 (0x80070490, ERROR_NOT_FOUND): `updateNotification` found no
 *   such toast on screen or in the notification centre;
 * - -2147467262 (0x80004002, E_NOINTERFACE): this Windows lacks what an
 *   option needs (an older build); nothing was shown.
 */

/**
 * Whether toasts can be shown here: on Windows 10 and later (x64, and ARM64,
 * whose DLL has not yet run on ARM64 hardware), and on
 * the simulated Windows once a test has switched it on. Where it is false,
 * `registerForNotifications`, `sendNotification` and `appLaunchedViaToast`
 * do nothing and return -2147024846 (ERROR_NOT_SUPPORTED), and
 * `clearNotifications` does nothing.
 */
export function isSupported(): boolean;

/**
 * The result codes the functions return, by name, each as the number a
 * function returns: `results.E_INVALIDARG === -2147024809`.
 */
export declare const results: Readonly<{
  S_OK: 0;
  S_FALSE: 1;
  E_NOTIMPL: -2147467263;
  E_NOINTERFACE: -2147467262;
  E_POINTER: -2147467261;
  E_FAIL: -2147467259;
  E_ILLEGAL_METHOD_CALL: -2147483634;
  E_ACCESSDENIED: -2147024891;
  E_OUTOFMEMORY: -2147024882;
  ERROR_NOT_SUPPORTED: -2147024846;
  E_INVALIDARG: -2147024809;
  ERROR_NOT_FOUND: -2147023728;
  RPC_E_CHANGED_MODE: -2147417850;
  CLASS_E_CLASSNOTAVAILABLE: -2147221231;
  REGDB_E_CLASSNOTREG: -2147221164;
  CO_E_NOTINITIALIZED: -2147221008;
  WPN_E_INVALID_APP: -2143420158;
  WPN_E_PLATFORM_UNAVAILABLE: -2143420155;
  WPN_E_NOTIFICATION_HIDDEN: -2143420153;
  WPN_E_NOTIFICATION_NOT_POSTED: -2143420152;
  WPN_E_NOTIFICATION_DISABLED: -2143420143;
  WPN_E_NOTIFICATION_INCAPABLE: -2143420142;
  WPN_E_NOTIFICATION_TYPE_DISABLED: -2143420140;
  WPN_E_NOTIFICATION_SIZE: -2143420139;
  WPN_E_TAG_SIZE: -2143420138;
  WPN_E_TOAST_NOTIFICATION_DROPPED: -2143419897;
  XML_E_MISSINGROOT: -1072896680;
}>;

/**
 * A result code in words: "0x803E0111 WPN_E_NOTIFICATION_DISABLED:
 * notifications are disabled"; one not in `results` as its hexadecimal form
 * (an XML parse error, 0xC00CE500 to 0xC00CE5FF, says so). Takes the signed
 * number a function returns, or the unsigned form Windows' headers write.
 * @throws TypeError for anything but a 32-bit integer.
 */
export function describeResult(code: number): string;

/** What `notificationSetting()` gives when it succeeds. */
export declare const NotificationSetting: Readonly<{
  Enabled: 0;
  DisabledForApplication: 1;
  DisabledForUser: 2;
  DisabledByGroupPolicy: 3;
  DisabledByManifest: 4;
}>;

/** Why a toast was dismissed, as `onDismissed` is told. */
export declare const DismissalReason: Readonly<{
  /** The user closed it. */
  UserCanceled: 0;
  /** The application hid it. */
  ApplicationHidden: 1;
  /** It timed out into the notification centre, where it can still be clicked. */
  TimedOut: 2;
}>;

/** What the user typed or chose in the toast's inputs: input id -> value. */
export type UserInput = Record<string, string>;

export interface RegistrationOptions {
  /**
   * The application's own activator CLSID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
   * (any case): give every application its own, for example
   * `activatorClsid(appId)`. Without it, the package's built-in one.
   */
  activatorClsid?: string | undefined;
  /**
   * Placed, each quoted, between the executable and "-ToastActivated" on the
   * command line that starts the application for a click; for plain
   * Node.js, `[require.main.filename]` (in an ES module,
   * `[fileURLToPath(import.meta.url)]` or `[process.argv[1]]`). None may hold
   * U+0000.
   */
  launchArguments?: readonly string[] | undefined;
}

/**
 * Registers the application with Windows: for an application without
 * package identity, writes its display name and icon under
 * HKEY_CURRENT_USER\SOFTWARE\Classes\AppUserModelId\<appId>, the command line
 * that starts it for a click ("<executable>" [launchArguments] -ToastActivated)
 * and the activator that receives the clicks; in every process, registers
 * that activator with COM. Toasts go on under the id of the last
 * registration that succeeded.
 * @param appId the application user model id under which toasts are shown.
 * @param displayName the name Windows shows for the application's toasts.
 * @param iconUri the location of the application's icon.
 * @param options none when `null` or `undefined`.
 * @returns 0, or the HRESULT of the first step that failed.
 * @throws TypeError "Arguments expected" when given fewer than three
 *   arguments, or when `options` is not valid (nothing is then written), or
 *   "A string was expected"; what a getter of `options` throws. The first
 *   fault of a call is the one thrown, on every platform.
 */
export function registerForNotifications(appId: string, displayName: string, iconUri: string,
  options?: RegistrationOptions | null): number;

/**
 * Sets the callback for clicks that no `sendNotification` tag takes: clicks
 * from the notification centre after the toast's own callback has run, clicks
 * on buttons whose arguments are not a tag, and the click that started the
 * application (with "-ToastActivated"). Replaces the callback set before; a
 * click reaches the callback stored when it arrived. Clicks that arrive
 * while none is stored are held (up to 64, in order) for the next one.
 * @param callback runs on the JavaScript thread with the click's launch
 *   arguments, once per such click.
 * @returns 0; -2147024846 where toasts are not supported (nothing is stored).
 * @throws TypeError "Argument expected" when given no argument; Error
 *   "Invalid argument" when `callback` is not a function (none is then stored).
 */
export function appLaunchedViaToast(callback: (launchArguments: string, userInput: UserInput) => void): number;

/**
 * Values of a toast's bound attributes, by binding name: `{progressValue}` in
 * the XML takes `data.progressValue`. Windows binds whole attribute values
 * only (`value="{progressValue}"`).
 */
export type ToastData = Record<string, string>;

export interface ToastOptions {
  /**
   * Windows' own tag of the toast (1 to 64 UTF-16 units), by which it can be
   * updated and removed; not the `tag` that launch arguments match. A toast
   * with the same windowsTag and group replaces the earlier one in the
   * notification centre, and the earlier one's callbacks are released.
   */
  windowsTag?: string | undefined;
  /**
   * Windows' group of the toast (0 to 64 UTF-16 units); a windowsTag given
   * alone, or with `null`, is in the empty group, as Windows holds it. Neither
   * may hold U+0000 or a lone surrogate.
   */
  group?: string | null | undefined;
  /** The initial values of the toast's bound attributes, set before it is shown. */
  data?: ToastData | undefined;
  /** Straight into the notification centre, without a popup. */
  suppressPopup?: boolean | undefined;
  /**
   * When Windows removes the toast: a Date, or milliseconds since 1970, in
   * the future (a RangeError otherwise: Windows would never show it).
   */
  expirationTime?: Date | number | undefined;
  /**
   * How Windows delivers the toast while the device is in connected standby:
   * 'high' for what cannot wait (a call, an alarm).
   */
  priority?: 'default' | 'high' | undefined;
  /**
   * The toast was dismissed (a `DismissalReason`). Not final: a toast that
   * timed out is in the notification centre and its `callback` stays stored.
   * Runs on the JavaScript thread; does not keep the process alive.
   */
  onDismissed?: ((reason: number) => void) | undefined;
  /**
   * Windows failed to show the toast after `sendNotification` returned 0;
   * `callback` is then released. Does not keep the process alive.
   */
  onFailed?: ((hresult: number) => void) | undefined;
}

/**
 * Shows a toast from the application's own toast XML, and stores `callback`
 * under `tag`. A click whose launch arguments equal `tag` calls `callback`
 * once, with the user input and those launch arguments (so that one function
 * can serve the toasts of many tags); give the toast (or a button) launch arguments
 * equal to the tag for that to happen. A second toast with the same tag
 * replaces the first one's callback.
 * @returns 0, or the HRESULT of the step that failed (the callback is then
 *   released: a toast that was not shown is never clicked; unless the tag
 *   held a callback before, whose toast may still be clicked).
 * @param options none when `null`, `undefined` or anything but a plain
 *   object (an extra argument); checked before anything is stored or shown.
 * @throws TypeError "Arguments expected" when given fewer than three
 *   arguments, or "A string was expected"; Error "Invalid argument" when
 *   `callback` is not a function; TypeError or RangeError for an option of
 *   the wrong kind or length (nothing is then stored or shown). The first
 *   fault of a call is the one thrown.
 */
export function sendNotification(toastXml: string, tag: string,
  callback: (userInput: UserInput, launchArguments: string) => void, options?: ToastOptions | null): number;

/**
 * Whether Windows shows the application's toasts, as the notifier of the
 * registered id says (`ToastNotifier.Setting`): a `NotificationSetting`
 * (0 when enabled).
 * @returns 0 to 4, or the negative HRESULT of the step that failed
 *   (-2147483634 before a successful registration; -2147024846 where toasts
 *   are not supported).
 */
export function notificationSetting(): number;

/**
 * Gives a shown toast's bound attributes new values, in place (a progress
 * bar that moves).
 * @param windowsTag the toast's `windowsTag`.
 * @param data the values to change; others keep theirs.
 * @param options `group` (the empty group by default, and for `null`); `sequenceNumber`, an
 *   integer from 0 to 4294967295: Windows ignores an update whose number is
 *   below the last one it applied (0 always applies).
 * @returns 0; -2147023728 (ERROR_NOT_FOUND) when no such toast is on screen
 *   or in the centre; -2147467259 (E_FAIL) when Windows could not apply it;
 *   or the HRESULT of the step that failed.
 * @throws TypeError "Arguments expected" with fewer than two arguments;
 *   TypeError or RangeError for an argument of the wrong kind or length.
 */
export function updateNotification(windowsTag: string, data: ToastData,
  options?: { group?: string | null | undefined; sequenceNumber?: number | undefined } | null): number;

/**
 * Removes the toast of that windowsTag and group (the empty group by
 * default, and for `null`: that of a toast shown with a windowsTag alone) from
 * the screen and the notification centre, and releases its callbacks.
 * @returns 0, or the HRESULT of the step that failed.
 * @throws TypeError "Argument expected" without arguments; TypeError or
 *   RangeError for an argument of the wrong kind or length.
 */
export function removeNotification(windowsTag: string, group?: string | null): number;

/**
 * Removes every toast of the group, and releases their callbacks. The empty
 * group is set on no toast (a tag alone sets none), so `''` removes and
 * releases nothing.
 * @returns 0, or the HRESULT of the step that failed.
 * @throws TypeError "Argument expected" without an argument; TypeError or
 *   RangeError for a group of the wrong kind or length.
 */
export function removeNotificationGroup(group: string): number;

/**
 * What the object API throws when Windows refuses.
 */
export declare class BramlithError extends Error {
  constructor(hresult: number);
  readonly name: 'BramlithError';
  /** The result's name in `results` ('WPN_E_NOTIFICATION_DISABLED'), or its hexadecimal form. */
  readonly code: string;
  /** The HRESULT, as the functions return it. */
  readonly hresult: number;
}

/** A click on a Toast: on its body, its header or one of its buttons. */
export interface ToastActivation {
  /** What the application wrote for the element clicked. */
  arguments: string;
  userInput: UserInput;
  /** The button's place among the toast's actions, or null for the body and the header. */
  actionIndex: number | null;
  element: 'body' | 'header' | 'button';
}

/** `sendNotification`'s options without the callbacks, which are a Toast's events. */
export type ToastObjectOptions = Omit<ToastOptions, 'onDismissed' | 'onFailed'> & {
  /**
   * A sound of the application's own, which Windows does not play for an
   * application without package identity: the Toast shows silent, and the
   * add-on plays this in the process once Windows has shown the toast.
   */
  sound?: ToastSound | undefined;
};

/** A Toast's own sound. The process plays one sound at a time: a new one takes the place of one playing. */
export interface ToastSound {
  /** The absolute path of a PCM WAV file of at most 1 MiB, read and checked when the Toast is made. */
  file: string;
  /** Plays until the toast is clicked, dismissed (or times out into the centre), fails, or is removed or replaced. Default false. */
  loop?: boolean | undefined;
  /**
   * 'banner' (the default): only when Windows pops the banner up, as the
   * notification setting, the user's notification mode and state, and the
   * toast's `suppressPopup` say; 'always': whatever they say.
   */
  when?: 'banner' | 'always' | undefined;
}

/** What became of a Toast's sound when it was shown. */
export interface ToastSoundOutcome {
  played: boolean;
  /**
   * 'played', or why not: 'disabled' (notifications are off for the
   * application), 'user-busy' (quiet time, a full-screen application,
   * presentation mode), 'do-not-disturb', 'popup-suppressed' or
   * 'playback-failed'.
   */
  reason: 'played' | 'disabled' | 'user-busy' | 'do-not-disturb' | 'popup-suppressed' | 'playback-failed';
}

/** A Toast's events and what each listener is given. */
export interface ToastEventMap {
  activated: [activation: ToastActivation];
  /** A `DismissalReason`. */
  dismissed: [reason: number];
  failed: [error: BramlithError];
  /** After each show() of a Toast with a `sound`, once it has returned. */
  sound: [outcome: ToastSoundOutcome];
}
type ToastEvent = keyof ToastEventMap;
type ToastListener<E extends ToastEvent> = (...args: ToastEventMap[E]) => void;

/**
 * One toast and its events: an `EventEmitter` of node:events (written out
 * here, so that the declarations need no Node.js types). Every click on its
 * body, its header or its buttons reaches it while Windows may still click
 * the toast; what reaches no live Toast goes to the `onActivated` handler,
 * or to `appLaunchedViaToast`'s callback where none is set. Listeners may be
 * added at any time, and each runs in the async context of the call that
 * added it. The Toast is kept while its toast may still be clicked or tell
 * of itself, and let go once Windows lets it go.
 */
export declare class Toast {
  /**
   * @param content toast XML, or what `toastXml` takes.
   * @throws TypeError or RangeError for content or options of the wrong kind,
   *   a `sound` file that is not a PCM WAV of at most 1 MiB, or content that
   *   with the marks that route its clicks is over Windows' size.
   */
  constructor(content: string | import('./toast-xml').ToastContent, options?: ToastObjectOptions | null);
  /** Windows' tag of the toast: the one given, or one of its own. */
  readonly windowsTag: string;
  readonly group: string;
  /**
   * Shows the toast; shown again, it replaces its earlier showing.
   * @throws BramlithError when Windows refuses (`code` 'ERROR_NOT_SUPPORTED'
   *   where toasts are not supported).
   */
  show(): void;
  /** @throws BramlithError when Windows refuses (ERROR_NOT_FOUND once the toast is gone). */
  update(data: ToastData, options?: { sequenceNumber?: number | undefined } | null): void;
  /** @throws BramlithError when Windows refuses. */
  remove(): void;
  addListener<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  on<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  once<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  prependListener<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  prependOnceListener<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  removeListener<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  off<E extends ToastEvent>(event: E, listener: ToastListener<E>): this;
  removeAllListeners(event?: ToastEvent): this;
  emit<E extends ToastEvent>(event: E, ...args: ToastEventMap[E]): boolean;
  listenerCount(event: ToastEvent): number;
  listeners<E extends ToastEvent>(event: E): Array<ToastListener<E>>;
  rawListeners<E extends ToastEvent>(event: E): Array<ToastListener<E>>;
  eventNames(): ToastEvent[];
  setMaxListeners(n: number): this;
  getMaxListeners(): number;
}

/**
 * Sets the handler of every click that reaches no live Toast of this
 * process: an earlier run's toast, the click that started the application,
 * a `sendNotification` toast whose tag takes none, a click after its Toast
 * ended. Clicks that came before any handler are handed to it (up to 64),
 * one call each. The application's own `appLaunchedViaToast` callback stays
 * stored: it takes these clicks where no handler is set. As for launch
 * callbacks, the thread (main or Worker) that stored its handler or launch
 * callback last is served. Where toasts are not supported it stores
 * nothing: no click can come.
 * @throws TypeError when `handler` is not a function.
 */
export function onActivated(handler: (click: { arguments: string; userInput: UserInput }) => void): void;

/** What `userNotificationState()` gives when it succeeds (the shell's QUERY_USER_NOTIFICATION_STATE). */
export declare const UserNotificationState: Readonly<{
  /** No user is present: the screen is locked, a screen saver runs, or users are being switched. */
  NotPresent: 1;
  /** A full-screen application runs, or presentation settings are on. */
  Busy: 2;
  /** A full-screen Direct3D application (a game) runs. */
  RunningD3DFullScreen: 3;
  /** The user turned presentation mode on. */
  PresentationMode: 4;
  /** Nothing holds toasts back. */
  AcceptsNotifications: 5;
  /** Quiet hours: the first hour after Windows is installed or upgraded. */
  QuietTime: 6;
  /** A Windows Store app runs. */
  App: 7;
}>;

/**
 * Whether the user would see a toast's banner now, as the shell says
 * (`SHQueryUserNotificationState`). While it is not AcceptsNotifications,
 * toasts go to the notification centre without a banner. Do Not Disturb is
 * `notificationMode()`'s.
 * @returns a `UserNotificationState` (1 to 7), or the negative HRESULT of the
 *   failing call (-2147024846 where toasts are not supported).
 */
export function userNotificationState(): number;

/**
 * What the user lets through now (`ToastNotificationManagerForUser.NotificationMode`,
 * from Windows build 10.0.23504): `NotificationMode.PriorityOnly` lets only
 * notifications marked as priority show, as Windows 11's Do Not Disturb does;
 * `AlarmsOnly` lets only alarms through. Needs no registration.
 * @returns a `NotificationMode` (0 to 2); null where Windows cannot say (an
 *   older Windows, Windows 10's Focus Assist among them); or the negative
 *   HRESULT of the step that failed (-2147024846 where toasts are not supported).
 */
export function notificationMode(): number | null;

/**
 * Opens Settings at its notifications page (`ms-settings:notifications`),
 * where the user turns the application's toasts on again: for the user who
 * turned them off from a toast (`notificationSetting()` 1,
 * DisabledForApplication). Call it from what the user does (a menu item, a
 * button); it takes Settings to the foreground.
 * @returns 0, or the HRESULT of the failing step (-2147024846 where toasts
 *   are not supported).
 */
export function openNotificationSettings(): number;

/**
 * Restores the window (when minimized) and brings it to the foreground.
 * Windows lets a process take the foreground only with the right to, which
 * it gives the process whose toast was just clicked: call it in the click's
 * handler.
 * @param windowHandle the handle as a desktop runtime gives it
 *   (`getNativeWindowHandle()`, a Buffer of its 8 bytes), or a number or a bigint.
 * @returns true when the window is the foreground window now; false when
 *   Windows kept the foreground elsewhere (no right to take it), for a handle
 *   that names no window, and where toasts are not supported.
 * @throws TypeError for a handle of another kind.
 */
export function bringToFront(windowHandle: Uint8Array | number | bigint): boolean;

/**
 * Hands this process's right to take the foreground to another process
 * (`AllowSetForegroundWindow`): a second instance that forwards a click to
 * the first calls it with the first's process id, in the click's handler.
 * @returns whether Windows allowed it (false where toasts are not supported).
 * @throws TypeError for an id that is no integer from 0 to 4294967295.
 */
export function allowForeground(processId: number): boolean;

/** What `notificationMode()` gives when Windows can say. */
export declare const NotificationMode: Readonly<{
  /** All notifications are allowed. */
  Unrestricted: 0;
  /** Only notifications marked as priority show: similar to Do Not Disturb. */
  PriorityOnly: 1;
  /** Only alarms show. */
  AlarmsOnly: 2;
}>;

/** One cause of a toast that does not show, or of a click that does not come back. */
export interface DiagnosisFinding {
  /**
   * What was found: 'not-registered', 'identity-missing', 'activator-elsewhere',
   * 'disabled-for-application', 'disabled-for-user', 'disabled-by-group-policy',
   * 'disabled-by-manifest', 'setting-unavailable', 'quiet-time',
   * 'presentation-mode', 'full-screen', 'busy', 'not-present', 'elevated',
   * 'service-session', 'no-apartment', 'check-failed' (a step that could not
   * read what it asked), 'not-supported', or a code of `checkToastXml`.
   */
  code: string;
  /** 'error': toasts do not show, or clicks do not come back; 'warning': they do, but not as expected. */
  /** 'error' when the toast cannot show or its clicks cannot come back; 'warning' when it shows without its banner, or the question could not be answered. */
  severity: 'error' | 'warning';
  /** What is wrong, in a sentence. */
  message: string;
  /** What to do about it. */
  hint: string;
}

export interface Diagnosis {
  /** False when any finding is an error. */
  ok: boolean;
  findings: DiagnosisFinding[];
}

/**
 * Why a toast would not show, or its click not come back, as Windows says
 * now: the registration and what the registry holds for it (its name, its
 * activator and the executable COM starts for a click), the notifier's
 * setting, the user's notification state, elevation, the session, and the
 * JavaScript thread's COM apartment. Writes nothing and shows nothing; a
 * step that fails is a finding ('check-failed'), never a throw. Where toasts
 * are not supported, one finding: 'not-supported'.
 * @param options `xml`: a toast to check as well, with `checkToastXml`'s
 *   codes; `tag`: the tag it is to be shown with, which a click must carry
 *   ('tag-unreachable' otherwise). None when `null` or `undefined`.
 * @throws TypeError for options of the wrong kind.
 */
export function diagnose(options?: { xml?: string | null | undefined; tag?: string | null | undefined } | null): Diagnosis;

/** A toast still in the notification centre, as `notificationHistory()` lists it. */
export interface HistoryToast {
  /** Windows' tag and group of the toast; '' where none was set. */
  windowsTag: string;
  group: string;
  /** What a click on the toast's body hands the application: its `launch`, or ''. */
  launchArguments: string;
  xml: string;
  expirationTime: Date | null;
}

/**
 * The application's toasts still in the notification centre (of the
 * registered id, or of the package), in the order Windows gives: what an
 * application that restarted finds of the toasts it showed before, to
 * reconcile its own state with.
 * @returns the toasts, or the negative HRESULT of the failing step
 *   (-2147483634 before a registration; -2147024846 where toasts are not
 *   supported).
 */
export function notificationHistory(): HistoryToast[] | number;

export interface ScheduleOptions {
  /** Windows' id of the scheduled toast (1 to 16 UTF-16 units), by which `unscheduleNotification` removes it. */
  id?: string | undefined;
  /** As `sendNotification`'s: the toast's name once it is shown. */
  windowsTag?: string | undefined;
  group?: string | null | undefined;
  /** Straight into the notification centre at its time, without a popup. */
  suppressPopup?: boolean | undefined;
}

/**
 * Schedules a toast that Windows shows at `deliveryTime`, whether or not the
 * application is running then. A click on it reaches the launch callback
 * (or starts the application with its arguments), as any click that no
 * stored callback takes. The XML is loaded and checked as `sendNotification`
 * loads it.
 * @param deliveryTime a Date, or milliseconds since 1970, in the future.
 * @returns 0, or the HRESULT of the step that failed.
 * @throws TypeError "Arguments expected" with fewer than two arguments;
 *   TypeError or RangeError for an argument of the wrong kind, length or
 *   time (nothing is then scheduled).
 */
export function scheduleNotification(toastXml: string, deliveryTime: Date | number,
  options?: ScheduleOptions | null): number;

/** A toast still scheduled, as `scheduledNotifications()` lists it; '' where nothing was set. */
export interface ScheduledToast {
  id: string;
  windowsTag: string;
  group: string;
  deliveryTime: Date;
  xml: string;
}

/**
 * The registered id's toasts still scheduled, or the negative HRESULT of the
 * failing step.
 */
export function scheduledNotifications(): ScheduledToast[] | number;

/**
 * Removes every scheduled toast with that id.
 * @returns 0; -2147023728 (ERROR_NOT_FOUND) when none had it; or the HRESULT
 *   of the step that failed.
 * @throws TypeError "Argument expected" without an argument; TypeError or
 *   RangeError for an id of the wrong kind or length.
 */
export function unscheduleNotification(id: string): number;

/**
 * Undoes a registration, for an uninstaller (also from a process that never
 * registered): removes the "DisplayName", "IconUri", "IconBackgroundColor"
 * and "CustomActivator" values of the id (and its key, once nothing else is
 * in it), and the activator's LocalServer32 command line unless another id
 * still names its CLSID; removes the id's scheduled toasts and clears its
 * toasts from the notification centre (releasing their callbacks); and
 * revokes this process's class objects if they served that id and no other
 * id this process registered uses the same activator; when it was the
 * current registration, the functions that need one return -2147483634
 * until the next.
 * Every step runs.
 * @param appId the id to undo; by default, the one registered now.
 * @returns 0, or the HRESULT of the first step that failed; -2147483634
 *   without an id or a registration; -2147024809 for an id that is empty or
 *   holds a backslash.
 * @throws TypeError for an appId that is not a string.
 */
export function unregisterForNotifications(appId?: string | null): number;

/**
 * Removes the toasts of the id registered now from the notification centre,
 * and releases the callbacks of their tags; toasts shown under an earlier id
 * keep theirs. Reports nothing.
 */
export function clearNotifications(): void;

/**
 * The application's own activator CLSID, derived from its id (a version-5
 * UUID in bramlith's namespace {6A1F0F3E-2C4B-4D8E-9B57-3E1C0D9A7F21}):
 * the same id always gives the same CLSID.
 */
export function activatorClsid(appId: string): string;
