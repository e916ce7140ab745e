#!/usr/bin/env bash
# Checks that an image library's AVX2 object defines no code another object could be
# linked to in place of its own baseline copy: its only global code symbol is the entry.
# Usage: check-wide-object.sh <source file name> <entry symbol, demangled> <object files of
# the image library, as arguments or as one CMake list>
set -euo pipefail
source_name=$1
entry=$2
shift 2
IFS=';' read -ra files <<< "$*"
object=
for file in "${files[@]}"; do
  case $file in */"$source_name".o | */"$source_name".obj) object=$file ;; esac
done
[ -n "$object" ] || { echo "no AVX2 object among: $*" >&2; exit 1; }
# Global and weak code symbols (T, W, i); the inline constants' data ('u') is harmless.
shared=$(nm -C --defined-only "$object" | awk '$2 ~ /^[TWi]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
if [ "$shared" != "$entry" ]; then
  echo "global code in $object other than $entry:" >&2
  echo "$shared" >&2
  exit 1
fi
echo "only $entry is global code in the AVX2 object"
