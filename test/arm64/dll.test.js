'use strict';
// What can be checked of the ARM64 DLLs on a machine that cannot run them:
// node --test test/arm64/ with BRAMLITH_ARM64_BUILD (the build folder),
// BRAMLITH_MINGW_SYSROOT (the sysroot it was linked against) and
// BRAMLITH_ARM64_NODE_EXE (the official node.exe for win-arm64).
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const build = process.env.BRAMLITH_ARM64_BUILD;
const sysroot = process.env.BRAMLITH_MINGW_SYSROOT;
const nodeExe = process.env.BRAMLITH_ARM64_NODE_EXE;
const skip = !(build && sysroot && nodeExe) && 'set BRAMLITH_ARM64_BUILD, BRAMLITH_MINGW_SYSROOT and BRAMLITH_ARM64_NODE_EXE';
const DLLS = ['bramlith.node', 'com_apartment.node'];
const tool = (name, args) => execFileSync(`/usr/bin/${name}-19`, args, { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
const dll = (name) => path.join(build, name);

// { imports: { dll: [names] }, delayed: { dll: [names] } } of a PE image.
function importsOf(file) {
  const result = { imports: {}, delayed: {} };
  let current = null;
  for (const line of tool('llvm-readobj', ['--coff-imports', file]).split('\n')) {
    const opening = /^(\s*)(Import|DelayImport) \{/.exec(line);
    const name = /^\s*Name: (\S+)/.exec(line);
    const symbol = /^\s*Symbol: (\S+)/.exec(line);
    if (opening && opening[1] === '') current = { kind: opening[2] === 'Import' ? 'imports' : 'delayed' };
    else if (name && current && !current.dll) result[current.kind][current.dll = name[1]] = [];
    else if (symbol && current?.dll) result[current.kind][current.dll].push(symbol[1]);
  }
  return result;
}

const exportsOf = (file) => tool('llvm-readobj', ['--coff-exports', file]).split('\n')
  .map((line) => /^\s*Name: (\S+)/.exec(line)?.[1]).filter(Boolean);

test('each DLL is an ARM64 image for Windows 10', { skip }, () => {
  for (const name of DLLS) {
    const headers = tool('llvm-readobj', ['--file-headers', dll(name)]);
    assert.match(headers, /Machine: IMAGE_FILE_MACHINE_ARM64 \(0xAA64\)/, name);
    for (const field of ['OperatingSystemVersion', 'SubsystemVersion']) {
      assert.match(headers, new RegExp(`Major${field}: 10\\n\\s*Minor${field}: 0\\n`), `${name}: ${field}`);
    }
  }
});

test('each DLL exports only how Node finds its module', { skip }, () => {
  assert.deepEqual(exportsOf(dll('bramlith.node')), ['_register_bramlith_']);
  assert.deepEqual(exportsOf(dll('com_apartment.node')), ['napi_register_module_v1', 'node_api_module_get_api_version_v1']);
});

test('they import only system DLLs of Windows 10 and 11 on ARM64, and only names those DLLs export', { skip }, () => {
  const system = /^(?:kernel32|advapi32|ole32|msvcrt)\.dll$|^api-ms-win-[a-z0-9-]+\.dll$/i;
  // The names each DLL exports, as the sysroot's import libraries (made from
  // mingw-w64's definition files for ARM64) say.
  const libraries = path.join(sysroot, 'aarch64-w64-mingw32', 'lib');
  const exported = new Map();
  for (const library of fs.readdirSync(libraries).filter((file) => /^lib.*\.a$/.test(file))) {
    const members = new Set(tool('llvm-ar', ['t', path.join(libraries, library)]).split('\n').map((m) => m.toLowerCase()));
    const names = tool('llvm-nm', ['--defined-only', path.join(libraries, library)]).split('\n')
      .map((line) => /\s__imp_(\S+)$/.exec(line)?.[1]).filter(Boolean);
    for (const member of members) {
      if (!member.endsWith('.dll')) continue;
      const known = exported.get(member) ?? new Set();
      for (const name of names) known.add(name);
      exported.set(member, known);
    }
  }
  for (const name of DLLS) {
    const { imports } = importsOf(dll(name));
    for (const [from, symbols] of Object.entries(imports)) {
      assert.match(from, system, `${name} imports ${from}, which is not a Windows system DLL`);
      const known = exported.get(from.toLowerCase());
      assert.ok(known, `${name} imports ${from}, for which the sysroot has no definition`);
      for (const symbol of symbols) assert.ok(known.has(symbol), `${name} imports ${symbol} from ${from}, which does not export it`);
    }
  }
});

test('every Node-API name they use is exported by the official node.exe for ARM64, delay-loaded from node.exe', { skip }, () => {
  const available = new Set(exportsOf(nodeExe));
  for (const name of DLLS) {
    const { delayed } = importsOf(dll(name));
    assert.deepEqual(Object.keys(delayed), ['node.exe'], `${name} delay-loads Node-API from node.exe and nothing else`);
    const missing = delayed['node.exe'].filter((symbol) => !available.has(symbol));
    assert.deepEqual(missing, [], `${name} uses Node-API names that node.exe for ARM64 does not export`);
  }
});

test('no build path is left in them', { skip }, () => {
  const paths = [path.resolve(__dirname, '..', '..'), sysroot, os.homedir(), os.tmpdir() + '/'];
  for (const name of DLLS) {
    const bytes = fs.readFileSync(dll(name));
    for (const where of paths) {
      assert.equal(bytes.indexOf(Buffer.from(where)), -1, `${name} holds the build path ${where}`);
    }
  }
});

test('every function that calls another has unwind data in .pdata', { skip }, (t) => {
  for (const name of DLLS) {
    const unwound = new Set([...tool('llvm-readobj', ['--unwind', dll(name)]).matchAll(/Function: \S+ \(0x([0-9A-F]+)\)/g)]
      .map(([, address]) => Number.parseInt(address, 16)));
    const missing = [];
    let current = null;
    let calls = 0;
    // lld's delay-load tail, whose only call is __delayLoadHelper2, comes
    // without unwind data; it never runs, as Node-API is bound whole when
    // the add-on registers (the Wine suites show it on x64).
    const finish = () => {
      if (current?.calls > 0 && current.calls > current.delayLoadCalls && !unwound.has(current.address)) {
        missing.push(current.name);
      }
    };
    for (const line of tool('llvm-objdump', ['-d', '--no-show-raw-insn', dll(name)]).split('\n')) {
      const start = /^([0-9a-f]+) <(.+)>:$/.exec(line);
      if (start) {
        finish();
        current = { address: Number.parseInt(start[1], 16), name: start[2], calls: 0, delayLoadCalls: 0 };
      } else if (current && /^\s*[0-9a-f]+:\s+blr?\s/.test(line)) {
        current.calls += 1;
        calls += 1;
        if (/<__delayLoadHelper2>$/.test(line)) current.delayLoadCalls += 1;
      }
    }
    finish();
    t.diagnostic(`arm64 calls checked: ${calls} in ${name}`);
    assert.ok(calls > 1000, `${name}: ${calls} call instructions read`);
    assert.ok(unwound.size > 100, `${name}: ${unwound.size} unwind entries`);
    assert.deepEqual(missing, [], `${name}: functions that call others without unwind data`);
  }
});
