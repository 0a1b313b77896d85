#!/bin/bash
# The activation benchmark with the Windows DLL in the official node.exe
# under Wine: bench/wine.sh [ROUNDS]. Activations go through Wine's COM from
# a native thread of node.exe, as they do on Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-node.sh
source test/wine/prefix.sh
build=$(scripts/build windows)
cmake --build "$build" --target activation_benchmark >/dev/null
node_exe=$(windows_node_exe)

work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
stage=$work/stage
mkdir -p "$stage"
cp "$build/bramlith.node" "$build/com_apartment.node" "$build/activation_benchmark.node" \
   "$build/test/wine/bramlith_test_runtime.dll" "$build/test/wine/activation_proxy.dll" "$node_exe" \
   bench/run.js "$stage/"
wine_prefix "$work" "$stage"
status=0
(cd "$stage" && "$wine" node.exe run.js "$(windows_path "$stage")" "${1:-9}" >"$work/benchmark.log" 2>&1) || status=$?
tr -d '\r' <"$work/benchmark.log"
exit "$status"
