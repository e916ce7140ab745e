#!/usr/bin/env bash
# Opens the manual in headless Chromium and saves a screenshot of the first screen, which
# must exist, have the window's size and show more than one colour.
# Usage: manual-screenshot.sh <manual.html> <output-dir>
set -euo pipefail
manual=$(realpath "$1")
out=$2
width=1280
height=2000
mkdir -p "$out"
shot="$out/manual.png"
rm -f "$shot"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# Its own profile, so parallel runs and a user's browser do not meet.
timeout 240 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
  --user-data-dir="$profile" --window-size="$width,$height" --screenshot="$shot" "file://$manual" \
  >"$out/chromium.log" 2>&1 || { cat "$out/chromium.log" >&2; exit 1; }
[ -s "$shot" ] || { echo "no screenshot written" >&2; exit 1; }
size=$(identify -format '%w %h' "$shot")
[ "$size" = "$width $height" ] || { echo "screenshot is $size, not $width $height" >&2; exit 1; }
colours=$(convert "$shot" -format '%k' info:)
[ "$colours" -gt 16 ] || { echo "screenshot looks blank ($colours colours)" >&2; exit 1; }
echo "screenshot: $shot ($size, $colours colours)"
