#!/usr/bin/env bash
# Renders the same synthetic frame with the Linux host and the Linux plug-in, and with the
# Windows host under wine and the Win64 plug-in, and requires byte-identical outputs. Both
# hosts run strict. With --frames among the options every frame is compared, and the lines
# the hosts print (which frames they rendered and which they reused) must agree too.
# Options of the comparison itself come before the render options:
#   --lenient  both hosts run without --strict, and the warnings they print must agree
#   --exit N   both hosts must exit with N (default 0); for N other than 0 the one-line errors
#              they print must agree, and no output is expected
# Usage: ofxhost-compare.sh <linux-ofxhost> <linux-bundle> <windows-ofxhost.exe> <win64-bundle>
#        <wine-prefix> <work-dir> [--lenient] [--exit N] [ofxhost render options...]
set -euo pipefail
here=$(dirname "$0")
linux_host=$1 linux_bundle=$2 win_host=$3 win_bundle=$4 prefix=$5 work=$6
shift 6
strict=(--strict) expected_exit=0 compare_err=no
while [ $# -gt 0 ]; do
  case $1 in
    --lenient) strict=() compare_err=yes; shift ;;
    --exit) expected_exit=$2 compare_err=yes; shift 2 ;;
    *) break ;;
  esac
done

for f in "$linux_host" "$win_host"; do
  [ -e "$f" ] || { echo "ofxhost-compare: missing '$f' (build both the linux and the windows presets)" >&2; exit 1; }
done
frames=no
for option in "$@"; do [ "$option" = --frames ] && frames=yes; done
linux_out=linux.raw windows_out=windows.raw
[ $frames = yes ] && linux_out=linux.###.raw windows_out=windows.###.raw
rm -rf "$work"
mkdir -p "$work"
linux_status=0
"$linux_host" render "$linux_bundle" "${strict[@]}" --out "$work/$linux_out" "$@" >"$work/linux.txt" \
  2>"$work/linux.err" || linux_status=$?
cat "$work/linux.err" >&2
[ $linux_status -eq "$expected_exit" ] ||
  { echo "ofxhost-compare: the Linux host exited with $linux_status, not $expected_exit, for: $*" >&2; exit 1; }

export WINEPREFIX=$prefix WINEDEBUG=-all
windows_path() { "$here/wine-path.sh" "$prefix" "$1"; }
win_bundle_w=$(windows_path "$win_bundle")
win_out_w=$(windows_path "$work/$windows_out")
# Wine may leave helper processes running that hold on to the output of the program that
# started them; a pipe of the test runner held open keeps it waiting, so wine writes into files.
status=0
"$here/wine-run.sh" "$prefix" "$win_host" render "$win_bundle_w" "${strict[@]}" --out "$win_out_w" "$@" \
  >"$work/windows.out" 2>"$work/windows.err" </dev/null || status=$?
cat "$work/windows.err" >&2
[ $status -eq "$expected_exit" ] ||
  { echo "ofxhost-compare: the Windows host exited with $status, not $expected_exit, for: $*" >&2; exit 1; }
tr -d '\r' <"$work/windows.out" >"$work/windows.txt"
if [ $compare_err = yes ] && ! cmp -s "$work/linux.err" <(tr -d '\r' <"$work/windows.err"); then
  echo "ofxhost-compare: the Windows host reports other problems than the Linux host for: $*" >&2
  exit 1
fi
if [ "$expected_exit" -ne 0 ]; then
  if compgen -G "$work/linux*.raw" >/dev/null || compgen -G "$work/windows*.raw" >/dev/null; then
    echo "ofxhost-compare: a failed render left an output for: $*" >&2
    exit 1
  fi
  echo "identical failures (exit $expected_exit) for: $*"
  exit 0
fi

if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "ofxhost-compare: the Windows host reports other frames than the Linux host for: $*" >&2
  exit 1
fi
count=0
for linux in "$work"/linux*.raw; do
  windows=$work/windows${linux#"$work"/linux}
  if ! cmp "$linux" "$windows"; then
    echo "ofxhost-compare: the Windows render differs from the Linux render for: $*" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ $count -gt 0 ] || { echo "ofxhost-compare: no output for: $*" >&2; exit 1; }
echo "identical: $count file(s), $(cat "$work"/linux*.raw | wc -c) bytes for: $*"
