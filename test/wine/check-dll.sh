#!/bin/bash
# The Windows DLL exports exactly _register_bramlith_ and imports nothing but
# Windows system DLLs; Node-API comes from the host (delay-loaded).
set -euo pipefail
dll=${1:?usage: check-dll.sh DLL}
dump=$(x86_64-w64-mingw32-objdump -p "$dll")

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | awk '/\[ *[0-9]+\]/ {print $NF}' | sort -u)
if [ "$exports" != "_register_bramlith_" ]; then
  echo "unexpected exports of $dll: $exports" >&2
  exit 1
fi

imports=$(awk '/DLL Name:/ {print $3}' <<<"$dump" | sort -u)
for import in $imports; do
  case ${import,,} in
    kernel32.dll | advapi32.dll | ole32.dll | msvcrt.dll | api-ms-win-*.dll) ;;
    *) echo "$dll imports a DLL that is not a Windows system DLL: $import" >&2; exit 1 ;;
  esac
done
grep -q "node.exe" "$dll" || { echo "$dll does not delay-load Node-API from node.exe" >&2; exit 1; }
for field in MajorOSystemVersion MajorSubsystemVersion; do
  [ "$(awk -v f=$field '$1 == f {print $2}' <<<"$dump")" = 10 ] || { echo "$dll: $field is not 10" >&2; exit 1; }
done
for field in MinorOSystemVersion MinorSubsystemVersion; do
  [ "$(awk -v f=$field '$1 == f {print $2}' <<<"$dump")" = 0 ] || { echo "$dll: $field is not 0" >&2; exit 1; }
done
echo "$dll exports only _register_bramlith_, says Windows 10.0 and imports: $(tr '\n' ' ' <<<"$imports")"
