'use strict';
// What Windows would refuse in a toast, or silently leave out of it, found
// in its XML before it is sent.
const {
  parseToastXml, childrenNamed, firstChild, descendants, allElements,
} = require('../toast-document');
const {
  LIMITS, IMAGE_SOURCE, NEEDS_IDENTITY, isRelativeSource, playsAudioSource, STAYING_SCENARIOS, staysOnScreen,
  loopLasts, NOT_FOR_THE_APP, WHOLE_BINDING, ANY_BINDING, isProgressValue, isTimestamp,
} = require('../toast-schema');

const at = (element, code, message) => ({ code, message, line: element.line, column: element.column });

// The most problems listed; beyond them one more says how many were left out.
const MOST_PROBLEMS = 100;

// Elements beyond what Windows shows: one problem, at the first it drops.
function beyond(problems, list, limit, code, what) {
  if (list.length <= limit) return;
  const after = list.length - limit - 1;
  problems.push(at(list[limit], code,
    `more than ${limit} ${what}: Windows drops this one${after > 0 ? ` and the ${after} after it` : ''}`));
}


// Options: packageIdentity, whether the application runs with package
// identity (default false, the usual case for a Node.js application); tag,
// that of sendNotification, which a click must carry to reach its callback;
// sound, whether the application plays a sound of its own with the toast.
function checkToastXml(xml, options = {}) {
  if (typeof xml !== 'string') throw new TypeError('checkToastXml: xml must be a string');
  if (options === null || typeof options !== 'object') throw new TypeError('checkToastXml: options must be an object');
  const { packageIdentity = false, tag, sound = false } = options;
  if (typeof packageIdentity !== 'boolean') throw new TypeError('checkToastXml: packageIdentity must be a boolean');
  if (tag !== undefined && typeof tag !== 'string') throw new TypeError('checkToastXml: tag must be a string');
  if (typeof sound !== 'boolean') throw new TypeError('checkToastXml: sound must be a boolean');
  return problemsOf(xml, parseToastXml(xml), { packageIdentity, tag, sound });
}

// Whether a click on the toast's body, its header or one of its buttons carries `tag`.
function tagReachable(root, buttons, tag) {
  const header = firstChild(root, 'header');
  return [root, ...(header ? [header] : []), ...buttons].some((element) =>
    !Object.hasOwn(NOT_FOR_THE_APP, element.attributes.activationType ?? '') &&
    (element === root ? element.attributes.launch ?? '' : element.attributes.arguments ?? '') === tag);
}

// The problems of the XML, given as parsed by parseToastXml.
function problemsOf(xml, { root, error }, { packageIdentity = false, tag = undefined, sound = false } = {}) {
  if (error) {
    return [{ code: 'not-well-formed', message: `not well-formed XML: ${error.message}`,
      line: error.line, column: Math.max(1, error.column) }];
  }
  if (root.name !== 'toast') {
    return [at(root, 'no-toast-root', `the root element is <${root.name}>, not <toast>: Windows shows nothing`)];
  }
  const problems = [];
  if (xml.length > LIMITS.payload) {
    problems.push(at(root, 'payload-too-large',
      `the toast is ${xml.length} UTF-16 units long; Windows refuses more than ${LIMITS.payload}`));
  }

  const binding = firstChild(firstChild(root, 'visual'), 'binding');
  if (!binding) {
    problems.push(at(root, 'no-binding', 'no <visual><binding>: Windows shows nothing'));
  } else if (binding.attributes.template !== 'ToastGeneric') {
    problems.push(at(binding, 'template',
      `template "${binding.attributes.template ?? ''}" is not ToastGeneric: this layout is not drawn as such`));
  }

  const texts = childrenNamed(binding, 'text').filter((text) => text.attributes.placement !== 'attribution');
  beyond(problems, texts, LIMITS.texts, 'too-many-texts', 'texts');

  // Images, and the icons of buttons: a relative source is the package's
  // (its base URI is ms-appx:///), so it needs identity as ms-appx does.
  const sources = [...descendants(root, 'image').map((image) => [image, image.attributes.src ?? '']),
    ...descendants(root, 'action').filter((action) => action.attributes.imageUri !== undefined)
      .map((action) => [action, action.attributes.imageUri])];
  for (const [element, source] of sources) {
    const relative = isRelativeSource(source);
    if (!IMAGE_SOURCE.test(source) && !(relative && packageIdentity)) {
      problems.push(at(element, 'image-source',
        `image source "${source.slice(0, 60)}" uses no scheme Windows loads (http, https, ms-appx, ms-appdata, file)` +
        (relative ? '; a relative path is the package\'s, for an application with package identity' : '')));
    } else if (!packageIdentity && NEEDS_IDENTITY.test(source)) {
      problems.push(at(element, 'image-needs-identity',
        `image source "${source.slice(0, 60)}" needs package identity: an application without it can use only ` +
        'local images (file:/// or an absolute path), so Windows shows no picture here' +
        (/^https?:/i.test(source) ? '; fetchToastImages of bramlith/web-images fetches it into a local copy' : '')));
    }
  }

  const actions = firstChild(root, 'actions');
  const buttons = childrenNamed(actions, 'action');
  const staying = staysOnScreen(root.attributes.scenario, buttons.map((button) => button.attributes.placement));

  // A silent toast plays nothing, whatever its source.
  const audio = firstChild(root, 'audio');
  if (sound && audio?.attributes.silent !== 'true') {
    problems.push(at(audio ?? root, 'sound-not-silenced',
      'the application plays a sound of its own with this toast, and Windows would play its own too: ' +
      'give the toast <audio silent="true"/> (a Toast given a sound does so itself)'));
  }
  if (audio && audio.attributes.silent !== 'true') {
    const source = audio.attributes.src;
    if (source !== undefined && !playsAudioSource(source, packageIdentity)) {
      problems.push(at(audio, 'audio-source',
        `audio source "${source.slice(0, 60)}" is not one Windows plays here, so it plays its default sound instead: ` +
        'an application plays Windows\' own sounds (ms-winsoundevent:), and its package\'s (ms-appx:, ms-resource:) ' +
        'only with package identity; a Toast\'s sound option plays a WAV file of the application\'s own'));
    }
    if (audio.attributes.loop === 'true' && !loopLasts(root.attributes.duration, staying)) {
      problems.push(at(audio, 'audio-loop-needs-long',
        'a sound that loops needs duration="long" on the <toast>, as Microsoft\'s toast schema says, ' +
        'unless the toast stays on screen until the user acts'));
    }
  }

  const inputs = childrenNamed(actions, 'input');
  beyond(problems, inputs, LIMITS.inputs, 'too-many-inputs', 'inputs');
  const ids = new Set();
  for (const input of inputs) {
    const id = input.attributes.id ?? '';
    if (ids.has(id)) problems.push(at(input, 'duplicate-input-id', `input id "${id}" is used twice`));
    ids.add(id);
  }
  beyond(problems, buttons, LIMITS.actions, 'too-many-actions', 'buttons and context-menu items');
  for (const button of buttons) {
    const inputId = button.attributes['hint-inputId'];
    if (inputId !== undefined && !ids.has(inputId)) {
      problems.push(at(button, 'unknown-input', `hint-inputId "${inputId}" names no input of this toast`));
    }
    if (button.attributes['hint-buttonStyle'] !== undefined && root.attributes.useButtonStyle !== 'true') {
      problems.push(at(button, 'button-style-ignored',
        'hint-buttonStyle is ignored unless the toast has useButtonStyle="true"'));
    }
  }
  if (tag !== undefined && !tagReachable(root, buttons, tag)) {
    problems.push(at(root, 'tag-unreachable',
      `no click carries the tag "${tag.slice(0, 60)}": neither the toast's launch nor a button's arguments ` +
      'equal it, so its callback is never called and every click goes to the launch callback'));
  }
  const scenario = root.attributes.scenario;
  if (STAYING_SCENARIOS.has(scenario) && !staying) {
    problems.push(at(root, 'scenario-without-button',
      `a ${scenario} toast needs a button; without one Windows shows it as an ordinary toast`));
  }

  for (const element of [root, ...buttons]) {
    for (const name of ['launch', 'arguments']) {
      const value = element.attributes[name];
      if (value !== undefined && value.length > LIMITS.payload) {
        problems.push(at(element, 'launch-too-long',
          `${name} is ${value.length} UTF-16 units long; no toast of Windows can carry more than ${LIMITS.payload}`));
      }
    }
  }
  for (const progress of descendants(binding, 'progress')) {
    const value = progress.attributes.value ?? '';
    if (!isProgressValue(value)) {
      problems.push(at(progress, 'progress-value',
        `progress value "${value.slice(0, 60)}" is not a number from 0 to 1, 'indeterminate' or a binding: Windows cannot draw it`));
    }
  }
  const stamp = root.attributes.displayTimestamp;
  if (stamp !== undefined && !isTimestamp(stamp)) {
    problems.push(at(root, 'display-timestamp',
      `displayTimestamp "${stamp.slice(0, 60)}" is not an ISO 8601 date and time with its offset: Windows cannot read it`));
  }
  for (const element of allElements(root)) {
    const values = [...Object.entries(element.attributes), ['text', element.text]];
    for (const [name, value] of values) {
      if (ANY_BINDING.test(value) && !WHOLE_BINDING.test(value.trim())) {
        const where = name === 'text' ? `the text of <${element.name}>` : `${name}="${value.slice(0, 60)}"`;
        problems.push(at(element, 'partial-binding',
          `${where} holds a binding with other text: Windows binds whole values only, and shows this one as written`));
      }
    }
  }
  problems.sort((a, b) => a.line - b.line || a.column - b.column);
  if (problems.length <= MOST_PROBLEMS) return problems;
  const left = problems.length - MOST_PROBLEMS;
  const last = problems[MOST_PROBLEMS];
  return [...problems.slice(0, MOST_PROBLEMS),
    { code: 'too-many-problems', message: `${left} more problems, from here on, are not listed`, line: last.line, column: last.column }];
}

module.exports = { checkToastXml, problemsOf };
