'use strict';
// Toast XML read into a small tree by a strict XML parser (saxes): each
// element with its attributes, children, text and where it starts.

const { SaxesParser } = require('saxes');
const { WHOLE_BINDING } = require('./toast-schema');

// { root, error }: the root element, or the first well-formedness error
// ({ message, line, column }, 1-based) and no root.
function parseToastXml(xml) {
  const parser = new SaxesParser({ position: true });
  let root = null;
  let error = null;
  const open = [];
  parser.on('error', (e) => {
    if (error) return;
    const [, line, column, message] = /^(\d+):(\d+): (.*)$/s.exec(e.message) || [, parser.line, parser.column, e.message];
    error = { message: message.replace(/\.$/, ''), line: Number(line), column: Number(column) };
  });
  parser.on('opentagstart', (tag) => {
    // saxes stands just past "<name"; the element starts at its "<".
    open.push({ line: parser.line, column: parser.column - tag.name.length - 1 });
  });
  parser.on('opentag', (tag) => {
    const start = open.pop();
    const element = { name: tag.name, attributes: { ...tag.attributes }, children: [], text: '', ...start };
    const parent = open.length ? open[open.length - 1].element : null;
    if (parent) parent.children.push(element);
    else if (!root) root = element;
    open.push({ element });  // saxes closes self-closing tags too
  });
  parser.on('closetag', () => { open.pop(); });
  const addText = (text) => {
    const current = open[open.length - 1];
    if (current && current.element) current.element.text += text;
  };
  parser.on('text', addText);
  parser.on('cdata', addText);
  try {
    parser.write(xml).close();
  } catch (e) {  // saxes throws when it cannot go on at all
    if (!error) error = { message: String(e.message), line: parser.line, column: parser.column };
  }
  return error ? { root: null, error } : { root, error: null };
}

// Helpers over the tree.
const childrenNamed = (element, name) => (element ? element.children.filter((child) => child.name === name) : []);
const firstChild = (element, name) => childrenNamed(element, name)[0] || null;
// In document order, without recursion: a toast from someone else may nest
// deeper than the stack goes.
function descendants(element, name) {
  const found = [];
  const pending = element ? [...element.children].reverse() : [];
  while (pending.length > 0) {
    const next = pending.pop();
    if (next.name === name) found.push(next);
    for (let i = next.children.length - 1; i >= 0; --i) pending.push(next.children[i]);
  }
  return found;
}

// Every element below `element`, in document order, without recursion.
function allElements(element) {
  const found = [];
  const pending = element ? [element] : [];
  while (pending.length > 0) {
    const next = pending.pop();
    found.push(next);
    for (let i = next.children.length - 1; i >= 0; --i) pending.push(next.children[i]);
  }
  return found;
}

// What a click on the toast's body hands the application: its launch
// arguments, '' when it has none (or when the XML is not a toast's).
function launchArgumentsOf(xml) {
  const { root } = parseToastXml(xml);
  return root?.name === 'toast' ? root.attributes.launch ?? '' : '';
}


// Puts the toast's data into the attributes and texts that are bindings of
// it, in place; the others stay as written. Refuses (RangeError), before it
// binds any, data that would make the toast's texts longer than `longest`.
function bindData(root, data, { longest = Infinity } = {}) {
  const bound = (value) => {
    const match = WHOLE_BINDING.exec(value.trim());
    return match && Object.hasOwn(data, match[1]) ? data[match[1]] : value;
  };
  const elements = allElements(root);
  let length = 0;
  for (const element of elements) {
    for (const value of [...Object.values(element.attributes), element.text]) length += bound(value).length;
  }
  if (length > longest) {
    throw new RangeError(`the toast's texts with its data are ${length} UTF-16 units long, over the ${longest} a page takes`);
  }
  for (const element of elements) {
    for (const [name, value] of Object.entries(element.attributes)) element.attributes[name] = bound(value);
    element.text = bound(element.text);
  }
}

// An element as XML: its attributes in order, its text, then its children.
function serializeElement(element) {
  const { escapeText, escapeAttribute } = require('./toast-xml');
  const parts = [];
  const pending = [element];
  while (pending.length > 0) {
    const next = pending.pop();
    if (typeof next === 'string') {
      parts.push(next);
      continue;
    }
    const attributes = Object.entries(next.attributes)
      .map(([name, value]) => ` ${name}="${escapeAttribute(value, name)}"`).join('');
    if (next.children.length === 0 && next.text === '') {
      parts.push(`<${next.name}${attributes}/>`);
      continue;
    }
    parts.push(`<${next.name}${attributes}>${escapeText(next.text, next.name)}`);
    pending.push(`</${next.name}>`);
    for (let i = next.children.length - 1; i >= 0; --i) pending.push(next.children[i]);
  }
  return parts.join('');
}

module.exports = {
  launchArgumentsOf, serializeElement,
  parseToastXml, childrenNamed, firstChild, descendants, allElements, bindData,
};
