'use strict';
// The toast XML builder escapes everything it is given, and what it builds
// loads as XML.
const test = require('node:test');
const assert = require('node:assert/strict');
const { toastXml } = require('../../lib/toast-xml');
const { fresh, onSimulatedWindows } = require('./support/harness');

const hostile = 'a<b>&c"d\'e\u0001f\u0000g\n\ud800';

test('every field is escaped, and text XML cannot hold becomes U+FFFD', () => {
  const cases = [
    { field: 'title', content: { title: hostile }, expected: '<text>a&lt;b&gt;&amp;c"d\'e\uFFFDf\uFFFDg\n\uFFFD</text>' },
    { field: 'body', content: { body: [hostile] }, expected: '<text>a&lt;b&gt;&amp;c"d\'e\uFFFDf\uFFFDg\n\uFFFD</text>' },
    { field: 'image', content: { image: hostile }, expected: '<image src="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"/>' },
    { field: 'button content', content: { buttons: [{ content: hostile, arguments: 'x' }] }, expected: 'content="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"' },
    { field: 'button arguments', content: { buttons: [{ content: 'x', arguments: hostile }] }, expected: 'arguments="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD"' },
    { field: 'launch', content: { launch: hostile }, expected: '<toast launch="a&lt;b&gt;&amp;c&quot;d&apos;e\uFFFDf\uFFFDg&#10;\uFFFD">' },
  ];
  for (const { field, content, expected } of cases) {
    assert.ok(toastXml(content).includes(expected), `${field}: ${toastXml(content)}`);
  }
  assert.ok(toastXml({ title: '\u{1F514}' }).includes('\u{1F514}'), 'a surrogate pair is kept');
});

test('fields of the wrong type are refused', () => {
  for (const content of [{ title: 5 }, { body: [null] }, { buttons: 'x' }, { buttons: [null] }, { buttons: [{ content: 'x' }] }]) {
    assert.throws(() => toastXml(content), TypeError, JSON.stringify(content));
  }
});

test('what the builder makes loads in the XML document and keeps an injection attempt as text',
  { skip: !onSimulatedWindows && 'needs the simulated Windows' }, () => {
  const xml = toastXml({
    title: hostile, body: ['</text></binding><binding>', 'x'], image: 'C:\\a b\\c.png',
    buttons: [{ content: '" activationType="protocol', arguments: 'id=1&x="2"' }], launch: '"/><toast>',
  });
  const result = fresh(require.resolve('./bodies/toast_flow.js'), 'showAsIs', { xml });
  assert.equal(result.shown, 0);
  assert.equal(result.toasts[0].xml, xml);
  assert.equal((xml.match(/<action /g) || []).length, 1);
  assert.equal((xml.match(/<binding /g) || []).length, 1);
});
