'use strict';
// What of a toast Windows draws, sorted by where it goes: the model that the
// layout draws, readable without any HTML.
const { childrenNamed, firstChild } = require('../toast-document');
const { LIMITS, staysOnScreen } = require('../toast-schema');

// As Windows shows displayTimestamp: in the viewer's own time zone, the time
// alone when it is today, else with its date. `now` is the viewer's moment.
function timestamp(value, now = new Date()) {
  if (value === undefined) return '';
  const time = new Date(value);
  if (Number.isNaN(time.getTime())) return '';
  const pad = (n) => String(n).padStart(2, '0');
  const clock = `${pad(time.getHours())}:${pad(time.getMinutes())}`;
  const today = time.getFullYear() === now.getFullYear() && time.getMonth() === now.getMonth() &&
    time.getDate() === now.getDate();
  return today ? clock : `${time.getFullYear()}-${pad(time.getMonth() + 1)}-${pad(time.getDate())} ${clock}`;
}

// What of the toast Windows draws, sorted by where it goes.
function readToast(root, { now = new Date() } = {}) {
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
    stays: staysOnScreen(root.attributes.scenario, childrenNamed(actionsElement, 'action').map((action) => action.attributes.placement)),
    styled: root.attributes.useButtonStyle === 'true',
    timestamp: timestamp(root.attributes.displayTimestamp, now),
    long: root.attributes.duration === 'long',
  };
}

module.exports = { readToast, timestamp };
