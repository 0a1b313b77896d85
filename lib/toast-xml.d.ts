export interface ToastButton {
  /** The button's label. */
  content: string;
  /** The launch arguments a click on this button delivers. */
  arguments: string;
  /** The id of the text box this button sits beside (a reply's send button). */
  inputId?: string | undefined;
}

export interface ToastTextBox {
  /** The key of what the user typed, in the callback's userInput. */
  id: string;
  title?: string | undefined;
  /** Grey text shown while the box is empty. */
  placeholder?: string | undefined;
  defaultInput?: string | undefined;
}

export interface ToastSelection {
  /** The key of the chosen item's id, in the callback's userInput. */
  id: string;
  title?: string | undefined;
  choices: Array<{ id: string; content: string }>;
  /** The id of the choice selected at first. */
  defaultInput?: string | undefined;
}

export interface ToastContent {
  /** The first line, shown in bold. */
  title?: string | undefined;
  /** A line of text, or several. */
  body?: string | string[] | undefined;
  /** The source of an image shown in the toast: a URI or a file path. */
  image?: string | undefined;
  /** Text boxes and selections, shown above the buttons. */
  inputs?: Array<ToastTextBox | ToastSelection> | undefined;
  /** Buttons, each with the launch arguments its click delivers. */
  buttons?: ToastButton[] | undefined;
  /** The launch arguments a click on the toast itself delivers. */
  launch?: string | undefined;
}

/**
 * Builds toast XML with every text escaped, so that untrusted text cannot
 * break or inject into it. Characters XML cannot hold become U+FFFD.
 * @throws TypeError when a field is not a string (or buttons not an array).
 */
export function toastXml(content?: ToastContent): string;
