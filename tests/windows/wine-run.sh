#!/usr/bin/env bash
# Runs a Windows program under wine in the test run's shared prefix, headless.
# Usage: wine-run.sh <prefix-dir> <program.exe> [args...]
# WINE_DLL_OVERRIDES adds overrides to the prefix's own (for example "opencl=n,b").
# Exit status is the program's own (mod 256). Paths given as arguments are passed through
# unchanged; callers convert Linux paths with `winepath -w` where the program needs them.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=${WINE_DLL_OVERRIDES:+;$WINE_DLL_OVERRIDES}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY
exec wine "$@"
