'use strict';
// node cmake/result_names.js OUT.h: the names of the result codes that
// lib/results.js knows, as a C++ table for the add-on's traces, so that the
// names are written once.
const fs = require('node:fs');
const path = require('node:path');
const { results } = require(path.join(__dirname, '..', 'lib', 'results.js'));

const rows = Object.entries(results).map(([name, code]) => `    {${code}, "${name}"},`);
fs.writeFileSync(process.argv[2], `// Made from lib/results.js by cmake/result_names.js; not to be edited.
#pragma once
#include <cstdint>

namespace bramlith {

struct ResultName {
  int32_t code;
  const char* name;
};

inline constexpr ResultName kResultNames[] = {
${rows.join('\n')}
};

}  // namespace bramlith
`);
