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

/**
 * toastXml({ title, body, image, buttons, launch }) -> toast XML text.
 * - title: the first line, in bold;
 * - body: a line of text, or an array of lines;
 * - image: the source of an image shown in the toast (a URI or file path);
 * - buttons: [{ content, arguments }], the button's label and the launch
 *   arguments its click delivers;
 * - launch: the launch arguments a click on the toast itself delivers.
 * Every field is optional; every text is escaped.
 */
function toastXml({ title, body = [], image, buttons = [], launch } = {}) {
  const lines = [...(title === undefined ? [] : [title]), ...(Array.isArray(body) ? body : [body])];
  if (!Array.isArray(buttons)) throw new TypeError('toastXml: buttons must be an array');

  const texts = lines.map((line, i) => `<text>${escapeText(line, `line ${i + 1}`)}</text>`).join('');
  const picture = image === undefined ? '' : `<image src="${escapeAttribute(image, 'image')}"/>`;
  const actions = buttons.map((button, i) => {
    const field = `buttons[${i}]`;
    if (button === null || typeof button !== 'object') throw new TypeError(`toastXml: ${field} must be an object`);
    return `<action content="${escapeAttribute(button.content, `${field}.content`)}" ` +
      `arguments="${escapeAttribute(button.arguments, `${field}.arguments`)}"/>`;
  }).join('');
  const launchAttribute = launch === undefined ? '' : ` launch="${escapeAttribute(launch, 'launch')}"`;

  return `<toast${launchAttribute}><visual><binding template="ToastGeneric">${texts}${picture}` +
    `</binding></visual>${actions ? `<actions>${actions}</actions>` : ''}</toast>`;
}

module.exports = { toastXml };
