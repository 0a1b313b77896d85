'use strict';
// One object per toast, with its events, over the add-on. The add-on routes
// every click: each element of the toast that a click reaches (its body, its
// header, each button whose press reaches the application) carries a mark
// of the add-on's making before the application's own arguments, by which
// the add-on's activation table finds this Toast's one callback, and which
// it takes off before anyone sees the arguments. The table keeps that
// callback, and with it this object, exactly as long as Windows may still
// click the toast or tell of it.
const { EventEmitter } = require('node:events');
const { AsyncResource } = require('node:async_hooks');
const { BramlithError, check } = require('./errors');

// Loaded when first needed, then kept: a require() each call costs a lookup.
let argumentsModule = null;
let toastXmlModule = null;
let documentModule = null;
let schemaModule = null;
let soundModule = null;
const checks = () => (argumentsModule ??= require('./arguments'));
const toastXmlOf = () => (toastXmlModule ??= require('./toast-xml'));
const documentOf = () => (documentModule ??= require('./toast-document'));
const schemaOf = () => (schemaModule ??= require('./toast-schema'));
const soundOf = () => (soundModule ??= require('./toast-sound'));
// Whether a press of the element (by its activationType) reaches the application at all.
const reachesTheApp = (activationType) => !Object.hasOwn(schemaOf().NOT_FOR_THE_APP, activationType ?? '');

const isOptions = (value) => value === undefined || value === null ||
  (typeof value === 'object' && !Array.isArray(value));

// `addonOf()` gives the add-on (or the platform's stand-in) that the calls act on.
function createToastApi(addonOf) {
  class Toast extends EventEmitter {
    #marked;  // { text, number, name, places, keepingPlaces }: made once, shown as often as asked
    #options;
    #sound;  // { wav, loop, always }, played by the add-on each time Windows shows the toast
    // [listener, its AsyncResource]: each listener's async context, that of
    // the call that added it, as though it were a callback of its own. A
    // list: a toast has few listeners, and a map per toast costs the
    // collector more than a search costs a click.
    #contexts = [];
    // What the add-on calls for this toast, kept by it while the toast lives.
    #onEvent = (event, value, launchArguments, userInput) => {
      if (event === 'activated') {
        const button = typeof value === 'number';
        this.#tell('activated', {
          arguments: launchArguments, userInput, actionIndex: button ? value : null, element: button ? 'button' : value,
        });
      } else if (event === 'dismissed') {
        this.#tell('dismissed', value);
      } else if (event === 'sound') {
        // Told during show(): listeners added just after it hear it too.
        process.nextTick(() => this.#tell('sound', { played: value === 'played', reason: value }));
      } else {
        this.#tell('failed', new BramlithError(value));
      }
    };

    // content: toast XML, or what toastXml takes; options: sendNotification's
    // without the callbacks, which are this object's events, and its sound.
    constructor(content, options = undefined) {
      super();
      if (!isOptions(options)) throw new TypeError('options must be an object');
      const { sound, ...toastOptions } = options ?? {};
      if (options) checks().checkToastOptions(toastOptions);
      if (options?.onDismissed !== undefined || options?.onFailed !== undefined) {
        throw new TypeError("a Toast tells of dismissals and failures by its 'dismissed' and 'failed' events");
      }
      if ((typeof content !== 'object' || content === null) && typeof content !== 'string') {
        throw new TypeError('content must be toast XML or the input of toastXml');
      }
      if (sound !== undefined) this.#sound = soundOf().readToastSound(sound);
      // Built with the marks in, by the builder with its own checks and
      // messages; toast XML is read and marked. With a sound of its own,
      // Windows plays none.
      const silent = this.#sound !== undefined;
      this.#marked = typeof content === 'string'
        ? markedXml(content, addonOf(), silent)
        : markedContent(silent ? { ...content, audio: { silent: true } } : content, addonOf());
      const windowsTag = toastOptions.windowsTag ?? this.#marked.name;
      this.#options = { ...toastOptions, windowsTag, group: toastOptions.group ?? '' };
    }

    addListener(event, listener) { return super.addListener(event, this.#remember(listener)); }
    on(event, listener) { return super.on(event, this.#remember(listener)); }
    once(event, listener) { return super.once(event, this.#remember(listener)); }
    prependListener(event, listener) { return super.prependListener(event, this.#remember(listener)); }
    prependOnceListener(event, listener) { return super.prependOnceListener(event, this.#remember(listener)); }

    #remember(listener) {
      // once() comes back through on() with its wrapper, which names the listener.
      if (typeof listener !== 'function' || listener.listener !== undefined) return listener;
      if (this.#contexts.length >= 8) {  // listeners removed since go with their contexts
        const present = new Set(this.eventNames().flatMap((event) => this.listeners(event)));
        this.#contexts = this.#contexts.filter(([kept]) => present.has(kept));
      }
      this.#contexts.push([listener, new AsyncResource('bramlith:Toast')]);
      return listener;
    }

    // As emit() does, each listener in its own context.
    #tell(event, value) {
      for (const listener of this.rawListeners(event)) {
        const original = listener.listener ?? listener;
        const context = this.#contexts.findLast(([kept]) => kept === original)?.[1];
        if (context) context.runInAsyncScope(listener, this, value);
        else listener.call(this, value);
      }
    }

    get windowsTag() { return this.#options.windowsTag; }
    get group() { return this.#options.group; }

    // Shown again, it replaces its earlier showing (the same tag and group).
    show() {
      const { text, number, places, keepingPlaces } = this.#marked;
      check(addonOf().showToast(text, number, places, keepingPlaces, this.#options, this.#onEvent, this.#sound));
    }

    update(data, options = undefined) {
      if (!isOptions(options)) throw new TypeError('options must be an object');
      check(addonOf().updateNotification(this.#options.windowsTag, data,
        { group: this.#options.group, sequenceNumber: options?.sequenceNumber }));
    }

    remove() {
      check(addonOf().removeNotification(this.#options.windowsTag, this.#options.group));
    }
  }

  // Every click that reaches no live Toast: an earlier run's, the one that
  // started the application, a sendNotification toast's, one after its
  // Toast ended. The application's own appLaunchedViaToast callback stays
  // stored, and takes them again only where no handler is set.
  const onActivated = (handler) => { addonOf().onActivated(handler); };

  return { Toast, onActivated };
}

// What toastXml takes, built with each element that a click reaches marked
// by the add-on: { text, number, name, places, keepingPlaces }, the places
// marked and those whose press leaves the toast for its update.
function markedContent(content, addon) {
  // As many marks as it may have buttons: the builder refuses more.
  const buttons = Array.isArray(content.buttons) ? Math.min(content.buttons.length, schemaOf().LIMITS.actions) : 0;
  const marks = marksOf(addon.newToastMarks(buttons));
  const { xml, places, keepingPlaces } = toastXmlOf().buildToastXml(content, marks);
  return { text: xml, number: marks.number, name: marks.name, places, keepingPlaces };
}

// The add-on's [number, name, body, header, ...actions].
const marksOf = ([number, name, body, header, ...actions]) => ({ number, name, body, header, actions });

// Toast XML with each element that a click reaches marked, as markedContent
// gives it, and made silent when `silent`. XML that is not a toast's goes as
// it is, for Windows to refuse.
function markedXml(xml, addon, silent) {
  const { parseToastXml, childrenNamed, firstChild } = documentOf();
  const { root } = parseToastXml(xml);
  const actions = root?.name === 'toast' ? childrenNamed(firstChild(root, 'actions'), 'action') : [];
  const marks = marksOf(addon.newToastMarks(actions.length));
  const { number, name } = marks;
  if (root?.name !== 'toast') return { text: xml, number, name, places: [], keepingPlaces: [] };
  const places = [];
  const keepingPlaces = [];
  let markUnits = 0;
  const mark = (element, name, place, text) => {
    if (!reachesTheApp(element.attributes.activationType) || text === undefined) return;
    element.attributes[name] = text + (element.attributes[name] ?? '');
    markUnits += text.length;
    places.push(place);
    if (element.attributes.afterActivationBehavior === 'pendingUpdate') keepingPlaces.push(place);
  };
  mark(root, 'launch', 'body', marks.body);
  const header = firstChild(root, 'header');
  if (header) mark(header, 'arguments', 'header', marks.header);
  actions.forEach((action, index) => mark(action, 'arguments', index, marks.actions[index]));
  if (silent) silence(root);
  const text = documentOf().serializeElement(root);
  if (text.length > schemaOf().LIMITS.payload) {
    throw new RangeError(`Toast: the content makes a toast of ${text.length} UTF-16 units with the ${markUnits} ` +
      `that its clicks' marks take; Windows refuses more than ${schemaOf().LIMITS.payload}`);
  }
  return { text, number, name, places, keepingPlaces };
}

// The toast's <audio> as <audio silent="true"/>, or one added after its visual.
function silence(root) {
  const { firstChild } = documentOf();
  const audio = firstChild(root, 'audio');
  if (audio) {
    audio.attributes = { silent: 'true' };
    audio.children = [];
    audio.text = '';
    return;
  }
  const visual = root.children.indexOf(firstChild(root, 'visual'));
  const added = { name: 'audio', attributes: { silent: 'true' }, children: [], text: '', line: 0, column: 0 };
  root.children.splice(visual + 1, 0, added);
}

module.exports = { createToastApi };
