'use strict';
// Builds toast XML from plain values, escaping every text, so that untrusted
// text (a chat message, a file name) cannot break or inject into the XML.

// Characters XML 1.0 cannot hold at all, even as references, and lone
// surrogates: they become U+FFFD.
const UNREPRESENTABLE = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

const TEXT_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const ATTRIBUTE_ESCAPES = {
  ...TEXT_ESCAPES, '"': '&quot;', "'": '&apos;', '\t': '&#9;', '\n': '&#10;', '\r': '&#13;',
};

function representable(value, field) {
  if (typeof value !== 'string') {
    throw new TypeError(`toastXml: ${field} must be a string`);
  }
  return value.replace(UNREPRESENTABLE, '\uFFFD');
}

const escapeText = (value, field) => representable(value, field).replace(/[&<>]/g, (c) => TEXT_ESCAPES[c]);
const escapeAttribute = (value, field) =>
  representable(value, field).replace(/[&<>"'\t\n\r]/g, (c) => ATTRIBUTE_ESCAPES[c]);

function inputXml(input, i) {
  const field = `inputs[${i}]`;
  if (input === null || typeof input !== 'object') throw new TypeError(`toastXml: ${field} must be an object`);
  const attribute = (name, value, what) =>
    (value === undefined ? '' : ` ${name}="${escapeAttribute(value, `${field}.${what}`)}"`);
  const head = `<input id="${escapeAttribute(input.id, `${field}.id`)}"` +
    ` type="${input.choices === undefined ? 'text' : 'selection'}"` +
    attribute('title', input.title, 'title') + attribute('placeHolderContent', input.placeholder, 'placeholder') +
    attribute('defaultInput', input.defaultInput, 'defaultInput');
  if (input.choices === undefined) return `${head}/>`;
  if (!Array.isArray(input.choices)) throw new TypeError(`toastXml: ${field}.choices must be an array`);
  const choices = input.choices.map((choice, j) => {
    const where = `${field}.choices[${j}]`;
    if (choice === null || typeof choice !== 'object') throw new TypeError(`toastXml: ${where} must be an object`);
    return `<selection id="${escapeAttribute(choice.id, `${where}.id`)}" content="${escapeAttribute(choice.content, `${where}.content`)}"/>`;
  }).join('');
  return `${head}>${choices}</input>`;
}

/**
 * toastXml({ title, body, image, inputs, buttons, launch }) -> toast XML text.
 * - title: the first line, in bold;
 * - body: a line of text, or an array of lines;
 * - image: the source of an image shown in the toast (a URI or file path);
 * - inputs: [{ id, title, placeholder }] for a text box, or
 *   [{ id, title, choices: [{ id, content }], defaultInput }] for a
 *   selection; what the user typed or chose reaches the callback as
 *   userInput[id];
 * - buttons: [{ content, arguments, inputId }], the button's label, the
 *   launch arguments its click delivers, and the text box it sits beside;
 * - launch: the launch arguments a click on the toast itself delivers.
 * Every field is optional; every text is escaped.
 */
function toastXml({ title, body = [], image, inputs = [], buttons = [], launch } = {}) {
  const lines = [...(title === undefined ? [] : [title]), ...(Array.isArray(body) ? body : [body])];
  if (!Array.isArray(buttons)) throw new TypeError('toastXml: buttons must be an array');
  if (!Array.isArray(inputs)) throw new TypeError('toastXml: inputs must be an array');

  const texts = lines.map((line, i) => `<text>${escapeText(line, `line ${i + 1}`)}</text>`).join('');
  const picture = image === undefined ? '' : `<image src="${escapeAttribute(image, 'image')}"/>`;
  const actions = buttons.map((button, i) => {
    const field = `buttons[${i}]`;
    if (button === null || typeof button !== 'object') throw new TypeError(`toastXml: ${field} must be an object`);
    const inputId = button.inputId === undefined ? ''
      : ` hint-inputId="${escapeAttribute(button.inputId, `${field}.inputId`)}"`;
    return `<action content="${escapeAttribute(button.content, `${field}.content`)}" ` +
      `arguments="${escapeAttribute(button.arguments, `${field}.arguments`)}"${inputId}/>`;
  }).join('');
  const fields = inputs.map(inputXml).join('');
  const launchAttribute = launch === undefined ? '' : ` launch="${escapeAttribute(launch, 'launch')}"`;

  return `<toast${launchAttribute}><visual><binding template="ToastGeneric">${texts}${picture}` +
    `</binding></visual>${fields || actions ? `<actions>${fields}${actions}</actions>` : ''}</toast>`;
}

module.exports = { toastXml };
