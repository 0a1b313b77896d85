#!/bin/bash
# Runs the Windows build's tests under Wine with the official Windows
# node.exe: once as node.exe and once renamed, as an application that embeds
# Node would be, in a folder that holds no node.exe. Given the package's
# tarball, runs them on the DLLs it ships, and loads the package too.
set -euo pipefail

usage="usage: run-tests.sh WINDOWS_BUILD_DIR NODE_EXE [PACKAGE_TARBALL]"
build=${1:?$usage}
node_exe=${2:?$usage}
tarball=${3:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/test/wine/prefix.sh"
[ -f "$node_exe" ] || { echo "Windows node.exe is missing at $node_exe" >&2; exit 1; }

work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

stage=$work/stage
mkdir -p "$stage/build" "$stage/test"
cp "$build/bramlith.node" "$build/com_apartment.node" "$build/test/wine/wine_host_fixture.node" \
   "$build/test/wine/bramlith_test_runtime.dll" "$build/test/wine/activation_proxy.dll" \
   "$build/test/wine/activate_client.exe" "$build/test/wine/node_dll_host.exe" "$build/test/wine/libnode.dll" \
   "$stage/build/"
cp -r "$source_dir/test/js" "$source_dir/test/wine" "$stage/test/"
cp -r "$source_dir/lib" "$stage/lib"
# lib's own dependencies, as the package brings them.
mkdir -p "$stage/node_modules"
(cd "$source_dir" && npm ls --omit=dev --all --parseable) | tail -n +2 | xargs -I{} cp -r {} "$stage/node_modules/"
wine_prefix "$work" "$stage/build"

export BRAMLITH_BUILD=$(windows_path "$stage/build")
export BRAMLITH_HOST_FIXTURE=$(windows_path "$stage/build/wine_host_fixture.node")
export BRAMLITH_LIB=$(windows_path "$stage/lib")
# Wine's winmm plays into ALSA's default device: here a file, read back by
# the sound tests. ALSA finds it in the HOME the Windows processes run with.
mkdir -p "$work/home"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\nctl.!default { type hw card 0 }\n' \
  "$work/sound.raw" >"$work/home/.asoundrc"
export BRAMLITH_SOUND_OUT=$(windows_path "$work/sound.raw")
tests=(test/js/api_surface.test.js test/js/activation.test.js test/js/toast_flow.test.js test/js/toast_lifecycle.test.js
       test/js/teardown.test.js test/js/diagnose.test.js test/js/restart_and_uninstall.test.js
       test/js/toast_object.test.js test/js/toast_sound.test.js test/js/web_images.test.js
       test/wine/com_activation.test.js)
if [ -n "$tarball" ]; then
  # Where a desktop runtime's packager leaves native files, out of its archive.
  unpacked="$stage/resources/app.asar.unpacked/node_modules"
  mkdir -p "$unpacked"
  tar -xzf "$tarball" -C "$unpacked"
  mv "$unpacked/package" "$unpacked/bramlith"
  export BRAMLITH_PACKAGE=$(windows_path "$unpacked/bramlith")
  # Every suite then runs on the DLLs the package ships, stripped as they are.
  for dll in bramlith com_apartment; do
    cp "$unpacked/bramlith/prebuilds/win32-x64/$dll.napi.node" "$stage/build/$dll.node"
  done
  tests+=(test/wine/package.test.js)
fi

run() {  # run LABEL EXE TESTS...
  local label=$1 exe=$2; shift 2
  echo "== Windows tests under Wine, $label"
  local status=0
  (cd "$stage" && HOME=$work/home "$wine" "$exe" --test "$@" >"$work/$label.log" 2>&1) || status=$?
  tr -d '\r' <"$work/$label.log" | grep -E '^(not )?ok |^# (tests|pass|fail|skipped)' || true
  if [ "$status" -ne 0 ]; then
    tr -d '\r' <"$work/$label.log" >&2
    echo "Windows tests failed ($label)" >&2
    exit 1
  fi
}

cp "$node_exe" "$stage/node.exe"
run node.exe "$stage/node.exe" "${tests[@]}"

# Shaped like a desktop runtime's installed application: in a folder with a
# space, and the add-on where its packager leaves native files, out of its
# archive.
app="$stage/Example App"
mkdir -p "$app/resources/app.asar.unpacked"
mv "$stage/node.exe" "$app/example-app.exe"
cp -r "$stage/build" "$app/resources/app.asar.unpacked/build"
export BRAMLITH_BUILD=$(windows_path "$app/resources/app.asar.unpacked/build")
export BRAMLITH_HOST_FIXTURE=$(windows_path "$app/resources/app.asar.unpacked/build/wine_host_fixture.node")
run example-app.exe "$app/example-app.exe" test/js/api_surface.test.js test/wine/com_activation.test.js
