'use strict';
// node cmake/argument_rules.js OUT.h: the numbers of lib/argument-rules.js
// as C++ constants for the add-on's own checks, so that both sides go by
// one table.
const fs = require('node:fs');
const path = require('node:path');
const rules = require(path.join(__dirname, '..', 'lib', 'argument-rules.js'));

const lengths = Object.entries(rules.NAME_LENGTHS).map(([name, [shortest, longest]]) => {
  const constant = `k${name[0].toUpperCase()}${name.slice(1)}Length`;
  return `inline constexpr NameLength ${constant} = {${shortest}, ${longest}};`;
});
fs.writeFileSync(process.argv[2], `// Made from lib/argument-rules.js by cmake/argument_rules.js; not to be edited.
#pragma once
#include <cstddef>

namespace bramlith {

// UTF-16 units of a name as Windows holds it.
struct NameLength {
  size_t shortest;
  size_t longest;
};
${lengths.join('\n')}

inline constexpr double kWindowsEpochMs = ${rules.WINDOWS_EPOCH_MS}.0;
inline constexpr double kTicksPerMillisecond = ${rules.TICKS_PER_MILLISECOND}.0;
inline constexpr double kLargestTicks = ${rules.LARGEST_TICKS.toExponential()};
inline constexpr size_t kHeldClicksLimit = ${rules.HELD_CLICKS};

}  // namespace bramlith
`);
