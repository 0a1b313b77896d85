export interface ToastButton {
  /** The button's label. */
  content: string;
  /** The launch arguments a click on this button delivers. */
  arguments: string;
}

export interface ToastContent {
  /** The first line, shown in bold. */
  title?: string;
  /** A line of text, or several. */
  body?: string | string[];
  /** The source of an image shown in the toast: a URI or a file path. */
  image?: string;
  /** Buttons, each with the launch arguments its click delivers. */
  buttons?: ToastButton[];
  /** The launch arguments a click on the toast itself delivers. */
  launch?: string;
}

/**
 * Builds toast XML with every text escaped, so that untrusted text cannot
 * break or inject into it. Characters XML cannot hold become U+FFFD.
 * @throws TypeError when a field is not a string (or buttons not an array).
 */
export function toastXml(content?: ToastContent): string;
