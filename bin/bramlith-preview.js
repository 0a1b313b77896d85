#!/usr/bin/env node
'use strict';
// bramlith-preview TOAST.xml [-o OUT.png|OUT.html] [--theme dark|light]
//   [--view popup|centre] [--app-name NAME] [--icon PATH] [--chromium PATH]
//   [--scale N] [--images DIR] [--data FILE|JSON]
// Prints what Windows would refuse or leave out of the toast, and each image
// drawn as a placeholder, and writes its picture: a PNG (taken by a headless
// Chromium-based browser) or the HTML page. --images DIR finds the files of
// the toast's Windows paths (file:///C:/..., C:\...) in DIR by name; --data
// fills the toast's bindings from a JSON object of strings, given or in a
// file. Relative image paths are read from the current folder. Exits 1
// when the XML is not well-formed, 2 on a usage error.
const fs = require('node:fs');
const path = require('node:path');
const { parseArgs } = require('node:util');
const { checkToastXml, renderToastPng } = require('../lib/preview');
const { renderPageReport } = require('../lib/preview/page');

const USAGE = 'usage: bramlith-preview TOAST.xml [-o OUT.png|OUT.html] [--theme dark|light] ' +
  '[--view popup|centre] [--app-name NAME] [--icon PATH] [--chromium PATH] [--scale N] [--images DIR] ' +
  '[--data FILE|JSON]';


// The most a toast or its data file may hold: far beyond any toast's.
const MOST_FILE_BYTES = 1024 * 1024;

// A regular file's text, refused at once when it is anything else (a pipe
// would wait for a writer, a device never end) or larger than the bound.
function readSmallFile(file) {
  const fd = fs.openSync(file, fs.constants.O_RDONLY | (fs.constants.O_NONBLOCK ?? 0));
  try {
    const stats = fs.fstatSync(fd);
    if (!stats.isFile()) throw new Error('not a regular file');
    if (stats.size > MOST_FILE_BYTES) throw new Error(`${stats.size} bytes, over the ${MOST_FILE_BYTES} a toast's file may hold`);
    return fs.readFileSync(fd, 'utf8');
  } finally {
    fs.closeSync(fd);
  }
}

function fail(message, status) {
  process.stderr.write(`bramlith-preview: ${message}\n`);
  process.exit(status);
}

async function main() {
  let parsed;
  try {
    parsed = parseArgs({
      allowPositionals: true,
      options: {
        output: { type: 'string', short: 'o' }, theme: { type: 'string' }, view: { type: 'string' },
        'app-name': { type: 'string' }, icon: { type: 'string' }, chromium: { type: 'string' },
        scale: { type: 'string' }, images: { type: 'string' }, data: { type: 'string' },
        help: { type: 'boolean', short: 'h' },
      },
    });
  } catch (error) {
    fail(`${error.message}\n${USAGE}`, 2);
  }
  const { values, positionals } = parsed;
  if (values.help) {
    process.stdout.write(`${USAGE}\n`);
    return;
  }
  if (positionals.length !== 1) fail(USAGE, 2);
  const [input] = positionals;
  let xml;
  try {
    xml = readSmallFile(input);
  } catch (error) {
    fail(`cannot read ${input}: ${error.message}`, 2);
  }

  const problems = checkToastXml(xml);
  for (const problem of problems) {
    process.stdout.write(`${input}:${problem.line}:${problem.column}: ${problem.code}: ${problem.message}\n`);
  }
  if (problems.length === 0) process.stdout.write(`${input}: no problems found\n`);

  const scale = values.scale === undefined ? undefined : Number(values.scale);
  if (scale !== undefined && !(scale > 0 && scale <= 4)) fail(`--scale must be a number from 0 to 4\n${USAGE}`, 2);
  if (values.images !== undefined && !fs.statSync(values.images, { throwIfNoEntry: false })?.isDirectory()) {
    fail(`--images: ${values.images} is not a folder`, 2);
  }
  let data;
  if (values.data !== undefined) {
    try {
      data = JSON.parse(values.data.trimStart().startsWith('{') ? values.data : readSmallFile(values.data));
    } catch (error) {
      fail(`--data: ${error.message}`, 2);
    }
  }
  const options = {
    data, theme: values.theme, view: values.view, appName: values['app-name'],
    appIcon: values.icon === undefined ? undefined : path.resolve(values.icon), chromium: values.chromium,
    scale, imageDirectory: values.images === undefined ? undefined : path.resolve(values.images),
  };
  const output = values.output ?? `${input.replace(/\.xml$/i, '')}.png`;
  try {
    const { html, placeholders } = renderPageReport(xml, options, { caller: 'bramlith-preview' });
    for (const source of placeholders) {
      process.stdout.write(`${input}: image "${source}" is drawn as a placeholder: this machine has no such file` +
        `${options.imageDirectory === undefined ? ' (--images DIR finds Windows paths in DIR by name)' : ''}\n`);
    }
    if (/\.html?$/i.test(output)) fs.writeFileSync(output, html);
    else fs.writeFileSync(output, await renderToastPng(xml, options));
  } catch (error) {
    fail(error.message, error instanceof TypeError ? 2 : 1);
  }
  process.stdout.write(`wrote ${output}\n`);
  if (problems.some((problem) => problem.code === 'not-well-formed')) process.exitCode = 1;
}

main();
