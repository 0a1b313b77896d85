'use strict';
// One object per toast, with its events, over the four functions. Each
// element of a toast that a click can reach (its body, each button whose
// press reaches the application) carries a mark before the application's
// own arguments: this process's run, the toast's number and the element's
// place. One router takes every click, as the toast's tag callback and as
// the launch callback, strips the mark and hands the click to its live
// Toast, or to the onActivated handler: so a click reaches its Toast
// whichever element it came from, and nobody sees the mark.
const { EventEmitter } = require('node:events');
const { randomBytes } = require('node:crypto');
const { BramlithError, check } = require('./errors');

// Loaded when first needed, then kept: a require() each call costs a lookup.
let argumentsModule = null;
let toastXmlModule = null;
let documentModule = null;
const checks = () => (argumentsModule ??= require('./arguments'));
const toastXmlOf = () => (toastXmlModule ??= require('./toast-xml'));
const documentOf = () => (documentModule ??= require('./preview/toast-document'));
// Whether a press of the element (by its activationType) reaches the application at all.
const reachesTheApp = (activationType) => !Object.hasOwn(toastXmlOf().NOT_FOR_THE_APP, activationType ?? '');
const ACTIVATED = Symbol('activated');

const DISMISSED_FOR_GOOD = new Set([0, 1]);  // UserCanceled, ApplicationHidden: TimedOut stays in the centre
const HELD_CLICKS_LIMIT = 64;                 // as the add-on holds clicks that no callback takes

// `addonOf()` gives the add-on (or the platform's stand-in) that the calls act on.
function createToastApi(addonOf) {
  const run = randomBytes(6).toString('hex');  // an earlier run's toasts are not this one's
  const MARK = new RegExp(`^bramlith-toast:([0-9a-f]{12})\\.(\\d+)\\.(b|\\d+)\\|`);
  const mark = (toast, place) => `bramlith-toast:${run}.${toast}.${place}|`;

  const live = new Map();   // number -> Toast, while Windows may still click it
  const named = new Map();  // windowsTag and group -> number: a toast of the same name replaces it
  let nextNumber = 1;
  let handler = null;              // onActivated's
  let launchCallback = null;       // appLaunchedViaToast's, once the router has the add-on's place
  const held = [];                 // clicks for no one yet, until a handler is set
  // The add-on the router is the launch callback of. Another one (the
  // simulated Windows chosen again after a fresh start) has let go of it and
  // of every toast's callbacks.
  let routedBy = null;
  const routing = () => routedBy !== null && routedBy === addonOf();

  // Every click: [launchArguments, userInput] as the application wrote them.
  function route(launchArguments, userInput) {
    const found = MARK.exec(launchArguments);
    const written = found ? launchArguments.slice(found[0].length) : launchArguments;
    const toast = found && found[1] === run ? live.get(Number(found[2])) : undefined;
    if (toast) return toast[ACTIVATED](written, userInput, found[3] === 'b' ? null : Number(found[3]));
    if (!found && launchCallback) return launchCallback(written, userInput);
    if (handler) return handler({ arguments: written, userInput });
    if (launchCallback) return launchCallback(written, userInput);
    if (held.length === HELD_CLICKS_LIMIT) held.shift();
    held.push([written, userInput]);
    return undefined;
  }
  const asTagCallback = (userInput, launchArguments) => route(launchArguments, userInput);

  function takeLaunchCallbacks() {
    if (routing()) return;
    if (routedBy !== null) {  // started afresh: what was routed is gone
      live.clear();
      named.clear();
      held.length = 0;
      launchCallback = null;
    }
    const addon = addonOf();
    check(addon.appLaunchedViaToast(route));
    routedBy = addon;
  }

  // Every click that reaches no live Toast: an earlier run's, the one that
  // started the application, a sendNotification toast's, one after remove().
  function onActivated(next) {
    if (typeof next !== 'function') throw new TypeError('onActivated: handler must be a function');
    takeLaunchCallbacks();
    handler = next;
    for (const [written, userInput] of held.splice(0)) handler({ arguments: written, userInput });
  }

  // appLaunchedViaToast as the application calls it: the add-on's own until
  // the router has taken its place, then the router's fallback.
  function appLaunchedViaToast(...args) {
    if (!routing()) return addonOf().appLaunchedViaToast(...args);
    if (args.length > 0 && typeof args[0] !== 'function') launchCallback = null;  // as the add-on stores none
    checks().checkArguments('appLaunchedViaToast', args);
    launchCallback = args[0];
    for (const [written, userInput] of held.splice(0)) launchCallback(written, userInput);
    return 0;
  }

  class Toast extends EventEmitter {
    #number = nextNumber++;
    #xml;  // marked: a click on a toast nobody routes reaches the handler as it would unmarked
    #options;
    #name;

    // content: toast XML, or what toastXml takes; options: sendNotification's
    // without the callbacks, which are this object's events.
    constructor(content, options = undefined) {
      super();
      if (options !== undefined && options !== null &&
          (typeof options !== 'object' || Array.isArray(options))) {
        throw new TypeError('options must be an object');
      }
      checks().checkToastOptions(options ?? {});
      if (options?.onDismissed !== undefined || options?.onFailed !== undefined) {
        throw new TypeError("a Toast tells of dismissals and failures by its 'dismissed' and 'failed' events");
      }
      if ((typeof content !== 'object' || content === null) && typeof content !== 'string') {
        throw new TypeError('content must be toast XML or the input of toastXml');
      }
      this.#xml = markedXml(content, this.#number);
      const windowsTag = options?.windowsTag ?? `bramlith-${run}.${this.#number}`;
      const group = options?.group ?? '';
      this.#options = { ...options, windowsTag, group };
      this.#name = `${windowsTag}\u0000${group}`;
    }

    get windowsTag() { return this.#options.windowsTag; }
    get group() { return this.#options.group; }

    // Kept while Windows may click it only when someone listens for its
    // clicks; watched only when someone listens for its events (or it is
    // kept, to be let go when Windows is done with it).
    show() {
      takeLaunchCallbacks();
      const number = this.#number;
      const routed = this.listenerCount('activated') > 0;
      const { text, reachable } = this.#xml;
      // The tag: what a click on the toast carries first, its body's or a button's.
      const tag = reachable ?? mark(number, 'b');
      const watched = routed || this.listenerCount('dismissed') + this.listenerCount('failed') > 0;
      check(addonOf().sendNotification(text, tag, asTagCallback, !watched ? this.#options : {
        ...this.#options,
        onDismissed: (reason) => {
          if (DISMISSED_FOR_GOOD.has(reason)) this.#forget();
          this.emit('dismissed', reason);
        },
        onFailed: (hresult) => {
          this.#forget();
          this.emit('failed', new BramlithError(hresult));
        },
      }));
      const replaced = named.get(this.#name);
      if (replaced !== undefined && replaced !== number) live.delete(replaced);
      if (routed) {
        live.set(number, this);
        named.set(this.#name, number);
      }
    }

    update(data, options = undefined) {
      if (options !== undefined && options !== null && (typeof options !== 'object' || Array.isArray(options))) {
        throw new TypeError('options must be an object');
      }
      check(addonOf().updateNotification(this.#options.windowsTag, data,
        { group: this.#options.group, sequenceNumber: options?.sequenceNumber }));
    }

    remove() {
      check(addonOf().removeNotification(this.#options.windowsTag, this.#options.group));
      this.#forget();
    }

    #forget() {
      live.delete(this.#number);
      if (named.get(this.#name) === this.#number) named.delete(this.#name);
    }

    // A click on this toast: on its body (actionIndex null) or a button.
    [ACTIVATED](written, userInput, actionIndex) {
      this.#forget();  // a click takes a toast out of the notification centre
      this.emit('activated', { arguments: written, userInput, actionIndex });
    }
  }

  // The toast with its body and buttons marked, as XML, and the first marked
  // arguments (null when no click reaches the application); XML that is not
  // a toast's goes as it is, for Windows to refuse. toastXml's input is
  // marked before it is built.
  function markedXml(content, number) {
    if (typeof content !== 'string') {
      // Only what toastXml will take is marked: the rest it refuses in its own words.
      const reaches = (element) => typeof element === 'object' && element !== null &&
        reachesTheApp(element.activationType);
      const marked = {
        ...content,
        launch: reaches(content) && (content.launch ?? '') === String(content.launch ?? '')
          ? mark(number, 'b') + (content.launch ?? '') : content.launch,
        buttons: !Array.isArray(content.buttons) ? content.buttons : content.buttons.map((button, index) =>
          (reaches(button) && typeof button.arguments === 'string'
            ? { ...button, arguments: mark(number, index) + button.arguments } : button)),
      };
      const reachable = [marked.launch, ...(Array.isArray(marked.buttons) ? marked.buttons : []).map((b) => b?.arguments)]
        .find((value) => typeof value === 'string' && MARK.test(value));
      return { text: toastXmlOf().toastXml(marked), reachable: reachable ?? null };
    }
    const { parseToastXml, childrenNamed, firstChild } = documentOf();
    const { root } = parseToastXml(content);
    if (root?.name !== 'toast') return { text: content, reachable: null };
    const reachable = [];
    if (reachesTheApp(root.attributes.activationType)) {
      root.attributes.launch = mark(number, 'b') + (root.attributes.launch ?? '');
      reachable.push(root.attributes.launch);
    }
    childrenNamed(firstChild(root, 'actions'), 'action').forEach((action, index) => {
      if (!reachesTheApp(action.attributes.activationType)) return;
      action.attributes.arguments = mark(number, index) + (action.attributes.arguments ?? '');
      reachable.push(action.attributes.arguments);
    });
    return { text: serialize(root), reachable: reachable[0] ?? null };
  }

  return { Toast, onActivated, appLaunchedViaToast };
}


// An element as XML: its attributes in order, its text, then its children.
function serialize(element) {
  const { escapeText, escapeAttribute } = toastXmlOf();
  const parts = [];
  const pending = [element];
  while (pending.length > 0) {
    const next = pending.pop();
    if (typeof next === 'string') {
      parts.push(next);
      continue;
    }
    const attributes = Object.entries(next.attributes)
      .map(([name, value]) => ` ${name}="${escapeAttribute(value, name)}"`).join('');
    if (next.children.length === 0 && next.text === '') {
      parts.push(`<${next.name}${attributes}/>`);
      continue;
    }
    parts.push(`<${next.name}${attributes}>${escapeText(next.text, next.name)}`);
    pending.push(`</${next.name}>`);
    for (let i = next.children.length - 1; i >= 0; --i) pending.push(next.children[i]);
  }
  return parts.join('');
}

module.exports = { createToastApi };
