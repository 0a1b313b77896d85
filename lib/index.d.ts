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
 */

/**
 * Whether toasts can be shown here: on Windows 10 and later (x64), and on
 * the simulated Windows once a test has switched it on. Where it is false,
 * `registerForNotifications`, `sendNotification` and `appLaunchedViaToast`
 * do nothing and return -2147024846 (ERROR_NOT_SUPPORTED), and
 * `clearNotifications` does nothing.
 */
export function isSupported(): boolean;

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
   * Node.js, `[require.main.filename]`. None may hold U+0000.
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
 * Shows a toast from the application's own toast XML, and stores `callback`
 * under `tag`. A click whose launch arguments equal `tag` calls `callback`
 * once, with the user input; give the toast (or a button) launch arguments
 * equal to the tag for that to happen. A second toast with the same tag
 * replaces the first one's callback.
 * @returns 0, or the HRESULT of the step that failed (the callback is then
 *   released: a toast that was not shown is never clicked; unless the tag
 *   held a callback before, whose toast may still be clicked).
 * @throws TypeError "Arguments expected" when given fewer than three
 *   arguments, or "A string was expected"; Error "Invalid argument" when
 *   `callback` is not a function. The first fault of a call is the one thrown.
 */
export function sendNotification(toastXml: string, tag: string, callback: (userInput: UserInput) => void): number;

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
