/**
 * A button, or an item of the toast's context menu.
 * - `activationType` 'foreground' (default) or 'background' bring the click
 *   to the application; 'protocol' opens `arguments` as a URI; 'system' with
 *   `arguments` 'snooze' or 'dismiss' is handled by Windows itself (give
 *   `content` '' for Windows' own label).
 */
export interface ToastButton {
  /** The button's label. */
  content: string;
  /** The launch arguments a click on this button delivers (a URI for 'protocol'). */
  arguments: string;
  activationType?: 'foreground' | 'background' | 'protocol' | 'system' | undefined;
  /** The id of the input this button sits beside: a reply's send button, a snooze interval. */
  inputId?: string | undefined;
  /** An icon for the button (beside a text box, the icon alone is shown and `content` is its tooltip). */
  imageUri?: string | undefined;
  /** Green or red; turns on the toast's `useButtonStyle`. */
  style?: 'Success' | 'Critical' | undefined;
  /** In the toast's context menu (right-click) instead of on the toast. */
  placement?: 'contextMenu' | undefined;
  tooltip?: string | undefined;
  /** 'pendingUpdate': the toast stays, for the application to update it after a background click. */
  afterActivation?: 'default' | 'pendingUpdate' | undefined;
}

/** A line of text, or one with its most lines (hint-maxLines, 1 to 4). */
export type ToastLine = string | { text: string; maxLines?: number | undefined };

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
  /** 1 to 5 choices. */
  choices: Array<{ id: string; content: string }>;
  /** The id of the choice selected at first. */
  defaultInput?: string | undefined;
}

/**
 * An image: its source (a file:/// URI or an absolute path; an http(s),
 * ms-appx or ms-appdata URI, or a path relative to the package, needs
 * package identity), or the source with its description.
 */
export type ToastImage = string | { src: string; alt?: string | undefined };

export interface ToastProgress {
  title?: string | undefined;
  /** 0 to 1, 'indeterminate', or a binding such as '{progressValue}'. */
  value: number | string;
  /** Shown instead of the percentage. */
  valueText?: string | undefined;
  /** Below the bar, on the left: "Downloading…". */
  status: string;
}

/** A column of adaptive content: texts with their hints, and images. */
export interface ToastColumn {
  /** The column's share of the width (hint-weight, 1 to 99). */
  weight?: number | undefined;
  textStacking?: 'top' | 'center' | 'bottom' | undefined;
  items?: Array<
    | { text: string; style?: string | undefined; align?: 'left' | 'center' | 'right' | undefined; maxLines?: number | undefined }
    | { image: ToastImage; crop?: 'circle' | 'default' | undefined; removeMargin?: boolean | undefined }
  > | undefined;
}

export interface ToastContent {
  /** The first line, shown in bold. */
  title?: ToastLine | undefined;
  /** A line of text, or several (with the title, 3 lines at most). */
  body?: ToastLine | ToastLine[] | undefined;
  /** Small text below the body: "via Chat". */
  attribution?: string | undefined;
  /** An image inside the toast, below the text (not the hero); `crop: 'circle'` for a caller's picture. */
  image?: ToastImage | { src: string; alt?: string | undefined; crop?: 'circle' | 'default' | undefined } | undefined;
  /** The wide image across the top of the toast. */
  hero?: ToastImage | undefined;
  /** The picture beside the text, in place of the application's logo; `crop: 'circle'` for a person. */
  appLogo?: ToastImage | { src: string; alt?: string | undefined; crop?: 'circle' | 'default' | undefined } | undefined;
  progress?: ToastProgress | undefined;
  /** Adaptive groups below the texts, each its columns side by side. */
  groups?: ToastColumn[][] | undefined;
  /** With scenario 'incomingCall': the texts centred under the caller's picture (hint-callScenarioCenterAlign). */
  callCenterAlign?: boolean | undefined;
  /** Text boxes and selections (5 at most), shown above the buttons. */
  inputs?: Array<ToastTextBox | ToastSelection> | undefined;
  /** Buttons and context-menu items together, 5 at most. */
  buttons?: ToastButton[] | undefined;
  /** The launch arguments a click on the toast itself delivers. */
  launch?: string | undefined;
  /** What a click on the toast itself does; see ToastButton. */
  activationType?: 'foreground' | 'background' | 'protocol' | undefined;
  /** 'reminder', 'alarm' and 'incomingCall' stay on screen and need a button; 'urgent' breaks through Focus. */
  scenario?: 'default' | 'reminder' | 'alarm' | 'incomingCall' | 'urgent' | undefined;
  /** 'long': about 25 seconds on screen instead of 7. */
  duration?: 'short' | 'long' | undefined;
  /** The time shown on the toast instead of when it was shown. */
  displayTimestamp?: Date | string | undefined;
  /** Groups the toast under a header in the notification centre. */
  header?: { id: string; title: string; arguments: string; activationType?: 'foreground' | 'protocol' | undefined } | undefined;
  /**
   * A sound ("ms-winsoundevent:Notification.Reminder"), looped (with
   * duration 'long', or a toast that stays on screen), or none.
   */
  audio?: { src?: string | undefined; loop?: boolean | undefined; silent?: boolean | undefined } | undefined;
}

/**
 * Builds toast XML with every text escaped, so that untrusted text cannot
 * break or inject into it. Characters XML cannot hold become U+FFFD.
 * @throws TypeError naming the field ("toastXml: buttons[1].style must be
 *   'Success' or 'Critical'") for a value of the wrong kind; RangeError for
 *   what Windows refuses or drops: more than 3 lines of text, 5 inputs, 5
 *   buttons or 5 choices, an input id used twice, a button beside no input,
 *   an image source Windows does not load, a staying scenario without a
 *   button, a toast longer than 5,120 UTF-16 units.
 */
export function toastXml(content?: ToastContent): string;
