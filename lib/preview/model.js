'use strict';
// What of a toast Windows draws, sorted by where it goes: the model that the
// layout draws, readable without any HTML.
const { childrenNamed, firstChild } = require('./toast-document');
const { LIMITS } = require('./check');

function timestamp(value) {
  // The time as written, hours and minutes: the preview shows no time zone of its own.
  const match = /T(\d{2}):(\d{2})/.exec(value ?? '');
  return match ? `${match[1]}:${match[2]}` : '';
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

module.exports = { readToast };
