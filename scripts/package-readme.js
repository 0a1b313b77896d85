'use strict';
// The README for the npm package, made from the repository's by leaving out
// what only a clone of the repository has (its scripts, DEVELOPING.md, the
// gallery's pictures), marked there as <!-- repository --> ... <!-- /repository -->.
//
//   node scripts/package-readme.js write OUT.md   writes it to OUT.md
//   node scripts/package-readme.js swap           puts it in README.md for npm pack,
//                                                 the repository's kept aside
//   node scripts/package-readme.js restore        puts the repository's back
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '..');
const readme = path.join(root, 'README.md');
const kept = path.join(root, 'build', 'README.repository.md');
const forPackage = (text) => text.replace(/<!-- repository -->[\s\S]*?<!-- \/repository -->\n?/g, '');

const [command, out] = process.argv.slice(2);
if (command === 'write' && out) {
  fs.writeFileSync(out, forPackage(fs.readFileSync(readme, 'utf8')));
} else if (command === 'swap') {
  // A swap left by a pack that did not finish is undone first.
  if (fs.existsSync(kept)) fs.renameSync(kept, readme);
  fs.mkdirSync(path.dirname(kept), { recursive: true });
  const text = fs.readFileSync(readme, 'utf8');
  fs.writeFileSync(kept, text);
  fs.writeFileSync(readme, forPackage(text));
} else if (command === 'restore') {
  if (fs.existsSync(kept)) fs.renameSync(kept, readme);
} else {
  process.stderr.write('usage: node scripts/package-readme.js write OUT.md | swap | restore\n');
  process.exit(2);
}
