'use strict';
// A preview of a toast before Windows shows it, on any platform: the
// problems Windows would reject or drop, the toast as a self-contained HTML
// page, and a PNG of that page taken by a headless Chromium.
const { checkToastXml } = require('./preview/check');
const { renderToastHtml } = require('./preview/page');
const { renderToastPng } = require('./preview/chromium');

exports.checkToastXml = checkToastXml;
exports.renderToastHtml = renderToastHtml;
exports.renderToastPng = renderToastPng;
