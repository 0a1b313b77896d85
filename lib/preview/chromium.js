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
const { renderPageReport, warnOfPlaceholders } = require('./page');
const { STAGE_WIDTH } = require('./style');

const run = promisify(execFile);
const CHROMIUM_VARIABLE = 'BRAMLITH_CHROMIUM';

// Where each system keeps the Chromium-based browsers its users have: names
// looked up on PATH, then the browsers' own install folders.
const BROWSERS = {
  win32: {
    names: ['msedge', 'chrome', 'chromium'],
    // Under %ProgramFiles%, %ProgramFiles(x86)% and %LOCALAPPDATA%.
    folders: ['Microsoft\\Edge\\Application\\msedge.exe', 'Google\\Chrome\\Application\\chrome.exe',
      'Chromium\\Application\\chrome.exe'],
  },
  darwin: {
    names: ['chromium', 'google-chrome'],
    // Under /Applications and ~/Applications.
    folders: ['Google Chrome.app/Contents/MacOS/Google Chrome', 'Microsoft Edge.app/Contents/MacOS/Microsoft Edge',
      'Chromium.app/Contents/MacOS/Chromium'],
  },
  other: {
    names: ['chromium', 'chromium-headless-shell', 'google-chrome', 'google-chrome-stable', 'microsoft-edge'],
    folders: [],
  },
};

// Every place a browser may be, in order, for a system: `platform`, its
// environment and home folder.
function browserCandidates({ platform, env, home }) {
  const system = path[platform === 'win32' ? 'win32' : 'posix'];
  const { names, folders } = BROWSERS[platform] ?? BROWSERS.other;
  // Windows runs a name with any of PATHEXT's extensions; a batch file
  // would need a shell, which the preview never starts.
  const extensions = platform === 'win32'
    ? (env.PATHEXT || '.COM;.EXE').split(';').filter((extension) => /^\.(?:exe|com)$/i.test(extension)) : [''];
  const onPath = (env.PATH ?? env.Path ?? '').split(platform === 'win32' ? ';' : ':').filter(Boolean).flatMap(
    (dir) => names.flatMap((name) => extensions.map((extension) => system.join(dir, name + extension.toLowerCase()))));
  const roots = platform === 'win32' ? [env.ProgramFiles, env['ProgramFiles(x86)'], env.LOCALAPPDATA]
    : platform === 'darwin' ? ['/Applications', home && system.join(home, 'Applications')] : [];
  const installed = roots.filter(Boolean).flatMap((root) => folders.map((folder) => system.join(root, folder)));
  return [...onPath, ...installed];
}

function isExecutable(file) {
  try {
    fs.accessSync(file, process.platform === 'win32' ? fs.constants.F_OK : fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// The browser named by the option or the environment, else the first one
// this system has.
function findChromium(named, system = { platform: process.platform, env: process.env, home: os.homedir() },
  exists = isExecutable) {
  const chosen = named ?? system.env[CHROMIUM_VARIABLE];
  if (chosen) return chosen;
  const found = browserCandidates(system).find(exists);
  if (found) return found;
  const error = new Error('renderToastPng needs a Chromium-based browser (Chromium, Chrome or Edge) and found ' +
    'none on PATH or in their install folders: install one (on Debian, apt-get install chromium), or name ' +
    `one with the chromium option or ${CHROMIUM_VARIABLE}. Nothing is downloaded.`);
  error.code = 'ENOCHROMIUM';
  throw error;
}

// Once the page and its images have loaded, it writes its own height where
// --dump-dom shows it.
const MEASURE = "addEventListener('load', () => document.documentElement.setAttribute('data-height', " +
  "Math.ceil(document.querySelector('.stage').getBoundingClientRect().height)));";

async function renderToastPng(xml, options = {}) {
  const { html: page, placeholders } = renderPageReport(xml, options, { caller: 'renderToastPng', script: MEASURE });
  warnOfPlaceholders(placeholders);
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

module.exports = { renderToastPng, findChromium, browserCandidates };
