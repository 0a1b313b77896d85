'use strict';
// Builds toast XML from plain values, escaping every text, so that untrusted
// text (a chat message, a file name) cannot break or inject into the XML,
// and refusing what Windows would refuse or silently drop.
const {
  LIMITS, IMAGE_SOURCE, STAYING_SCENARIOS, staysOnScreen, loopLasts, NOT_FOR_THE_APP, isRelativeSource, isProgressValue, isTimestamp,
} = require('./toast-schema');

// Characters XML 1.0 cannot hold at all, even as references, and lone
// surrogates: they become U+FFFD.
const UNREPRESENTABLE = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

const TEXT_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const ATTRIBUTE_ESCAPES = {
  ...TEXT_ESCAPES, '"': '&quot;', "'": '&apos;', '\t': '&#9;', '\n': '&#10;', '\r': '&#13;',
};

const fault = (field, message) => new TypeError(`toastXml: ${field} ${message}`);
const refused = (field, message) => new RangeError(`toastXml: ${field} ${message}`);

function representable(value, field) {
  if (typeof value !== 'string') throw fault(field, 'must be a string');
  return value.replace(UNREPRESENTABLE, '\uFFFD');
}

const escapeText = (value, field) => representable(value, field).replace(/[&<>]/g, (c) => TEXT_ESCAPES[c]);
const escapeAttribute = (value, field) =>
  representable(value, field).replace(/[&<>"'\t\n\r]/g, (c) => ATTRIBUTE_ESCAPES[c]);

// ` name="value"`, or nothing for an undefined value.
const attribute = (name, value, field) =>
  (value === undefined ? '' : ` ${name}="${escapeAttribute(value, field)}"`);

function objectAt(value, field) {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) throw fault(field, 'must be an object');
  return value;
}

function arrayAt(value, field) {
  if (!Array.isArray(value)) throw fault(field, 'must be an array');
  return value;
}

// One of the values Windows knows for an attribute, or undefined.
function oneOf(value, allowed, field) {
  if (value === undefined || allowed.includes(value)) return value;
  throw fault(field, `must be ${allowed.map((choice) => `'${choice}'`).join(', ').replace(/, ([^,]*)$/, ' or $1')}`);
}

function booleanAt(value, field) {
  if (value !== undefined && typeof value !== 'boolean') throw fault(field, 'must be a boolean');
  return value === undefined ? undefined : String(value);
}

// An image source Windows loads: an unknown scheme shows nothing. A relative
// path is the package's (its base is ms-appx:///), for a packaged application.
function imageSource(value, field) {
  representable(value, field);
  if (!IMAGE_SOURCE.test(value) && !isRelativeSource(value)) {
    throw refused(field, 'must be a file:/// URI, an absolute Windows path (C:\\..., \\\\server\\...), a path relative ' +
      `to the package, or an http(s), ms-appx or ms-appdata URI: "${value.slice(0, 60)}" is none`);
  }
  return value;
}

// A text line: its text, or { text, maxLines } (hint-maxLines).
function textLine(value, field) {
  // Anything but an object is refused as a text is: it must be a string.
  if (typeof value !== 'object' || value === null) return `<text>${escapeText(value, field)}</text>`;
  const given = objectAt(value, field);
  const { maxLines } = given;
  if (maxLines !== undefined && !(Number.isInteger(maxLines) && maxLines >= 1 && maxLines <= 4)) {
    throw refused(`${field}.maxLines`, 'must be an integer from 1 to 4');
  }
  return `<text${maxLines === undefined ? '' : ` hint-maxLines="${maxLines}"`}>${escapeText(given.text, `${field}.text`)}</text>`;
}

// An image given as its source, or as { src, alt, ...extra }.
function image(value, field, placement, extra = () => '') {
  const given = typeof value === 'string' ? { src: value } : objectAt(value, field);
  const where = typeof value === 'string' ? field : `${field}.src`;
  return `<image${placement ? ` placement="${placement}"` : ''} src="${escapeAttribute(imageSource(given.src, where), where)}"` +
    `${attribute('alt', given.alt, `${field}.alt`)}${extra(given)}/>`;
}

// Adaptive content: a group's subgroups side by side, each a column of
// texts and images with its hints.
const TEXT_STYLES = ['caption', 'captionSubtle', 'body', 'bodySubtle', 'base', 'baseSubtle', 'subtitle', 'subtitleSubtle',
  'title', 'titleSubtle', 'titleNumeral', 'subheader', 'subheaderSubtle', 'subheaderNumeral', 'header', 'headerSubtle',
  'headerNumeral'];
function columnItem(value, field) {
  const given = objectAt(value, field);
  if (given.image !== undefined) {
    return image(given.image, `${field}.image`, '', () =>
      attribute('hint-crop', oneOf(given.crop, ['circle', 'default'], `${field}.crop`), `${field}.crop`) +
      attribute('hint-removeMargin', booleanAt(given.removeMargin, `${field}.removeMargin`), `${field}.removeMargin`));
  }
  const { maxLines } = given;
  if (maxLines !== undefined && !(Number.isInteger(maxLines) && maxLines >= 1 && maxLines <= 4)) {
    throw refused(`${field}.maxLines`, 'must be an integer from 1 to 4');
  }
  return '<text' + attribute('hint-style', oneOf(given.style, TEXT_STYLES, `${field}.style`), `${field}.style`) +
    attribute('hint-align', oneOf(given.align, ['left', 'center', 'right'], `${field}.align`), `${field}.align`) +
    (maxLines === undefined ? '' : ` hint-maxLines="${maxLines}"`) + `>${escapeText(given.text, `${field}.text`)}</text>`;
}

function group(value, g) {
  const columns = arrayAt(value, `groups[${g}]`);
  return `<group>${columns.map((column, c) => {
    const field = `groups[${g}][${c}]`;
    const given = objectAt(column, field);
    const { weight } = given;
    if (weight !== undefined && !(Number.isInteger(weight) && weight >= 1 && weight <= 99)) {
      throw refused(`${field}.weight`, 'must be an integer from 1 to 99');
    }
    return `<subgroup${weight === undefined ? '' : ` hint-weight="${weight}"`}` +
      attribute('hint-textStacking', oneOf(given.textStacking, ['top', 'center', 'bottom'], `${field}.textStacking`),
        `${field}.textStacking`) +
      `>${arrayAt(given.items ?? [], `${field}.items`).map((item, i) => columnItem(item, `${field}.items[${i}]`)).join('')}</subgroup>`;
  }).join('')}</group>`;
}

function progress(value, field) {
  const bar = objectAt(value, field);
  let shown = bar.value;
  if (typeof shown === 'number') {
    if (!(shown >= 0 && shown <= 1)) throw refused(`${field}.value`, 'must be from 0 to 1');
    shown = String(shown);
  } else if (typeof shown !== 'string') {
    throw fault(`${field}.value`, "must be a number from 0 to 1, 'indeterminate' or a binding such as '{progressValue}'");
  } else if (!isProgressValue(shown)) {
    throw refused(`${field}.value`, "must be a number from 0 to 1, 'indeterminate' or a binding such as '{progressValue}'");
  }
  return `<progress${attribute('title', bar.title, `${field}.title`)} value="${escapeAttribute(shown, `${field}.value`)}"` +
    `${attribute('valueStringOverride', bar.valueText, `${field}.valueText`)}` +
    ` status="${escapeAttribute(bar.status, `${field}.status`)}"/>`;
}

function input(value, i) {
  const field = `inputs[${i}]`;
  const given = objectAt(value, field);
  const head = `<input id="${escapeAttribute(given.id, `${field}.id`)}"` +
    ` type="${given.choices === undefined ? 'text' : 'selection'}"` +
    attribute('title', given.title, `${field}.title`) +
    attribute('placeHolderContent', given.placeholder, `${field}.placeholder`) +
    attribute('defaultInput', given.defaultInput, `${field}.defaultInput`);
  if (given.choices === undefined) return `${head}/>`;
  const choices = arrayAt(given.choices, `${field}.choices`);
  if (choices.length < 1 || choices.length > LIMITS.choices) {
    throw refused(`${field}.choices`, `must hold 1 to ${LIMITS.choices} choices: Windows shows no more`);
  }
  return `${head}>${choices.map((choice, j) => {
    const where = `${field}.choices[${j}]`;
    objectAt(choice, where);
    return `<selection id="${escapeAttribute(choice.id, `${where}.id`)}" content="${escapeAttribute(choice.content, `${where}.content`)}"/>`;
  }).join('')}</input>`;
}

// The marks a Toast's clicks are routed by, put before the arguments of each
// element whose press reaches the application, with what was marked; or
// none, for toastXml itself.
function marking(marks) {
  const marked = { places: [], keepingPlaces: [], units: 0 };
  marked.before = (place, activationType, keeps) => {
    const mark = place === 'body' ? marks?.body : place === 'header' ? marks?.header : marks?.actions[place];
    if (mark === undefined || Object.hasOwn(NOT_FOR_THE_APP, activationType ?? '')) return '';
    marked.places.push(place);
    if (keeps) marked.keepingPlaces.push(place);
    marked.units += mark.length;
    return mark;
  };
  return marked;
}

function button(value, i, inputIds, marked) {
  const field = `buttons[${i}]`;
  const given = objectAt(value, field);
  if (given.inputId !== undefined && !inputIds.has(given.inputId)) {
    throw refused(`${field}.inputId`, `names no input of this toast: "${String(given.inputId)}"`);
  }
  const activationType = oneOf(given.activationType, ['foreground', 'background', 'protocol', 'system'],
    `${field}.activationType`);
  if (activationType === 'system') oneOf(given.arguments, ['snooze', 'dismiss'], `${field}.arguments`);
  const content = escapeAttribute(given.content, `${field}.content`);
  const args = escapeAttribute(given.arguments, `${field}.arguments`);
  // Checked in its turn below: a press that leaves the toast for its update keeps its Toast.
  const mark = marked.before(i, activationType, given.afterActivation === 'pendingUpdate');
  return `<action content="${content}" arguments="${mark}${args}"` +
    attribute('activationType', activationType, `${field}.activationType`) +
    attribute('placement', oneOf(given.placement, ['contextMenu'], `${field}.placement`), `${field}.placement`) +
    (given.imageUri === undefined ? ''
      : ` imageUri="${escapeAttribute(imageSource(given.imageUri, `${field}.imageUri`), `${field}.imageUri`)}"`) +
    attribute('hint-inputId', given.inputId, `${field}.inputId`) +
    attribute('hint-buttonStyle', oneOf(given.style, ['Success', 'Critical'], `${field}.style`), `${field}.style`) +
    attribute('hint-toolTip', given.tooltip, `${field}.tooltip`) +
    attribute('afterActivationBehavior', oneOf(given.afterActivation, ['default', 'pendingUpdate'], `${field}.afterActivation`),
      `${field}.afterActivation`) + '/>';
}

function header(value, marked) {
  const given = objectAt(value, 'header');
  const id = escapeAttribute(given.id, 'header.id');
  const title = escapeAttribute(given.title, 'header.title');
  const args = escapeAttribute(given.arguments, 'header.arguments');
  const activationType = oneOf(given.activationType, ['foreground', 'protocol'], 'header.activationType');
  return `<header id="${id}" title="${title}" arguments="${marked.before('header', activationType)}${args}"` +
    `${attribute('activationType', activationType, 'header.activationType')}/>`;
}

function audio(value) {
  const given = objectAt(value, 'audio');
  return `<audio${attribute('src', given.src, 'audio.src')}${attribute('loop', booleanAt(given.loop, 'audio.loop'), 'audio.loop')}` +
    `${attribute('silent', booleanAt(given.silent, 'audio.silent'), 'audio.silent')}/>`;
}

function timestamp(value) {
  if (value instanceof Date) {
    if (Number.isNaN(value.getTime())) throw refused('displayTimestamp', 'must be a valid date');
    return value.toISOString();
  }
  if (typeof value === 'string') {
    if (isTimestamp(value)) return value;
    throw refused('displayTimestamp', 'must be an ISO 8601 date and time with its offset, such as 2026-12-23T12:30:00Z');
  }
  throw fault('displayTimestamp', 'must be a Date or an ISO 8601 string');
}

/**
 * toastXml(content) -> toast XML text. Every field is optional; every text
 * is escaped; what Windows would refuse or drop throws. See toast-xml.d.ts
 * for each field.
 */
const toastXml = (content = {}) => buildToastXml(content).xml;

// The XML, with a Toast's `marks` ({ body, header, actions }) where given:
// { xml, places, keepingPlaces } (see marking).
function buildToastXml(content, marks = null) {
  const marked = marking(marks);
  const {
    title, body = [], attribution, image: inline, hero, appLogo, progress: bar, inputs = [], buttons = [],
    launch, activationType, scenario, duration, displayTimestamp, header: heading, audio: sound, groups = [],
    callCenterAlign,
  } = objectAt(content, 'content');
  arrayAt(groups, 'groups');
  const lines = [...(title === undefined ? [] : [title]), ...(Array.isArray(body) ? body : [body])];
  if (lines.length > LIMITS.texts) {
    throw refused('title and body', `hold ${lines.length} lines; Windows shows ${LIMITS.texts} at most`);
  }
  arrayAt(inputs, 'inputs');
  arrayAt(buttons, 'buttons');
  if (inputs.length > LIMITS.inputs) throw refused('inputs', `hold ${inputs.length}; Windows shows ${LIMITS.inputs} at most`);
  if (buttons.length > LIMITS.actions) {
    throw refused('buttons', `hold ${buttons.length}; Windows shows ${LIMITS.actions} at most, context-menu items included`);
  }
  const inputIds = new Set();
  inputs.forEach((given, i) => {
    const id = objectAt(given, `inputs[${i}]`).id;
    if (inputIds.has(id)) throw refused(`inputs[${i}].id`, `is used twice: "${String(id)}"`);
    inputIds.add(id);
  });
  const chosenScenario = oneOf(scenario, ['default', 'reminder', 'alarm', 'incomingCall', 'urgent'], 'scenario');
  const staying = staysOnScreen(chosenScenario, buttons.map((given) => given?.placement));
  if (STAYING_SCENARIOS.has(chosenScenario) && !staying) {
    throw refused('scenario', `'${chosenScenario}' needs a button; without one Windows shows an ordinary toast`);
  }
  if (sound?.loop === true && !loopLasts(duration, staying)) {
    throw refused('audio.loop', "needs duration 'long', unless the toast stays on screen until the user acts");
  }

  // An incoming call's texts centred under the caller's picture, as Windows lays out a call.
  const centred = booleanAt(callCenterAlign, 'callCenterAlign') === 'true';
  if (centred && chosenScenario !== 'incomingCall') throw refused('callCenterAlign', "is for scenario 'incomingCall' only");
  const texts = lines.map((line, i) => textLine(line, i === 0 && title !== undefined ? 'title' : `body line ${i + 1}`))
    .map((text) => (centred ? text.replace(/^<text/, '<text hint-callScenarioCenterAlign="true"') : text)).join('');
  const binding = texts +
    (attribution === undefined ? '' : `<text placement="attribution">${escapeText(attribution, 'attribution')}</text>`) +
    (appLogo === undefined ? '' : image(appLogo, 'appLogo', 'appLogoOverride', (given) =>
      attribute('hint-crop', oneOf(given.crop, ['circle', 'default'], 'appLogo.crop'), 'appLogo.crop'))) +
    (hero === undefined ? '' : image(hero, 'hero', 'hero')) +
    (inline === undefined ? '' : image(inline, 'image', '', (given) =>
      attribute('hint-crop', oneOf(given.crop, ['circle', 'default'], 'image.crop'), 'image.crop'))) +
    groups.map(group).join('') +
    (bar === undefined ? '' : progress(bar, 'progress'));
  const actions = inputs.map(input).join('') + buttons.map((given, i) => button(given, i, inputIds, marked)).join('');
  const styled = buttons.some((given) => given.style !== undefined);
  const launchText = launch === undefined ? '' : escapeAttribute(launch, 'launch');
  const rootActivation = oneOf(activationType, ['foreground', 'background', 'protocol'], 'activationType');
  const bodyMark = marked.before('body', rootActivation);
  const root = '<toast' + (launch === undefined && bodyMark === '' ? '' : ` launch="${bodyMark}${launchText}"`) +
    attribute('activationType', rootActivation, 'activationType') +
    attribute('scenario', chosenScenario, 'scenario') +
    attribute('duration', oneOf(duration, ['short', 'long'], 'duration'), 'duration') +
    attribute('displayTimestamp', displayTimestamp === undefined ? undefined : timestamp(displayTimestamp), 'displayTimestamp') +
    (styled ? ' useButtonStyle="true"' : '') + '>';

  const xml = `${root}${heading === undefined ? '' : header(heading, marked)}` +
    `<visual><binding template="ToastGeneric">${binding}</binding></visual>` +
    `${actions ? `<actions>${actions}</actions>` : ''}${sound === undefined ? '' : audio(sound)}</toast>`;
  if (xml.length > LIMITS.payload) {
    const marksTake = marked.units > 0 ? ` with the ${marked.units} that its clicks' marks take` : '';
    throw refused('content', `makes a toast of ${xml.length} UTF-16 units${marksTake}; Windows refuses more than ${LIMITS.payload}`);
  }
  return { xml, places: marked.places, keepingPlaces: marked.keepingPlaces };
}

module.exports = { toastXml, buildToastXml, escapeText, escapeAttribute };
