#!/usr/bin/env bash
# The Windows host's scan under wine, as a Windows host looks: OFX_PLUGIN_PATH names two
# Windows folders separated by ';', each holding one shipped Win64 bundle, and the standard
# folder lies under --root as the common program files folder without its drive. The JSON
# must list the three folders in that order and both bundles with their Win64 binaries and
# identifiers, usable, and no duplicates.
# Usage: ofxhost-scan.sh <wine-prefix> <ofxhost.exe> <windows-bundles-dir> <work-dir>
set -euo pipefail
here=$(dirname "$0")
prefix=$1 host=$2 bundles=$3 work=$4
fail() { echo "ofxhost-scan: $*" >&2; exit 1; }

[ -e "$host" ] || fail "missing '$host' (build the windows preset)"
rm -rf "$work"
mkdir -p "$work/first" "$work/second" "$work/root"
cp -r "$bundles/VeyraScope.ofx.bundle" "$work/first/"
cp -r "$bundles/VeyraBars.ofx.bundle" "$work/second/"

export WINEPREFIX=$prefix WINEDEBUG=-all
windows_path() { "$here/wine-path.sh" "$prefix" "$1"; }
first=$(windows_path "$work/first")
second=$(windows_path "$work/second")
root=$(windows_path "$work/root")
# Wine's helper processes may hold on to the output of the program that started them, and a
# pipe of the test runner held open keeps it waiting: wine writes into files.
status=0
OFX_PLUGIN_PATH="$first;$second" "$here/wine-run.sh" "$prefix" "$host" scan --json --root "$root" \
  >"$work/scan.json" 2>"$work/scan.err" </dev/null || status=$?
cat "$work/scan.err" >&2
[ $status -eq 0 ] || fail "the Windows host failed ($status)"

# One line per fact; a binary's path is checked against its bundle's Win64 binary.
facts=$(jq -r '
  (.searched[] | "searched \(.from) \(.folder) present=\(.present) repeated=\(.repeated)"),
  (.binaries[] | (.bundle | split("\\") | last | rtrimstr(".ofx.bundle")) as $name
               | "binary \(.bundle)" + (if .binary == .bundle + "\\Contents\\Win64\\" + $name + ".ofx" then "" else " at \(.binary)" end)
                 + (if has("error") then " error: \(.error)" else "" end),
                 (.plugins[] | "  \(.identifier) usable=\(.usable)")),
  (.duplicates[] | "duplicate \(.identifier)")' "$work/scan.json" | tr -d '\r') ||
  fail "the document is no JSON jq reads: $(cat "$work/scan.json")"
expected="searched OFX_PLUGIN_PATH $first present=true repeated=false
searched OFX_PLUGIN_PATH $second present=true repeated=false
searched standard $root\\Program Files\\Common Files\\OFX\\Plugins present=false repeated=false
binary $first\\VeyraScope.ofx.bundle
  com.tessaro.veyrascope usable=true
binary $second\\VeyraBars.ofx.bundle
  com.tessaro.veyrabars usable=true"
diff <(echo "$expected") <(echo "$facts") || fail "the scan found other things than expected (expected < > found)"
echo "scan under wine found both Win64 bundles through OFX_PLUGIN_PATH: $first;$second"
