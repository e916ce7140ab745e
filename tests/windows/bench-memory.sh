#!/usr/bin/env bash
# A plug-in's memory where the user is: the Windows host under wine (4 KiB pages, no huge-page
# advice, like Windows) renders frames with `bench --memory`, and once frames follow each
# other no frame may fault in 1 % of the pages two float working images of the frame would
# need, and the peak above the host's own images stays a few MiB.
# Usage: bench-memory.sh <wine-prefix> <ofxhost.exe> <Name.ofx.bundle> <width> <height> <depth>
set -euo pipefail
here=$(dirname "$0")
prefix=$1 host=$2 bundle=$3 width=$4 height=$5 depth=$6

export WINEPREFIX=$prefix WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bundle_w=$("$here/wine-path.sh" "$prefix" "$bundle")
# Wine's helper processes may hold on to the output of the program that started them, and a
# pipe of the test runner held open keeps it waiting: wine writes into files.
"$here/wine-run.sh" "$prefix" "$host" bench "$bundle_w" --strict --width "$width" --height "$height" \
  --depth "$depth" --frames 12 --threads 2 --memory >"$work/out" 2>"$work/err" </dev/null ||
  { cat "$work/err" >&2; echo "bench-memory: the Windows host failed" >&2; exit 1; }
figures=$(tr -d '\r' <"$work/out")
echo "$figures"
value() { awk -F': ' -v key="$1" '$1 == key { print $2 }' <<<"$figures"; }
faults=$(value faults_max_frame)
first=$(value faults_first_frame)
extra=$(value peak_extra_mib)
[ -n "$faults" ] && [ -n "$first" ] && [ -n "$extra" ] || { echo "bench-memory: no memory figures" >&2; exit 1; }
# The first frame starts the host's threads, whose stacks fault in: a counter that counts.
[ "$first" -gt 0 ] || { echo "bench-memory: no page fault counted even in the first frame" >&2; exit 1; }
pages=$((2 * width * height * 16 / 4096))
awk -v f="$faults" -v p="$pages" 'BEGIN { exit !(f < 0.01 * p) }' ||
  { echo "bench-memory: a frame took $faults page faults, 1 % of the working images' $pages pages is $((pages / 100))" >&2; exit 1; }
awk -v x="$extra" 'BEGIN { exit !(x <= 8) }' ||
  { echo "bench-memory: the peak rose $extra MiB above the host's images" >&2; exit 1; }
