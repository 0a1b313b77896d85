'use strict';
// node scripts/package-readme.js OUT.md: the README for the npm package,
// made from the repository's by leaving out what only a clone of the
// repository has (its scripts, DEVELOPING.md, the gallery's pictures),
// marked there as <!-- repository --> ... <!-- /repository -->.
const fs = require('node:fs');
const path = require('node:path');

const readme = fs.readFileSync(path.join(__dirname, '..', 'README.md'), 'utf8');
fs.writeFileSync(process.argv[2], readme.replace(/<!-- repository -->[\s\S]*?<!-- \/repository -->\n?/g, ''));
