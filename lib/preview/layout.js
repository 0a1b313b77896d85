'use strict';
// Toast XML drawn as one self-contained HTML page, laid out as Windows 10
// and 11 lay out the ToastGeneric template: the hero image on top, the
// application's row, the logo beside the texts, adaptive groups, inline
// images and progress bars below them, then the inputs and the buttons.
// Nothing is fetched: images are inlined or drawn as placeholders.
const { createHash } = require('node:crypto');
const { parseToastXml, childrenNamed, firstChild } = require('./toast-document');
const { problemsOf, LIMITS, STAYING_SCENARIOS } = require('./check');
const { PageImages } = require('./images');

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// Windows' own labels of the system buttons when their content is empty.
const SYSTEM_LABELS = { dismiss: 'Dismiss', snooze: 'Snooze' };
const ALIGNMENTS = new Set(['left', 'center', 'right']);
// Default and most lines: two for the title, four for the other texts.
const MAX_LINES = { title: 2, text: 4 };

// `images`: the page's PageImages.
function image(images, source, { className, part, alt = '' }) {
  const found = images.lookUp(source);
  if (found && found.src) {
    return `<img class="${className}" data-part="${part}" src="${escapeHtml(found.src)}" alt="${escapeHtml(alt)}">`;
  }
  if (found) return `<img class="${className} ${found.className}" data-part="${part}" alt="${escapeHtml(alt)}">`;
  const attributes = `class="${className}" data-part="${part}"`;
  // A neutral placeholder where Windows would load what this page cannot.
  return `<span ${attributes} data-placeholder="true" role="img" aria-label="${escapeHtml(alt || source || 'image')}"></span>`;
}

function lineClamp(element, most) {
  const asked = Number.parseInt(element.attributes['hint-maxLines'] ?? '', 10);
  const lines = Number.isInteger(asked) && asked > 0 ? Math.min(asked, most) : most;
  return ` style="-webkit-line-clamp:${lines}"`;
}

function text(element, className, most) {
  return `<p class="${className}" data-part="${className}"${lineClamp(element, most)}>${escapeHtml(element.text)}</p>`;
}

// Adaptive content: a group's subgroups side by side, each a column.
function group(element, images) {
  const columns = childrenNamed(element, 'subgroup').map((subgroup) => {
    const weight = Number.parseInt(subgroup.attributes['hint-weight'] ?? '', 10);
    const flex = Number.isInteger(weight) && weight > 0 ? weight : 1;
    const content = subgroup.children.map((child) => {
      if (child.name === 'image') return image(images, child.attributes.src, { className: 'inline', part: 'image', alt: child.attributes.alt });
      if (child.name !== 'text') return '';
      const style = child.attributes['hint-style'] ?? 'body';
      const align = ALIGNMENTS.has(child.attributes['hint-align']) ? child.attributes['hint-align'] : 'left';
      return `<p class="adaptive ${escapeHtml(style.toLowerCase())}" style="text-align:${align}">${escapeHtml(child.text)}</p>`;
    }).join('');
    return `<div class="subgroup" style="flex:${flex}">${content}</div>`;
  }).join('');
  return `<div class="group" data-part="group">${columns}</div>`;
}

// A progress bar; values bound later ("{progressValue}") show their names.
function progress(element) {
  const { title, value = '', valueStringOverride, status = '' } = element.attributes;
  const bound = /^\{.*\}$/.test(value);
  const fraction = Number.parseFloat(value);
  const known = !bound && value !== 'indeterminate' && Number.isFinite(fraction);
  const label = valueStringOverride ?? (known ? `${Math.round(Math.min(Math.max(fraction, 0), 1) * 100)}%` : bound ? value : '');
  const bar = known
    ? `<span class="fill" style="width:${(Math.min(Math.max(fraction, 0), 1) * 100).toFixed(1)}%"></span>`
    : `<span class="fill ${bound ? 'bound' : 'indeterminate'}"></span>`;
  return `<div class="progress" data-part="progress">` +
    (title !== undefined ? `<p class="progress-title">${escapeHtml(title)}</p>` : '') +
    `<div class="bar" role="progressbar">${bar}</div>` +
    `<div class="progress-labels"><span>${escapeHtml(status)}</span><span>${escapeHtml(label)}</span></div></div>`;
}

function buttonLabel(action) {
  const { content = '', activationType, arguments: args } = action.attributes;
  return content === '' && activationType === 'system' ? SYSTEM_LABELS[args] ?? '' : content;
}

function button(action, styled, images, className = 'button') {
  const style = styled ? (action.attributes['hint-buttonStyle'] ?? '').toLowerCase() : '';
  const icon = action.attributes.imageUri !== undefined
    ? image(images, action.attributes.imageUri, { className: 'button-icon', part: 'button-icon' }) : '';
  const label = buttonLabel(action);
  return `<span class="${className}${style === 'success' || style === 'critical' ? ` ${style}` : ''}" data-part="button"` +
    ` data-label="${escapeHtml(label)}">${icon}<span class="label">${escapeHtml(label)}</span></span>`;
}

function input(element, sendButton, styled, images) {
  const { id = '', type = 'text', title, placeHolderContent = '', defaultInput } = element.attributes;
  const caption = title !== undefined ? `<p class="input-title">${escapeHtml(title)}</p>` : '';
  let field;
  if (type === 'selection') {
    const choices = childrenNamed(element, 'selection');
    const chosen = choices.find((choice) => choice.attributes.id === defaultInput) ?? choices[0];
    const list = choices.map((choice) => `<li${choice === chosen ? ' class="chosen"' : ''}>${escapeHtml(choice.attributes.content ?? '')}</li>`).join('');
    field = `<div class="selection"><span class="combo">${escapeHtml(chosen?.attributes.content ?? '')}</span>` +
      `<ul class="choices" data-part="choices">${list}</ul></div>`;
  } else {
    const shown = defaultInput !== undefined
      ? `<span class="typed">${escapeHtml(defaultInput)}</span>`
      : `<span class="placeholder">${escapeHtml(placeHolderContent)}</span>`;
    field = `<div class="textbox-row"><span class="textbox">${shown}</span>` +
      `${sendButton ? button(sendButton, styled, images, 'send') : ''}</div>`;
  }
  return `<div class="input" data-part="input" data-id="${escapeHtml(id)}" data-type="${escapeHtml(type)}">${caption}${field}</div>`;
}

function timestamp(value) {
  // The time as written, hours and minutes: the preview shows no time zone of its own.
  const match = /T(\d{2}):(\d{2})/.exec(value ?? '');
  return match ? `${match[1]}:${match[2]}` : '';
}

function renderProblems(problems) {
  if (problems.length === 0) return '';
  const items = problems.map((problem) => `<li data-code="${escapeHtml(problem.code)}">` +
    `<span class="where">${problem.line}:${problem.column}</span> <code>${escapeHtml(problem.code)}</code> ` +
    `${escapeHtml(problem.message)}</li>`).join('');
  return `<section class="problems" data-part="problems"><h2>What Windows would refuse or leave out</h2><ul>${items}</ul></section>`;
}

// What of the toast Windows draws, sorted by where it goes.
function readToast(root) {
  const binding = firstChild(firstChild(root, 'visual'), 'binding');
  const content = binding ? binding.children : [];
  const placed = (placement) => content.find((child) => child.name === 'image' && child.attributes.placement === placement);
  const hero = placed('hero');
  const logo = placed('appLogoOverride');
  const isText = (child) => child.name === 'text' && child.attributes.placement !== 'attribution';

  const actionsElement = firstChild(root, 'actions');
  const actions = childrenNamed(actionsElement, 'action').slice(0, LIMITS.actions);
  const inputs = childrenNamed(actionsElement, 'input').slice(0, LIMITS.inputs);
  const onToast = actions.filter((action) => action.attributes.placement !== 'contextMenu');
  // A button that names a text box sits beside it; one that names a
  // selection (a snooze interval) stays among the buttons.
  const textBoxIds = new Set(inputs.filter((element) => (element.attributes.type ?? 'text') === 'text')
    .map((element) => element.attributes.id));
  return {
    hero,
    logo,
    texts: content.filter(isText).slice(0, LIMITS.texts),
    attribution: content.find((child) => child.name === 'text' && child.attributes.placement === 'attribution'),
    below: content.filter((child) => child.name === 'group' || child.name === 'progress' ||
      (child.name === 'image' && child !== hero && child !== logo)),
    inputs: inputs.map((element) => ({
      element,
      send: textBoxIds.has(element.attributes.id)
        ? onToast.find((action) => action.attributes['hint-inputId'] === element.attributes.id) : undefined,
    })),
    buttons: onToast.filter((action) => !textBoxIds.has(action.attributes['hint-inputId'])),
    menu: actions.filter((action) => action.attributes.placement === 'contextMenu'),
    header: firstChild(root, 'header'),
    scenario: root.attributes.scenario ?? 'default',
    styled: root.attributes.useButtonStyle === 'true',
    timestamp: timestamp(root.attributes.displayTimestamp),
    long: root.attributes.duration === 'long',
  };
}

function appRow(toast, options) {
  const icon = options.appIcon ? image(options.images, options.appIcon, { className: 'app-icon', part: 'app-icon' })
    : '<span class="app-icon" data-part="app-icon" data-placeholder="true"></span>';
  return `<div class="app-row" data-part="app">${icon}` +
    `<span class="app-name">${escapeHtml(options.appName ?? '')}</span>` +
    (toast.timestamp ? `<span class="timestamp" data-part="timestamp">${toast.timestamp}</span>` : '') +
    (toast.scenario === 'urgent' ? '<span class="urgent" data-part="urgent" title="Important">!</span>' : '') +
    '<span class="chrome" aria-hidden="true">···&#x2003;&#x2715;</span></div>';
}

function contentArea(toast, images) {
  const { logo, texts, attribution } = toast;
  const logoHtml = logo ? image(images, logo.attributes.src, {
    className: `logo${logo.attributes['hint-crop'] === 'circle' ? ' circle' : ''}`, part: 'logo', alt: logo.attributes.alt,
  }) : '';
  const textHtml = texts.map((element, i) => (i === 0 ? text(element, 'title', MAX_LINES.title)
    : text(element, 'text', MAX_LINES.text))).join('') +
    (attribution ? `<p class="attribution" data-part="attribution">${escapeHtml(attribution.text)}</p>` : '');
  const belowHtml = toast.below.map((element) => {
    if (element.name === 'group') return group(element, images);
    if (element.name === 'progress') return progress(element);
    return image(images, element.attributes.src, { className: 'inline', part: 'image', alt: element.attributes.alt });
  }).join('');
  return `<div class="body">${logoHtml}<div class="texts">${textHtml}</div></div>${belowHtml}`;
}

// The notification centre collapses a toast's actions.
function actionArea(toast, view, images) {
  const { inputs, buttons, styled } = toast;
  if (inputs.length === 0 && buttons.length === 0) return '';
  if (view === 'centre') {
    return '<div class="expand" data-part="expand" title="Actions are collapsed in the notification centre">&#x2304;</div>';
  }
  const inputsHtml = inputs.map(({ element, send }) => input(element, send, styled, images)).join('');
  const buttonsHtml = buttons.map((action) => button(action, styled, images)).join('');
  return (inputs.length ? `<div class="inputs">${inputsHtml}</div>` : '') +
    (buttons.length ? `<div class="buttons" data-part="buttons">${buttonsHtml}</div>` : '');
}

function renderToast(root, options) {
  const toast = readToast(root);
  const { hero, header, menu, scenario } = toast;
  const heroHtml = hero ? image(options.images, hero.attributes.src, { className: 'hero', part: 'hero', alt: hero.attributes.alt }) : '';
  const headerHtml = header && options.view === 'centre'
    ? `<h1 class="group-header" data-part="header">${escapeHtml(header.attributes.title ?? '')}</h1>` : '';
  const menuItems = menu.map((action) => `<li data-part="menu-item">${escapeHtml(buttonLabel(action))}</li>`).join('');
  const menuHtml = menu.length
    ? `<aside class="context-menu" data-part="context-menu"><p>Context menu (right-click)</p><ul>${menuItems}</ul></aside>` : '';
  const behaviour = [
    STAYING_SCENARIOS.has(scenario) ? `${scenario}: stays on screen until the user acts` : '',
    scenario === 'urgent' ? 'urgent: an important notification' : '',
    toast.long ? 'duration long: shown for about 25 seconds' : '',
  ].filter(Boolean);
  const behaviourHtml = behaviour.length
    ? `<p class="behaviour" data-part="behaviour">${behaviour.map(escapeHtml).join(' · ')}</p>` : '';

  return `${headerHtml}<article class="toast scenario-${escapeHtml(scenario)}" data-part="toast">` +
    `${heroHtml}${appRow(toast, options)}${contentArea(toast, options.images)}${actionArea(toast, options.view, options.images)}</article>` +
    `${menuHtml}${behaviourHtml}`;
}

// The toast is as wide as Windows draws it; the page adds a margin around it.
const TOAST_WIDTH = 364;
const STAGE_WIDTH = TOAST_WIDTH + 2 * 16;

const STYLE = `
:root { color-scheme: dark; --desk: #202020; --card: #2c2c2c; --line: #3b3b3b; --text: #ffffff; --muted: #c5c5c5;
  --control: #383838; --control-line: #454545; --accent: #60cdff; --success: #0f7b0f; --critical: #c42b1c; --hole: #4a4a4a; }
:root[data-theme="light"] { color-scheme: light; --desk: #e8e8e8; --card: #f9f9f9; --line: #e5e5e5; --text: #1b1b1b;
  --muted: #5c5c5c; --control: #ffffff; --control-line: #d1d1d1; --accent: #005fb8; --hole: #d6d6d6; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--desk); font: 14px/20px "Segoe UI Variable Text", "Segoe UI", system-ui, sans-serif; color: var(--text); }
.stage { width: ${STAGE_WIDTH}px; padding: 16px; }
.toast { width: ${TOAST_WIDTH}px; background: var(--card); border: 1px solid var(--line); border-radius: 8px; overflow: hidden;
  box-shadow: 0 8px 16px rgba(0, 0, 0, 0.26); padding-bottom: 16px; }
.hero { display: block; width: ${TOAST_WIDTH}px; height: 180px; object-fit: cover; }
span.hero { background: var(--hole); }
.app-row { display: flex; align-items: center; gap: 8px; height: 40px; padding: 0 12px 0 16px; font-size: 12px; color: var(--muted); }
.app-icon { width: 16px; height: 16px; flex: none; border-radius: 2px; }
span.app-icon, span.logo, span.inline, span.button-icon { display: inline-block; background: var(--hole); }
.app-name { flex: 1; overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
.urgent { width: 16px; height: 16px; border-radius: 50%; background: var(--critical); color: #fff; font-weight: 700; text-align: center; line-height: 16px; }
.chrome { letter-spacing: 1px; }
.body { display: flex; gap: 12px; padding: 0 16px; }
.logo { width: 48px; height: 48px; flex: none; object-fit: cover; }
.logo.circle { border-radius: 50%; }
.texts { flex: 1; min-width: 0; }
.texts p, .adaptive { margin: 0; overflow: hidden; display: -webkit-box; -webkit-box-orient: vertical; overflow-wrap: anywhere; }
.title { font-weight: 600; color: var(--text); }
.text { color: var(--muted); }
.attribution { font-size: 12px; color: var(--muted); margin-top: 4px !important; }
.inline { display: block; width: calc(100% - 32px); margin: 12px 16px 0; max-height: 180px; object-fit: contain; }
span.inline { height: 120px; }
.group { display: flex; gap: 8px; margin: 12px 16px 0; }
.subgroup { min-width: 0; }
.subgroup .inline { width: 100%; margin: 0; }
.adaptive.caption, .adaptive.captionsubtle { font-size: 12px; }
.adaptive.captionsubtle, .adaptive.bodysubtle, .adaptive.basesubtle { color: var(--muted); }
.adaptive.base, .adaptive.basesubtle { font-weight: 600; }
.adaptive.subtitle { font-size: 20px; line-height: 28px; }
.adaptive.title { font-size: 28px; line-height: 36px; font-weight: 600; }
.progress { margin: 12px 16px 0; }
.progress p { margin: 0; }
.bar { height: 4px; border-radius: 2px; background: var(--control-line); margin: 6px 0 4px; overflow: hidden; }
.fill { display: block; height: 100%; background: var(--accent); border-radius: 2px; }
.fill.indeterminate { width: 40%; margin-left: 30%; }
.fill.bound { width: 100%; background: repeating-linear-gradient(45deg, var(--accent) 0 6px, transparent 6px 12px); }
.progress-labels { display: flex; justify-content: space-between; font-size: 12px; color: var(--muted); }
.inputs { margin: 12px 16px 0; display: flex; flex-direction: column; gap: 8px; }
.input-title { margin: 0 0 4px; font-size: 12px; }
.textbox-row { display: flex; gap: 8px; }
.textbox, .combo { flex: 1; display: block; height: 32px; padding: 5px 10px; background: var(--control); border: 1px solid var(--control-line);
  border-bottom-color: var(--muted); border-radius: 4px; overflow: hidden; white-space: nowrap; }
.placeholder { color: var(--muted); }
.combo::after { content: "\\2304"; float: right; }
.choices { list-style: none; margin: 4px 0 0; padding: 0; font-size: 12px; color: var(--muted); display: flex; flex-wrap: wrap; gap: 2px 10px; }
.choices .chosen { color: var(--text); font-weight: 600; }
.buttons { display: flex; gap: 8px; margin: 12px 16px 0; }
.button, .send { display: flex; align-items: center; justify-content: center; gap: 6px; min-height: 32px; padding: 4px 8px;
  background: var(--control); border: 1px solid var(--control-line); border-radius: 4px; text-align: center; min-width: 0; }
.button { flex: 1; }
.send { flex: none; min-width: 32px; }
.button.success, .send.success { background: var(--success); border-color: var(--success); color: #fff; }
.button.critical, .send.critical { background: var(--critical); border-color: var(--critical); color: #fff; }
.button-icon { width: 16px; height: 16px; flex: none; }
.label { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.scenario-incomingCall .body { flex-direction: column; align-items: center; text-align: center; }
.scenario-incomingCall .logo { width: 96px; height: 96px; }
.scenario-incomingCall .button { flex-direction: column; min-height: 64px; }
.scenario-incomingCall .button-icon { width: 24px; height: 24px; }
.expand { margin: 8px 16px 0; text-align: right; color: var(--muted); font-size: 16px; }
.group-header { margin: 0 0 8px; font-size: 14px; font-weight: 600; }
.context-menu { margin-top: 12px; width: 220px; background: var(--card); border: 1px solid var(--line); border-radius: 8px; padding: 4px; }
.context-menu p { margin: 4px 8px; font-size: 12px; color: var(--muted); }
.context-menu ul { list-style: none; margin: 0; padding: 0; }
.context-menu li { padding: 6px 8px; border-radius: 4px; }
.behaviour { margin: 10px 0 0; font-size: 12px; color: var(--muted); }
.problems { margin-top: 16px; padding: 10px 12px; border-left: 3px solid var(--critical); background: var(--card); font-size: 12px; }
.problems h2 { margin: 0 0 6px; font-size: 13px; }
.problems ul { margin: 0; padding-left: 16px; }
.problems code { font-family: Consolas, monospace; }
.malformed { font-size: 13px; }
`;

// Options: appName and appIcon (as given to registerForNotifications),
// theme 'dark' (default) or 'light', view 'popup' (default) or 'centre'.
// `script` is the page's one script, if any: the browser's measurement of it.
function renderPage(xml, options = {}, script = '') {
  const caller = script ? 'renderToastPng' : 'renderToastHtml';
  if (typeof xml !== 'string') throw new TypeError(`${caller}: xml must be a string`);
  if (options === null || typeof options !== 'object') throw new TypeError(`${caller}: options must be an object`);
  const theme = options.theme ?? 'dark';
  const view = options.view ?? 'popup';
  if (theme !== 'dark' && theme !== 'light') throw new TypeError(`${caller}: theme must be 'dark' or 'light'`);
  if (view !== 'popup' && view !== 'centre') throw new TypeError(`${caller}: view must be 'popup' or 'centre'`);
  for (const name of ['appName', 'appIcon']) {
    if (options[name] !== undefined && typeof options[name] !== 'string') {
      throw new TypeError(`${caller}: ${name} must be a string`);
    }
  }

  const parsed = parseToastXml(xml);
  const problems = problemsOf(xml, parsed);
  const { root } = parsed;
  const images = new PageImages();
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
  return '<!doctype html>\n' +
    `<html lang="en" data-theme="${theme}" data-view="${view}"><head><meta charset="utf-8">` +
    `<meta http-equiv="Content-Security-Policy" content="default-src 'none'; img-src data:; style-src 'unsafe-inline'${scripts}">` +
    `<title>Toast preview${title ? `: ${escapeHtml(title)}` : ''}</title><style>${STYLE}${images.cssRules()}</style></head>` +
    `<body><main class="stage">${drawn}${renderProblems(problems)}</main>${script ? `<script>${script}</script>` : ''}</body></html>\n`;
}

const renderToastHtml = (xml, options) => renderPage(xml, options);

module.exports = { renderToastHtml, renderPage, STAGE_WIDTH };
