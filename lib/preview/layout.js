'use strict';
// The toast drawn as HTML, laid out as Windows 10 and 11 lay out the
// ToastGeneric template: the hero image on top, the application's row, the
// logo beside the texts, adaptive groups, inline images and progress bars
// below them, then the inputs and the buttons.
const { childrenNamed } = require('../toast-document');
const { readToast } = require('./model');

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// Windows' own labels of the system buttons when their content is empty.
const SYSTEM_LABELS = { dismiss: 'Dismiss', snooze: 'Snooze' };
const ALIGNMENTS = new Set(['left', 'center', 'right']);
// Default and most lines: two for the title, four for the other texts.
const MAX_LINES = { title: 2, text: 4 };

// An inline image, circled as Windows draws one with hint-crop="circle".
const inlineImage = (images, element) => image(images, element.attributes.src, {
  className: `inline${element.attributes['hint-crop'] === 'circle' ? ' circle' : ''}`, part: 'image', alt: element.attributes.alt,
});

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
  return Number.isInteger(asked) && asked > 0 ? Math.min(asked, most) : most;
}

// `centred`: an incoming call's text under the caller's picture.
function text(element, className, most, centred = false) {
  const align = centred && element.attributes['hint-callScenarioCenterAlign'] === 'true' ? ';text-align:center' : '';
  return `<p class="${className}" data-part="${className}" style="-webkit-line-clamp:${lineClamp(element, most)}${align}">` +
    `${escapeHtml(element.text)}</p>`;
}

// Adaptive content: a group's subgroups side by side, each a column.
function group(element, images) {
  const columns = childrenNamed(element, 'subgroup').map((subgroup) => {
    const weight = Number.parseInt(subgroup.attributes['hint-weight'] ?? '', 10);
    const flex = Number.isInteger(weight) && weight > 0 ? weight : 1;
    const content = subgroup.children.map((child) => {
      if (child.name === 'image') return inlineImage(images, child);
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

// A button; one beside a text box with an icon is drawn as Windows draws
// it, the icon alone, its label the tooltip.
function button(action, styled, images, className = 'button') {
  const style = styled ? (action.attributes['hint-buttonStyle'] ?? '').toLowerCase() : '';
  const hasIcon = action.attributes.imageUri !== undefined;
  const icon = hasIcon ? image(images, action.attributes.imageUri, { className: 'button-icon', part: 'button-icon' }) : '';
  const label = buttonLabel(action);
  const iconOnly = hasIcon && className === 'send';
  const classes = [className, hasIcon ? 'with-icon' : '', style === 'success' || style === 'critical' ? style : '']
    .filter(Boolean).join(' ');
  // hint-toolTip, else the label of an icon alone.
  const tooltip = action.attributes['hint-toolTip'] ?? (iconOnly ? label : undefined);
  return `<span class="${classes}" data-part="button" data-label="${escapeHtml(label)}"` +
    `${tooltip !== undefined ? ` title="${escapeHtml(tooltip)}"` : ''}>${icon}` +
    `${iconOnly ? '' : `<span class="label">${escapeHtml(label)}</span>`}</span>`;
}

function input(element, sendButton, styled, images) {
  const { id = '', type = 'text', title, placeHolderContent = '', defaultInput } = element.attributes;
  const caption = title !== undefined ? `<p class="input-title">${escapeHtml(title)}</p>` : '';
  let field;
  if (type === 'selection') {
    // A closed drop-down, as Windows shows it: the chosen item only.
    const choices = childrenNamed(element, 'selection');
    const chosen = choices.find((choice) => choice.attributes.id === defaultInput) ?? choices[0];
    field = `<div class="selection"><span class="combo" data-part="combo" title="${escapeHtml(choices.map(
      (choice) => choice.attributes.content ?? '').join(', '))}">${escapeHtml(chosen?.attributes.content ?? '')}</span></div>`;
  } else {
    const shown = defaultInput !== undefined
      ? `<span class="typed">${escapeHtml(defaultInput)}</span>`
      : `<span class="placeholder">${escapeHtml(placeHolderContent)}</span>`;
    field = `<div class="textbox-row"><span class="textbox">${shown}</span>` +
      `${sendButton ? button(sendButton, styled, images, 'send') : ''}</div>`;
  }
  return `<div class="input" data-part="input" data-id="${escapeHtml(id)}" data-type="${escapeHtml(type)}">${caption}${field}</div>`;
}

function renderProblems(problems) {
  if (problems.length === 0) return '';
  const items = problems.map((problem) => `<li data-code="${escapeHtml(problem.code)}">` +
    `<span class="where">${problem.line}:${problem.column}</span> <code>${escapeHtml(problem.code)}</code> ` +
    `${escapeHtml(problem.message)}</li>`).join('');
  return `<section class="problems" data-part="problems"><h2>What Windows would refuse or leave out</h2><ul>${items}</ul></section>`;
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
  // The second and third texts share four lines between them, as Windows gives them.
  const [first, ...rest] = texts;
  const call = toast.scenario === 'incomingCall';
  const textHtml = (first ? text(first, 'title', MAX_LINES.title, call) : '') +
    (rest.length ? `<div class="rest" data-part="rest">${rest.map((element) => text(element, 'text', MAX_LINES.text, call)).join('')}</div>` : '') +
    (attribution ? `<p class="attribution" data-part="attribution">${escapeHtml(attribution.text)}</p>` : '');
  const belowHtml = toast.below.map((element) => {
    if (element.name === 'group') return group(element, images);
    if (element.name === 'progress') return progress(element);
    return inlineImage(images, element);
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
    toast.stays ? `${scenario}: stays on screen until the user acts` : '',
    scenario === 'urgent' ? 'urgent: an important notification' : '',
    toast.long ? 'duration long: shown for about 25 seconds' : '',
  ].filter(Boolean);
  const behaviourHtml = behaviour.length
    ? `<p class="behaviour" data-part="behaviour">${behaviour.map(escapeHtml).join(' · ')}</p>` : '';

  return `${headerHtml}<article class="toast scenario-${escapeHtml(scenario)}" data-part="toast">` +
    `${heroHtml}${appRow(toast, options)}${contentArea(toast, options.images)}${actionArea(toast, options.view, options.images)}</article>` +
    `${menuHtml}${behaviourHtml}`;
}

module.exports = { renderToast, renderProblems, escapeHtml };
