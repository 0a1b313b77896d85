/**
 * Pictures from the web for toasts of applications without package
 * identity, which Windows shows only from local files ("Classic Win32 apps
 * do not support http images"): each `http(s)` image source of a toast
 * (`<image src>`, a button's `imageUri`) fetched into a local copy.
 */

export interface WebImageOptions {
  /** The cache's folder. Default: `%LOCALAPPDATA%\bramlith\images\<appId>` on Windows, the user's cache folder elsewhere. */
  cacheDir?: string | undefined;
  /** The default cache's folder name (default 'default'): letters, digits, dots, dashes and underscores. */
  appId?: string | undefined;
  /** The most bytes an image may have (default 3 MiB, Windows' own bound), stopped as it streams. */
  maxBytes?: number | undefined;
  /** The most one image may take, connection, redirects and body together (default 10,000 ms). */
  timeoutMs?: number | undefined;
  /** The most redirects followed (default 3); an https page that redirects to http is always refused. */
  maxRedirects?: number | undefined;
  /** Whether plain http is fetched (default false). */
  allowHttp?: boolean | undefined;
  /**
   * Whether loopback, private, link-local and unique-local addresses may be
   * fetched from (default false), checked on the address connected to.
   */
  allowPrivateAddresses?: boolean | undefined;
  /** Certificates to trust besides the system's (a test's server, a corporate proxy). */
  ca?: string | Uint8Array | Array<string | Uint8Array> | undefined;
  /** Aborts the fetches: the promise rejects with the signal's reason. */
  signal?: AbortSignal | undefined;
  /** How many images are fetched at once (default 4). */
  concurrency?: number | undefined;
  /** How long a fetched copy serves the same URL (default one day). */
  maxAgeMs?: number | undefined;
  /** What becomes of an image that could not be fetched: 'drop' it as Windows would (default), or 'keep' its source. */
  onFailure?: 'drop' | 'keep' | undefined;
}

export interface FetchedImage {
  url: string;
  /** The local copy, named by the hash of its content. */
  file: string;
  bytes: number;
  type: 'image/png' | 'image/jpeg' | 'image/gif' | 'image/bmp';
}

export interface DroppedImage {
  url: string;
  reason: 'scheme' | 'http-not-allowed' | 'private-address' | 'too-many-redirects' | 'insecure-redirect' |
    'http-status' | 'too-large' | 'timeout' | 'not-an-image' | 'network';
  message: string;
}

/**
 * The toast XML with each `http(s)` image source replaced by a `file:///`
 * URI of its local copy, and each image that could not be used removed (an
 * `<image>`, or a button's `imageUri`), as Windows drops an image that fails
 * to load. A picture is kept only when its bytes are a PNG, JPEG, GIF or BMP
 * image, whatever the server says it is.
 * @throws TypeError for an XML or an option of the wrong kind; the promise
 *   rejects with the signal's reason when aborted.
 */
export function fetchToastImages(xml: string, options?: WebImageOptions | null):
  Promise<{ xml: string; images: FetchedImage[]; dropped: DroppedImage[] }>;

/**
 * Removes cached copies older than `maxAgeMs` (default one day), then the
 * oldest beyond `maxBytes` in all, never one that a toast still in the
 * notification centre or scheduled names.
 */
export function pruneToastImages(options?: Pick<WebImageOptions, 'cacheDir' | 'appId' | 'maxAgeMs' | 'maxBytes'> | null):
  { removed: string[]; kept: number };
