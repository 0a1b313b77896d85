/**
 * Windows toast notifications whose clicks come back to JavaScript.
 *
 * Result codes are Windows HRESULTs read as signed 32-bit numbers: 0 is
 * success, negative is a failure. Common ones:
 * - -2147483634 (0x8000000E): toasts used before a successful registration;
 * - -2147221008 (0x800401F0): the JavaScript thread is in no COM apartment
 *   (plain Node.js; see `bramlith/com-apartment`);
 * - 0xC00CE5xx read as negative numbers: the toast XML is not well-formed.
 */

/**
 * Registers the application with Windows: for an application without
 * package identity, writes its display name and icon under
 * HKEY_CURRENT_USER\SOFTWARE\Classes\AppUserModelId\<appId>, the command line
 * that starts it for a click ("<executable>" -ToastActivated) and the
 * activator that receives the clicks; in every process, registers that
 * activator with COM.
 * @param appId the application user model id under which toasts are shown.
 * @param displayName the name Windows shows for the application's toasts.
 * @param iconUri the location of the application's icon.
 * @returns 0, or the HRESULT of the first step that failed.
 * @throws TypeError "Arguments expected" when given fewer than three arguments.
 */
export function registerForNotifications(appId: string, displayName: string, iconUri: string): number;

/**
 * Sets the callback for clicks that no `sendNotification` tag takes: clicks
 * from the notification centre after the toast's own callback has run, clicks
 * on buttons whose arguments are not a tag, and the click that started the
 * application (with "-ToastActivated"). Replaces the callback set before.
 * @param callback runs on the JavaScript thread with the click's launch
 *   arguments, once per such click.
 * @returns 0.
 * @throws TypeError "Argument expected" when given no argument.
 */
export function appLaunchedViaToast(callback: (launchArguments: string) => void): number;

/**
 * Shows a toast from the application's own toast XML, and stores `callback`
 * under `tag`. A click whose launch arguments equal `tag` calls `callback`
 * once, with no arguments; give the toast (or a button) launch arguments
 * equal to the tag for that to happen. A second toast with the same tag
 * replaces the first one's callback.
 * @returns 0, or the HRESULT of the step that failed (the callback is stored
 *   all the same).
 * @throws TypeError "Arguments expected" when given fewer than three arguments.
 */
export function sendNotification(toastXml: string, tag: string, callback: () => void): number;

/** Removes the application's toasts from the notification centre. Reports nothing. */
export function clearNotifications(): void;
