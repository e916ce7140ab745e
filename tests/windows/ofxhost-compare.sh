#!/usr/bin/env bash
# Renders the same synthetic frame with the Linux host and the Linux plug-in, and with the
# Windows host under wine and the Win64 plug-in, and requires byte-identical outputs.
# Usage: ofxhost-compare.sh <linux-ofxhost> <linux-bundle> <windows-ofxhost.exe> <win64-bundle>
#        <wine-prefix> <work-dir> [ofxhost render options...]
set -euo pipefail
here=$(dirname "$0")
linux_host=$1 linux_bundle=$2 win_host=$3 win_bundle=$4 prefix=$5 work=$6
shift 6

for f in "$linux_host" "$win_host"; do
  [ -e "$f" ] || { echo "ofxhost-compare: missing '$f' (build both the linux and the windows presets)" >&2; exit 1; }
done
mkdir -p "$work"
"$linux_host" render "$linux_bundle" --out "$work/linux.raw" "$@"

export WINEPREFIX=$prefix WINEDEBUG=-all
win_bundle_w=$(winepath -w "$win_bundle")
win_out_w=$(winepath -w "$work/windows.raw")
"$here/wine-run.sh" "$prefix" "$win_host" render "$win_bundle_w" --out "$win_out_w" "$@"

if ! cmp "$work/linux.raw" "$work/windows.raw"; then
  echo "ofxhost-compare: the Windows render differs from the Linux render for: $*" >&2
  exit 1
fi
echo "identical: $(stat -c %s "$work/linux.raw") bytes for: $*"
