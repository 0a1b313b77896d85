'use strict';
// Toast XML drawn as one self-contained HTML page: the toast, the problems
// Windows would have with it, and the style. Nothing is fetched: images are
// inlined or drawn as placeholders.
const { createHash } = require('node:crypto');
const { parseToastXml, firstChild, bindData } = require('../toast-document');
const { problemsOf } = require('./check');
const { PageImages } = require('./images');
const { renderToast, renderProblems, escapeHtml } = require('./layout');
const { STYLE } = require('./style');
const { MAX_PAGE_IMAGE_BYTES } = require('./images');

// The toast's texts and attributes, data included, in one page: its images
// have a bound of their own.
const MAX_PAGE_TEXT = 8 * 1024 * 1024;

// Options: appName and appIcon (as given to registerForNotifications),
// theme 'dark' (default) or 'light', view 'popup' (default) or 'centre',
// data (the values of the toast's bindings, as sendNotification takes them),
// packageIdentity (whether the application has it, for the problems listed),
// sound (whether the application plays a sound of its own with the toast),
// imageDirectory (a folder where the files of the toast's Windows paths are
// found by name), imageBase (the folder relative image paths are read from,
// default the current one).
// `caller` names the public function in its errors; `script` is the page's
// one script, if any: the browser's measurement of it.
// { html, placeholders }: the page, and the image sources drawn as
// placeholders in it.
function renderPageReport(xml, options = {}, { caller = 'renderToastHtml', script = '' } = {}) {
  if (typeof xml !== 'string') throw new TypeError(`${caller}: xml must be a string`);
  if (options === null || typeof options !== 'object') throw new TypeError(`${caller}: options must be an object`);
  const theme = options.theme ?? 'dark';
  const view = options.view ?? 'popup';
  if (theme !== 'dark' && theme !== 'light') throw new TypeError(`${caller}: theme must be 'dark' or 'light'`);
  if (view !== 'popup' && view !== 'centre') throw new TypeError(`${caller}: view must be 'popup' or 'centre'`);
  for (const name of ['appName', 'appIcon', 'imageDirectory', 'imageBase']) {
    if (options[name] !== undefined && typeof options[name] !== 'string') {
      throw new TypeError(`${caller}: ${name} must be a string`);
    }
  }

  const data = options.data ?? {};
  if (typeof data !== 'object' || Array.isArray(data) || Object.values(data).some((value) => typeof value !== 'string')) {
    throw new TypeError(`${caller}: data must be an object whose values are strings`);
  }

  const parsed = parseToastXml(xml);
  const problems = problemsOf(xml, parsed, { packageIdentity: options.packageIdentity === true, sound: options.sound === true });
  const { root } = parsed;
  try {
    if (root) bindData(root, data, { longest: MAX_PAGE_TEXT });
  } catch (error) {
    if (error instanceof RangeError) error.message = `${caller}: ${error.message}: no page is made for it`;
    throw error;
  }
  const images = new PageImages({ directory: options.imageDirectory, base: options.imageBase ?? process.cwd() });
  let drawn;
  try {
    drawn = root && root.name === 'toast'
      ? renderToast(root, { ...options, view, images })
      : '<p class="malformed" data-part="malformed">Windows would show no toast for this XML.</p>';
  } catch (error) {
    if (error instanceof RangeError) error.message = `${caller}: ${error.message}`;
    throw error;
  }
  const title = root ? (firstChild(firstChild(firstChild(root, 'visual'), 'binding'), 'text')?.text ?? '') : '';
  // The page runs its own script only, named by its hash: nothing in the
  // toast can add one.
  const scripts = script ? `; script-src 'sha256-${createHash('sha256').update(script).digest('base64')}'` : '';
  const html = '<!doctype html>\n' +
    `<html lang="en" data-theme="${theme}" data-view="${view}"><head><meta charset="utf-8">` +
    `<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data:; style-src 'unsafe-inline'${scripts}">` +
    `<title>Toast preview${title ? `: ${escapeHtml(title)}` : ''}</title><style>${STYLE}${images.cssRules()}</style></head>` +
    `<body><main class="stage">${drawn}${renderProblems(problems)}</main>${script ? `<script>${script}</script>` : ''}</body></html>\n`;
  return { html, placeholders: images.placeholders };
}

const renderPage = (xml, options, meta) => renderPageReport(xml, options, meta).html;

// Each image drawn as a placeholder is told, in a process warning: a
// preview that lacks its pictures says so.
function warnOfPlaceholders(placeholders) {
  for (const source of placeholders) {
    process.emitWarning(`bramlith preview: image "${source.slice(0, 200)}" is drawn as a placeholder: ` +
      'this machine has no such image file (imageBase and imageDirectory say where to look)',
    { code: 'BRAMLITH_PREVIEW_PLACEHOLDER' });
  }
}

function renderToastHtml(xml, options) {
  const { html, placeholders } = renderPageReport(xml, options);
  warnOfPlaceholders(placeholders);
  return html;
}

module.exports = { renderToastHtml, renderPage, renderPageReport, warnOfPlaceholders, MAX_PAGE_TEXT, MAX_PAGE_IMAGE_BYTES };
