#!/usr/bin/env bash
# What a shipped Windows file says about itself, read under wine by resource_reader.exe the
# way Explorer and the loader read it, against what it must say. Parts:
#   version   the version resource: the project's version as numbers and as text, company,
#             product, copyright, the file's description and the name it ships under
#   manifest  (a program) the manifest as the loader takes it: runs as the invoking user,
#             the common controls 6, per-monitor DPI awareness; and its text: well formed,
#             the project's version, the id of Windows 10 and 11
#   icons     (a program) one icon group of 16, 24, 32, 48 and 256 pixels, each a 32-bit
#             image (the large one PNG) that Windows loads at its size with pixels drawn
# Usage: check-resources.sh <part> <resource_reader.exe> <file> <project version>
#        <app|dll> <description> <shipped name> <wine-run command...>
set -euo pipefail
part=$1 reader=$2 file=$3 version=$4 kind=$5 description=$6 name=$7
shift 7
wine_run=("$@")
prefix=${wine_run[1]}

fail() { echo "FAIL ($part of $name): $*" >&2; exit 1; }
for needed in "$reader" "$file"; do
  [ -f "$needed" ] || fail "missing $needed: build both trees first"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read_part() {
  local which=$1 code=0
  "${wine_run[@]}" "$reader" "$which" "$("$(dirname "${wine_run[0]}")/wine-path.sh" "$prefix" "$file")" \
    >"$work/$which" 2>"$work/$which.err" || code=$?
  [ "$code" = 0 ] || fail "resource_reader $which answered $code: $(cat "$work/$which.err")"
}
expect() {
  local which=$1 expected=$2
  diff <(printf '%s\n' "$expected") "$work/$which" >"$work/$which.diff" ||
    fail "the file says otherwise:"$'\n'"$(cat "$work/$which.diff")"
}
# Windows versions have four numbers; the project's fourth is 0 unless it names one.
IFS=. read -r major minor patch tweak <<<"$version"
quad=$major.$minor.$patch.${tweak:-0}

case $part in
  version)
    read_part version
    type=VFT_APP
    [ "$kind" = dll ] && type=VFT_DLL
    expect version "signature: valid
file version: $quad
product version: $quad
file flags: 0x0
file os: VOS_NT_WINDOWS32
file type: $type
translation: 0409 04b0
CompanyName: Tessaro
FileDescription: $description
FileVersion: $quad
InternalName: ${name%.*}
LegalCopyright: Copyright © 2026 Tessaro
OriginalFilename: $name
ProductName: Tessaro
ProductVersion: $version"
    ;;
  manifest)
    read_part activation
    expect activation "run level: asInvoker
ui access: no
dpiAwareness: PerMonitorV2, PerMonitor
dpiAware: true/pm
comctl32.dll: Microsoft.Windows.Common-Controls 6.0"
    read_part manifest
    xmllint --noout "$work/manifest" 2>"$work/xmllint.err" || fail "the manifest is not well-formed XML: $(cat "$work/xmllint.err")"
    xpath() { xmllint --xpath "$1" "$work/manifest"; }
    own=$(xpath 'string(/*[local-name()="assembly"]/*[local-name()="assemblyIdentity"]/@version)')
    [ "$own" = "$quad" ] || fail "the manifest names version '$own', the project is $quad"
    compatibility=urn:schemas-microsoft-com:compatibility.v1
    windows10=$(xpath "count(//*[namespace-uri()='$compatibility' and local-name()='supportedOS'][@Id='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'])")
    [ "$windows10" = 1 ] || fail "the manifest does not declare Windows 10 and 11 as supported"
    ;;
  icons)
    read_part icons
    expect icons "icon groups: 1
icon 16x16: 32 bits; bitmap 16x16, 32 bits; loads as 16x16, drawn
icon 24x24: 32 bits; bitmap 24x24, 32 bits; loads as 24x24, drawn
icon 32x32: 32 bits; bitmap 32x32, 32 bits; loads as 32x32, drawn
icon 48x48: 32 bits; bitmap 48x48, 32 bits; loads as 48x48, drawn
icon 256x256: 32 bits; png 256x256; loads as 256x256, drawn"
    ;;
  *)
    fail "unknown part"
    ;;
esac
echo "PASS ($part of $name)"
