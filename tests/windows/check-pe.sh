#!/usr/bin/env bash
# Checks a Windows x64 file as a user's machine would see it: it imports only Windows
# system DLLs (a static build; no libstdc++/libgcc/winpthread DLLs to go missing), and,
# for an OFX plug-in, exports exactly the two entry points, undecorated.
# Usage: check-pe.sh <file> [--ofx]
set -euo pipefail
file=$1
want_ofx=${2:-}
objdump=x86_64-w64-mingw32-objdump

[ -f "$file" ] || { echo "check-pe: no such file '$file'" >&2; exit 1; }
dump=$($objdump -p "$file")

grep -q "^Magic.*PE32+" <<<"$dump" || { echo "check-pe: '$file' is not a PE32+ (x64) file" >&2; exit 1; }

system_dlls=" kernel32.dll msvcrt.dll user32.dll shell32.dll ole32.dll advapi32.dll gdi32.dll comdlg32.dll oleaut32.dll shlwapi.dll ws2_32.dll bcrypt.dll ntdll.dll "
status=0
imports=$(echo "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p')
for dll in $imports; do
  lower=$(echo "$dll" | tr 'A-Z' 'a-z')
  if [[ "$system_dlls" != *" $lower "* ]]; then
    echo "check-pe: '$file' imports '$dll', which is not a Windows system DLL" >&2
    status=1
  fi
done
echo "imports: $(echo $imports)"

if [ "$want_ofx" = "--ofx" ]; then
  # The export name table lists "[ordinal] name" lines after "[Ordinal/Name Pointer] Table".
  exports=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort | tr '\n' ' ')
  echo "exports: $exports"
  if [ "$exports" != "OfxGetNumberOfPlugins OfxGetPlugin " ]; then
    echo "check-pe: '$file' must export exactly OfxGetNumberOfPlugins and OfxGetPlugin, found: $exports" >&2
    status=1
  fi
fi
exit $status
