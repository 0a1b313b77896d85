/**
 * A preview of a toast before Windows shows it, on any platform.
 */

/** Something Windows would refuse, or silently leave out of the toast. */
export interface ToastProblem {
  /**
   * "not-well-formed", "no-toast-root", "no-binding", "template",
   * "too-many-texts", "too-many-inputs", "too-many-actions", "image-source",
   * "unknown-input", "duplicate-input-id", "button-style-ignored",
   * "scenario-without-button", "payload-too-large", "launch-too-long",
   * "partial-binding" (a "{binding}" with other text in one value, which
   * Windows does not bind) or "image-needs-identity" (a web or package
   * image in the toast of an application without package identity, which
   * can use only local images) or "tag-unreachable" (no click carries the
   * tag given) or "audio-source" (an <audio src> Windows does not play for
   * this application, playing its default sound instead) or
   * "audio-loop-needs-long" (a looping sound in a toast without
   * duration="long") or "sound-not-silenced" (a toast not silent, though
   * the application plays a sound of its own with it).
   */
  code: string;
  message: string;
  /** Where the element (or the XML error) starts, from 1. */
  line: number;
  column: number;
}

export interface PreviewOptions {
  /** The application's display name, as given to registerForNotifications. */
  appName?: string | undefined;
  /** The application's icon: a local file path or file: URI, as given to registerForNotifications. */
  appIcon?: string | undefined;
  /** Default 'dark'. */
  theme?: 'dark' | 'light' | undefined;
  /** The toast as it pops up (default), or as it sits in the notification centre, its actions collapsed. */
  view?: 'popup' | 'centre' | undefined;
  /** The values of the toast's bindings ("{progressValue}"), as sendNotification's `data`. */
  data?: Record<string, string> | undefined;
  /** Whether the application runs with package identity (default false), for the problems listed. */
  packageIdentity?: boolean | undefined;
  /** Whether the application plays a sound of its own with the toast (a Toast's `sound`), for the problems listed. */
  sound?: boolean | undefined;
  /**
   * A folder of this machine where the files of the toast's Windows paths
   * (file:///C:/..., C:\...) are found by name, so that an application's
   * own images are drawn on a machine that is not the user's.
   */
  imageDirectory?: string | undefined;
  /**
   * The folder that relative image paths (and the package's ms-appx:///
   * files) are read from; default the current folder. Each image drawn as a
   * placeholder is told in a process warning (BRAMLITH_PREVIEW_PLACEHOLDER).
   */
  imageBase?: string | undefined;
}

export interface PngOptions extends PreviewOptions {
  /**
   * The Chromium-based browser to run; default: BRAMLITH_CHROMIUM, else the
   * first found on PATH (with PATHEXT on Windows) and then in the standard
   * install folders: Edge, Chrome or Chromium on Windows and macOS;
   * chromium, chromium-headless-shell, google-chrome or microsoft-edge on Linux.
   */
  chromium?: string | undefined;
  /** Device pixels per CSS pixel, default 1 (the picture is 396 pixels wide at 1). */
  scale?: number | undefined;
}

/**
 * The problems of a toast's XML, in the order they appear; [] when there
 * are none. `packageIdentity`: whether the application runs with package
 * identity (default false, the usual case for a Node.js application).
 * `tag`: the tag that `sendNotification` is to be given, reported
 * ('tag-unreachable') when neither the toast's launch nor the arguments of a
 * button whose press reaches the application equal it. `sound`: whether the
 * application plays a sound of its own with the toast, reported
 * ('sound-not-silenced') when the toast is not silent.
 */
export function checkToastXml(xml: string,
  options?: { packageIdentity?: boolean | undefined; tag?: string | undefined; sound?: boolean | undefined }): ToastProblem[];

/**
 * The toast laid out as Windows 10 and 11 lay out ToastGeneric, as one
 * self-contained HTML page (no network: data: images and local image files
 * are inlined, each file once, others drawn as placeholders), with the
 * problems listed below it. The XML may come from anyone: only regular
 * files of this machine that begin as a PNG, JPEG, GIF or BMP of at most
 * 3 MB are read.
 * @throws RangeError when the toast's images pass 16 MB together.
 */
export function renderToastHtml(xml: string, options?: PreviewOptions): string;

/**
 * A PNG of that page, taken by a headless Chromium: a Node.js Buffer (typed
 * as the Uint8Array it is, so that no Node.js types are needed). Rejects
 * with an error whose code is "ENOCHROMIUM" when none is found; nothing is
 * downloaded.
 */
export function renderToastPng(xml: string, options?: PngOptions): Promise<Uint8Array>;
