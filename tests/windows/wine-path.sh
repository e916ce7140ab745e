#!/usr/bin/env bash
# Converts a path between Linux and a wine prefix's Windows names, as winepath does, without
# starting wine: every wine process is one more chance of wine's rare start-up failures, and
# winepath is two (it runs through start.exe). Wine maps the Linux root to Z:, so -w (the
# default) gives Z: and the absolute path with backslashes (winepath would name a file inside
# the prefix's drive_c by C:, but Z: reaches the same file); -u maps a drive letter through the
# prefix's dosdevices links, which is where wine itself looks.
# Usage: wine-path.sh <prefix-dir> [-w|-u] <path>
set -euo pipefail
prefix=$1
shift
direction=-w
case $1 in -w | -u) direction=$1; shift ;; esac
path=$1
if [ "$direction" = -w ]; then
  [ "${path#/}" != "$path" ] || path=$PWD/$path
  printf 'Z:%s\n' "${path//\//\\}"
else
  drive=${path:0:1}
  [[ $drive =~ [A-Za-z] && ${path:1:1} = : ]] || { echo "wine-path.sh: not a Windows path with a drive: $path" >&2; exit 1; }
  rest=${path:2}
  printf '%s/dosdevices/%s:%s\n' "$prefix" "${drive,,}" "${rest//\\//}"
fi
