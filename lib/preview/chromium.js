'use strict';
// A picture of the preview page, taken by a headless Chromium run from its
// command line: once to measure the page, once to take it at that size.
// The browser is the user's own; none is downloaded.
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { promisify } = require('node:util');
const { renderPage } = require('./page');
const { STAGE_WIDTH } = require('./style');

const run = promisify(execFile);
const CHROMIUM_VARIABLE = 'BRAMLITH_CHROMIUM';
const ON_PATH = ['chromium', 'chromium-headless-shell'];

function onPath(name) {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

// The browser named by the option or the environment, else one on PATH.
function findChromium(named) {
  const chosen = named ?? process.env[CHROMIUM_VARIABLE];
  if (chosen) return chosen;
  for (const name of ON_PATH) {
    const found = onPath(name);
    if (found) return found;
  }
  const error = new Error('renderToastPng needs a headless Chromium, and found none: install Debian\'s ' +
    '"chromium" or "chromium-headless-shell" (apt-get install chromium), or name one with the chromium ' +
    `option or ${CHROMIUM_VARIABLE}. Nothing is downloaded.`);
  error.code = 'ENOCHROMIUM';
  throw error;
}

// Once the page and its images have loaded, it writes its own height where
// --dump-dom shows it.
const MEASURE = "addEventListener('load', () => document.documentElement.setAttribute('data-height', " +
  "Math.ceil(document.querySelector('.stage').getBoundingClientRect().height)));";

async function renderToastPng(xml, options = {}) {
  const page = renderPage(xml, options, { caller: 'renderToastPng', script: MEASURE });
  const chromium = findChromium(options.chromium);
  const scale = options.scale ?? 1;
  if (!Number.isFinite(scale) || scale <= 0 || scale > 4) throw new TypeError('renderToastPng: scale must be a number from 0 to 4');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramlith-preview-'));
  try {
    const file = path.join(dir, 'toast.html');
    fs.writeFileSync(file, page);
    const common = ['--headless', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
      '--disable-extensions', '--mute-audio', '--hide-scrollbars', `--user-data-dir=${path.join(dir, 'profile')}`,
      // Chromium refuses to run as root inside its sandbox.
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
    const url = pathToFileURL(file).href;
    const { stdout } = await run(chromium, [...common, '--virtual-time-budget=5000', '--dump-dom', url],
      { timeout: 30000, maxBuffer: 64 * 1024 * 1024 });
    const height = Number(/data-height="(\d+)"/.exec(stdout)?.[1]);
    if (!height) throw new Error('renderToastPng: the browser did not lay the page out');
    const picture = path.join(dir, 'toast.png');
    await run(chromium, [...common, `--window-size=${STAGE_WIDTH},${height}`, `--force-device-scale-factor=${scale}`,
      `--screenshot=${picture}`, url], { timeout: 30000 });
    return fs.readFileSync(picture);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { renderToastPng, findChromium };
